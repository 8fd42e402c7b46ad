// The new ads list of the real app against the demo gateway: flicked through every page
// to the end of the 435 ads and back to the top, while a probe times the UI thread's
// stalls and the render loop's frames, beside a floor (ListFloor: a plain ListView of the
// same rows) flicked the same way in turns whose order alternates; and, in a flick of its own,
// resident memory read at rest at several points on the way down gives what paging adds per ad, as
// the slope of a least-squares line through them. Prints rows of the benchmarks' table.
//
// Every flick runs in a process of its own, so that no flick starts on the heap that an
// earlier one left. Memory is read without the probe, whose thread and posted calls would be
// counted with the app's. What the first pages add once (the picture and glyph caches and
// the list's pool of rows filling up to their bounds) is no growth per ad: the points start
// past them, and what lies between the first page and the line is a row of its own.
//
// Usage: bench_flick [--rounds N] [--short]; the short run flicks through 75 ads and reads
// memory at five points up to 150. bench_flick --flick timing|floor|memory --ads N
// --gateway URL runs one flick and prints its figures on a line of its own.

#include "AppBench.h"
#include "ui/quick/StartupTrace.h"
#include "ui/quick/UiStallProbe.h"

#include <QElapsedTimer>
#include <QMap>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int AllAds = 435;
constexpr int ShortRunAds = 75;
/// Where memory is read on the way down: the first past the pages that fill the caches.
const QList<int> MemoryPoints{100, 175, 250, 325, 400};
const QList<int> ShortRunMemoryPoints{50, 75, 100, 125, 150};

struct Flick
{
    double stallMs = 0;
    double gapMs = 0;
    double frameMs = 0;
    double frameP99Ms = 0;
    double firstPageKb = 0;
    /// Ads in the list and resident memory, read at rest on the way down.
    QList<std::pair<int, double>> memory;
    int ads = 0;
};

/// The slope and the intercept of the least-squares line through `points`.
std::pair<double, double> leastSquares(const QList<std::pair<int, double>> &points)
{
    const double n = double(points.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto &[x, y] : points) {
        sx += x;
        sy += y;
        sxx += double(x) * x;
        sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return {slope, (sy - slope * sx) / n};
}

/// Flicks `list` one way until `done` holds, a flick at a time once it has settled, telling
/// `frames` of each.
bool flickUntil(QQuickItem *list, qreal velocity, RenderFrames *frames,
                const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    for (int flicks = 0; flicks < 1000 && clock.elapsed() < 120000; ++flicks) {
        if (!runUntil([list] { return !list->property("moving").toBool(); }, 5000))
            return false;
        if (done())
            return true;
        // A list at rest draws nothing until it is flicked again: that wait is no late frame.
        if (frames)
            frames->frameDue();
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, velocity));
        runFor(50);
    }
    return false;
}

enum class Measure
{
    Timing,
    FloorTiming,
    Memory
};

const QMap<Measure, QString> MeasureNames{{Measure::Timing, QStringLiteral("timing")},
                                          {Measure::FloorTiming, QStringLiteral("floor")},
                                          {Measure::Memory, QStringLiteral("memory")}};

/// The list holds `ads` and shows the last of them (or holds more).
std::function<bool()> holds(QQuickItem *list, int ads)
{
    return [list, ads] {
        const int count = list->property("count").toInt();
        return count >= ads && (count > ads || list->property("atYEnd").toBool());
    };
}

/// Flicks `list` of `window` through `ads` to the end of those and back to the top, timed
/// by the probes.
std::optional<Flick> timeFlicks(QQuickWindow *window, QQuickItem *list, int ads)
{
    UiStallProbe stalls(window);
    RenderFrames frames(window);
    const bool down = flickUntil(list, -6000, &frames, holds(list, ads));
    const bool up = down && flickUntil(list, 6000, &frames,
                                       [list] { return list->property("atYBeginning").toBool(); });
    if (!up) {
        std::fprintf(stderr, "the list did not reach its end and come back\n");
        return std::nullopt;
    }
    Flick result;
    result.ads = list->property("count").toInt();
    result.stallMs = stalls.longestMs();
    result.gapMs = frames.longestGapMs();
    result.frameMs = frames.longestFrameMs();
    result.frameP99Ms = frames.frameMsAt(0.99);
    return result;
}

/// Flicks the floor's list of the first `ads` new ads as timeFlicks flicks the app's.
std::optional<Flick> flickThroughFloor(const QUrl &gateway, int ads)
{
    const ListFloor floor(gateway, ads);
    if (!floor.window())
        return std::nullopt;
    return timeFlicks(floor.window(), floor.list(), ads);
}

/// Opens the new ads, then flicks through `ads` of them to the end of those and back to the
/// top, timed by the probes; or flicks down with memory read at rest after the first page
/// and once the list holds each of `points` ads.
std::optional<Flick> flickThroughNewAds(const QUrl &gateway, int ads, Measure measure,
                                        const QList<int> &points)
{
    AppFixture f({u"--gateway"_s, gateway.toString()});
    QQuickItem *list = openNewAds(f);
    if (!list)
        return std::nullopt;
    if (measure == Measure::Timing)
        return timeFlicks(f.window(), list, ads);
    Flick result;
    result.firstPageKb = double(StartupTrace::rssKb());
    for (const int point : points) {
        if (!flickUntil(list, -6000, nullptr, holds(list, point))) {
            std::fprintf(stderr, "the list did not reach %d ads\n", point);
            return std::nullopt;
        }
        runFor(SettleMs);
        result.memory.append({list->property("count").toInt(), double(StartupTrace::rssKb())});
    }
    result.ads = list->property("count").toInt();
    return result;
}

/// Runs one flick in a new process of this program and reads the figures it prints.
std::optional<Flick> flickInOwnProcess(const QUrl &gateway, int ads, Measure measure,
                                       const QList<int> &points)
{
    QStringList arguments{u"--flick"_s,   MeasureNames.value(measure),
                          u"--ads"_s,     QString::number(ads),
                          u"--gateway"_s, gateway.toString()};
    for (const int point : points)
        arguments << u"--point"_s << QString::number(point);
    const std::optional<QList<QByteArray>> output = fieldsOfChild(arguments);
    if (!output || output->size() < 6 || output->size() % 2)
        return std::nullopt;
    const QList<QByteArray> &fields = *output;
    Flick flick;
    flick.stallMs = fields[0].toDouble();
    flick.gapMs = fields[1].toDouble();
    flick.frameMs = fields[2].toDouble();
    flick.frameP99Ms = fields[3].toDouble();
    flick.firstPageKb = fields[4].toDouble();
    flick.ads = fields[5].toInt();
    for (qsizetype i = 6; i + 1 < fields.size(); i += 2)
        flick.memory.append({fields[i].toInt(), fields[i + 1].toDouble()});
    return flick;
}

/// The one flick that `--flick` asks for, its figures printed on standard output: the
/// longest stall, frame gap and frame, the 99th-percentile frame, the memory after the first page,
/// the ads at the end, then the ads and the memory of every point.
int runOneFlick(const QStringList &arguments)
{
    const QString flick = optionOf(arguments, u"--flick"_s);
    const int ads = optionOf(arguments, u"--ads"_s).toInt();
    const QUrl gateway(optionOf(arguments, u"--gateway"_s));
    QList<int> points;
    for (qsizetype at = arguments.indexOf(u"--point"_s); at >= 0;
         at = arguments.indexOf(u"--point"_s, at + 1))
        points.append(arguments.value(at + 1).toInt());
    const Measure measure = MeasureNames.key(flick, Measure::Memory);
    const std::optional<Flick> result = measure == Measure::FloorTiming
                                            ? flickThroughFloor(gateway, ads)
                                            : flickThroughNewAds(gateway, ads, measure, points);
    if (!result)
        return 1;
    std::printf("%.3f %.3f %.3f %.3f %.0f %d", result->stallMs, result->gapMs, result->frameMs,
                result->frameP99Ms, result->firstPageKb, result->ads);
    for (const auto &[count, kb] : result->memory)
        std::printf(" %d %.0f", count, kb);
    std::printf("\n");
    return 0;
}

/// The rounds, each flick in a process of its own, and their rows.
int runRounds(const QStringList &arguments, const QUrl &gateway)
{
    const bool quick = arguments.contains(u"--short"_s);
    const int rounds = benchRounds(arguments, 3);
    const int allAds = quick ? ShortRunAds : AllAds;
    const QList<int> points = quick ? ShortRunMemoryPoints : MemoryPoints;
    BenchRow stall{
        u"longest UI stall, flicking the new ads / 16 ms"_s, u"ms"_s, {}, {16}, u"<= 1"_s};
    // The gap is anchored to the floor's, not to 16 ms. Under Xvfb the render loop finds no
    // vsync and drives animations from a system timer, which starts with each flick: the
    // first frame of a flick comes at once and the second some 20 ms later (the timer's
    // interval plus a frame), in the plain ListView as in the app, whose frames take 2 to
    // 4 ms to draw. No program meets a fixed 16 ms there, and the app's own share of a gap
    // is what it adds to the floor's for the same flicks.
    BenchRow gap{u"longest frame gap, flicking the new ads / a plain ListView"_s,
                 u"ms"_s,
                 {},
                 {},
                 u"<= 1.2"_s};
    BenchRow frame{u"longest render-thread frame, flicking the new ads / a plain ListView"_s,
                   u"ms"_s,
                   {},
                   {},
                   u"<= 1.2"_s};
    BenchRow usual{
        u"99th-percentile render-thread frame, flicking the new ads / a plain ListView"_s,
        u"ms"_s,
        {},
        {},
        u"-"_s};
    BenchRow growth{
        u"memory growth paging the new ads, per 1000 ads (slope over %1 points) / 8 MB"_s.arg(
            points.size()),
        u"MB"_s,
        {},
        {8},
        u"<= 1"_s};
    BenchRow once{u"memory the first pages add once (caches filling) / 8 MB"_s,
                  u"MB"_s,
                  {},
                  {8},
                  u"bounded"_s};
    for (int round = 0; round < rounds; ++round) {
        const auto sides = floorAndApp(round, [&](const QString &side) {
            return flickInOwnProcess(gateway, allAds,
                                     side == u"app"_s ? Measure::Timing : Measure::FloorTiming, {});
        });
        const std::optional<Flick> paged =
            sides ? flickInOwnProcess(gateway, allAds, Measure::Memory, points) : std::nullopt;
        if (!paged || paged->memory.size() < 2) {
            std::fprintf(stderr, "a flick failed\n");
            return 1;
        }
        const auto &[floor, timed] = *sides;
        stall.values.append(timed.stallMs);
        gap.values.append(timed.gapMs);
        gap.anchors.append(floor.gapMs);
        frame.values.append(timed.frameMs);
        frame.anchors.append(floor.frameMs);
        usual.values.append(timed.frameP99Ms);
        usual.anchors.append(floor.frameP99Ms);
        const auto [perAdKb, atNoAdsKb] = leastSquares(paged->memory);
        growth.values.append(perAdKb * 1000 / 1024);
        once.values.append((atNoAdsKb + perAdKb * NewAdsFirstPage - paged->firstPageKb) / 1024);
    }
    for (const BenchRow *row : {&stall, &gap, &frame, &usual, &growth, &once})
        row->print();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAppBench(argc, argv, {u"--flick"_s}, runOneFlick, u"flicking"_s, runRounds);
}
