// The new ads list of the real app against the demo gateway, dragged by a script of finger
// strokes (mouse events sent to the window with their own times, as a user's arrive), beside
// a floor: a plain ListView in a window of the same size, with the same rows and the same
// bars around it (ListFloor), dragged by the same script. Counted on the render thread: the
// frames swapped from the first stroke until the list rests after the last, and the longest
// frame, each from its own start to its swap (RenderFrames); on the UI thread, the longest
// stall. Each side runs in a process of its own, in turns whose order alternates. Prints
// rows of the benchmarks' table.
//
// Usage: bench_drags [--rounds N] [--short]. bench_drags --drags app|floor --strokes N
// --gateway URL runs one script and prints its figures on a line.

#include "AppBench.h"
#include "ui/quick/UiStallProbe.h"

#include <QElapsedTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

/// Strokes each way: up through the list, then as many down.
constexpr int Strokes = 12;
constexpr int ShortRunStrokes = 2;
/// A stroke: from low in the list to high in it (or back), in moves a frame apart.
constexpr int StrokeLow = 620;
constexpr int StrokeHigh = 220;
constexpr int MovesPerStroke = 6;
constexpr int MoveIntervalMs = 16;

/// One finger stroke on `window` from `from` to `to`, a move every frame, then the lift:
/// each event goes in through the window system's queue with its own time, as a user's.
void stroke(QQuickWindow *window, QPoint from, QPoint to)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // The times go on from the last event's, as a device's clock does.
    const auto send = [window](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), buttons,
                            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, {},
                            int(1000 + clock.elapsed()));
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int move = 1; move <= MovesPerStroke; ++move) {
        runFor(MoveIntervalMs);
        send(QEvent::MouseMove, from + (to - from) * move / MovesPerStroke, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

struct Figures
{
    int frames = 0;
    double longestFrameMs = 0;
    double frameP99Ms = 0;
    double stallMs = 0;
};

/// Runs the script on `window`, whose list is `list`: `strokes` up, then as many down, each
/// once the list rests, until the list is back at its top. The app's list grows a page at a
/// time and goes less far up than the floor's, whose rows are all there: a stroke down from
/// its top would pull it to be refreshed, another screen than the floor's.
std::optional<Figures> drag(QQuickWindow *window, QQuickItem *list, int strokes)
{
    const QPoint low(window->width() / 2, StrokeLow);
    const QPoint high(window->width() / 2, StrokeHigh);
    const auto rests = [list] { return !list->property("moving").toBool(); };
    const auto atTop = [list] { return list->property("atYBeginning").toBool(); };
    UiStallProbe stalls(window);
    RenderFrames frames(window);
    for (int i = 0; i < 2 * strokes && (i < strokes || !atTop()); ++i) {
        stroke(window, i < strokes ? low : high, i < strokes ? high : low);
        if (!runUntil(rests, 10000))
            return std::nullopt;
    }
    // What follows a stroke's end (a fading indicator, say) is drawn before the count ends.
    runFor(1000);
    return Figures{frames.frames(), frames.longestFrameMs(), frames.frameMsAt(0.99),
                   stalls.longestMs()};
}

std::optional<Figures> dragInApp(const QUrl &gateway, int strokes)
{
    AppFixture f({u"--gateway"_s, gateway.toString()});
    QQuickItem *list = openNewAds(f);
    if (!list)
        return std::nullopt;
    return drag(f.window(), list, strokes);
}

std::optional<Figures> dragInFloor(const QUrl &gateway, int strokes)
{
    const ListFloor floor(gateway);
    if (!floor.window())
        return std::nullopt;
    return drag(floor.window(), floor.list(), strokes);
}

int runChild(const QStringList &arguments)
{
    const QUrl gateway(optionOf(arguments, u"--gateway"_s));
    const int strokes = optionOf(arguments, u"--strokes"_s).toInt();
    const std::optional<Figures> figures = optionOf(arguments, u"--drags"_s) == u"app"_s
                                               ? dragInApp(gateway, strokes)
                                               : dragInFloor(gateway, strokes);
    if (!figures) {
        std::fprintf(stderr, "the drags did not run to their end\n");
        return 1;
    }
    std::printf("%d %.3f %.3f %.3f\n", figures->frames, figures->longestFrameMs,
                figures->frameP99Ms, figures->stallMs);
    return 0;
}

std::optional<Figures> inOwnProcess(const QStringList &arguments)
{
    const std::optional<QList<QByteArray>> fields = fieldsOfChild(arguments);
    if (!fields || fields->size() != 4)
        return std::nullopt;
    return Figures{(*fields)[0].toInt(), (*fields)[1].toDouble(), (*fields)[2].toDouble(),
                   (*fields)[3].toDouble()};
}

/// The rounds, each side in a process of its own, and their rows.
int runRounds(const QStringList &arguments, const QUrl &gateway)
{
    const bool quick = arguments.contains(u"--short"_s);
    const int rounds = benchRounds(arguments, 3);
    const QString strokes = QString::number(quick ? ShortRunStrokes : Strokes);
    BenchRow frames{u"frames drawn, the same strokes through the new ads / a plain ListView"_s,
                    u""_s,
                    {},
                    {},
                    u"<= 1.1"_s};
    BenchRow longest{u"longest render-thread frame, the same strokes / a plain ListView"_s,
                     u"ms"_s,
                     {},
                     {},
                     u"<= 1.2"_s};
    BenchRow usual{u"99th-percentile render-thread frame, the same strokes / a plain ListView"_s,
                   u"ms"_s,
                   {},
                   {},
                   u"-"_s};
    BenchRow stall{u"longest UI stall, the same strokes through the new ads / 16 ms"_s,
                   u"ms"_s,
                   {},
                   {16},
                   u"<= 1"_s};
    const QStringList common{u"--gateway"_s, gateway.toString(), u"--strokes"_s, strokes};
    for (int round = 0; round < rounds; ++round) {
        const auto sides = floorAndApp(round, [&](const QString &side) {
            return inOwnProcess(common + QStringList{u"--drags"_s, side});
        });
        if (!sides) {
            std::fprintf(stderr, "a script of strokes failed\n");
            return 1;
        }
        const auto &[floor, inApp] = *sides;
        frames.values.append(inApp.frames);
        frames.anchors.append(floor.frames);
        longest.values.append(inApp.longestFrameMs);
        longest.anchors.append(floor.longestFrameMs);
        usual.values.append(inApp.frameP99Ms);
        usual.anchors.append(floor.frameP99Ms);
        stall.values.append(inApp.stallMs);
    }
    for (const BenchRow *row : {&frames, &longest, &usual, &stall})
        row->print();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAppBench(argc, argv, {u"--drags"_s}, runChild, u"strokes"_s, runRounds);
}
