#pragma once

#include "BenchLoop.h"
#include "BenchTable.h"
#include "support/AppFixture.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// What the benchmarks that drive the real app's window share: their main, the way to the
// new ads list, and the order of a round's two sides.

/// Ads on the new ads list's first page, as the demo gateway pages them.
constexpr int NewAdsFirstPage = 25;
/// Left to a window at rest before a measure, for its pictures to land.
constexpr int SettleMs = 500;

/// The main of a benchmark on the app's window, with the application set up as the app sets
/// it up. A run whose arguments hold one of `childOptions` is one measure in a process of
/// its own, which `child` makes. Any other starts the demo gateway and gives it to `bench`,
/// which prints the rows; under them, a line with the load average, named `group`.
int runAppBench(int argc, char **argv, const QStringList &childOptions,
                const std::function<int(const QStringList &arguments)> &child, const QString &group,
                const std::function<int(const QStringList &arguments, const QUrl &gateway)> &bench);

/// Opens the new ads from the home and waits for the settled list with its first page and
/// that page's thumbnails. Null, with the reason on stderr, when it does not show.
QQuickItem *openNewAds(AppFixture &f);

/// One round of a floor and the app, each measured by `measure("floor")` or
/// `measure("app")`: the floor first in even rounds and last in odd ones, so that neither
/// side always runs on a machine the other has just warmed. None when either fails.
template<typename Measure> auto floorAndApp(int round, const Measure &measure)
{
    using Figures = typename std::invoke_result_t<Measure, QString>::value_type;
    std::optional<Figures> floor;
    if (round % 2 == 0)
        floor = measure(QStringLiteral("floor"));
    const std::optional<Figures> app = measure(QStringLiteral("app"));
    if (round % 2 == 1)
        floor = measure(QStringLiteral("floor"));
    return floor && app ? std::optional(std::pair{*floor, *app}) : std::nullopt;
}
