#pragma once

#include "BenchLoop.h"
#include "BenchTable.h"
#include "support/AppFixture.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

// What the benchmarks that drive the real app's window share: their main, the way to the
// new ads list, the floor they drive beside it, the render loop's clock, and the order of a
// round's two sides.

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

/// The floor of the list benchmarks: a plain ListView in a window of the app's size, with the
/// same rows as the new ads list (the thumbnail from the same gateway, the title, the preview
/// as styled text, the chevron), all of them from the start, and the same bars around it.
class ListFloor
{
public:
    /// Loads the gateway's new ads, or their first `ads`, and shows them with their first
    /// thumbnails; window() is null, with the reason on stderr, when it does not show.
    explicit ListFloor(const QUrl &gateway, int ads = std::numeric_limits<int>::max());
    QQuickWindow *window() const { return m_window; }
    QQuickItem *list() const;

private:
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

/// The frames of a window's render loop, timed on the render thread where it draws them:
/// how many were swapped, the longest one from its start (beforeFrameBegin) to its swap,
/// and the longest gap between two swaps. Each frame is timed from its own start, so that
/// one drawn without a synchronisation (a render-thread animation, or a frame the loop
/// draws on its own) is a frame of its own, not time added to the next synchronised one;
/// a frame the loop starts and then drops, with nothing changed, starts none.
class RenderFrames
{
public:
    explicit RenderFrames(QQuickWindow *window);
    ~RenderFrames();
    RenderFrames(const RenderFrames &) = delete;
    RenderFrames &operator=(const RenderFrames &) = delete;

    int frames() const { return m_frames.load(); }
    double longestFrameMs() const { return m_longestFrame.load() / 1e6; }
    /// The frame that `share` (0 to 1) of the frames take at most: a figure that one frame
    /// caught by a burst of the machine's load moves less than the longest.
    double frameMsAt(double share) const;
    double longestGapMs() const { return m_longestGap.load() / 1e6; }
    /// The next frame is due from now on: the gap to it counts from now, not from the last
    /// frame, after which nothing needed drawing.
    void frameDue() { m_lastSwap.store(m_clock.nsecsElapsed()); }

private:
    QElapsedTimer m_clock;
    std::atomic<int> m_frames{0};
    std::atomic<qint64> m_frameStart{0};
    std::atomic<qint64> m_lastSwap{0};
    std::atomic<qint64> m_longestFrame{0};
    std::atomic<qint64> m_longestGap{0};
    mutable std::mutex m_durationsMutex;
    QList<qint64> m_durations;
    QList<QMetaObject::Connection> m_connections;
};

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
