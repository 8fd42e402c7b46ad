// The new ads list of the real app against the demo gateway: flicked through every page
// to the end of the 435 ads and back to the top, while a probe times the UI thread's
// stalls and the render loop's frames; resident memory after the first page and at the end
// gives what paging adds. Prints rows of the benchmarks' table.
//
// Every flick runs in a process of its own, so that no flick starts on the heap that an
// earlier one left. Memory is read in flicks of their own, without the probe, whose thread
// and posted calls would be counted with the app's. What the first pages add once (the
// picture and glyph caches and the list's pool of rows filling up to their bounds) is no
// growth per ad: it is the same in a flick through 200 ads and in one through all of them,
// counted from the first page, so their difference is what the ads in between cost.
//
// Usage: bench_flick [--rounds N] [--short]; the short run flicks through 50 and 75 ads.
// bench_flick --flick timing|memory --ads N --gateway URL runs one flick and prints its
// figures on a line of its own.

#include "BenchTable.h"
#include "device/StartupTrace.h"
#include "device/UiStallProbe.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickStyle>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#ifdef VELORA_HAS_WEBVIEW
#include <QtWebView/QtWebView>
#endif

#include <atomic>
#include <optional>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

constexpr int AllAds = 435;
/// Past the pages that fill the caches: the memory of the ads beyond it is their own.
constexpr int FewerAds = 200;
constexpr int ShortRunAds = 75;
constexpr int ShortRunFewerAds = 50;
constexpr int FirstPage = 25;
/// Left to the list at rest before memory is read, for its thumbnails to land.
constexpr int SettleMs = 500;

/// The longest gap between two frames, timed on the render thread as they are swapped,
/// while the list is flicked: a list at rest between two flicks draws nothing, and that
/// wait is no late frame, so each flick counts from the moment it is asked for.
class FrameGaps
{
public:
    explicit FrameGaps(QQuickWindow *window)
    {
        m_connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const qint64 now = m_clock.nsecsElapsed();
                const qint64 last = m_last.exchange(now);
                if (last > 0 && now - last > m_longest.load())
                    m_longest.store(now - last);
            },
            Qt::DirectConnection);
        m_clock.start();
    }
    ~FrameGaps() { QObject::disconnect(m_connection); }
    double longestMs() const { return m_longest.load() / 1e6; }
    /// A flick is asked for now: its first frame is due.
    void flickAsked() { m_last.store(m_clock.nsecsElapsed()); }

private:
    QElapsedTimer m_clock;
    std::atomic<qint64> m_last{0};
    std::atomic<qint64> m_longest{0};
    QMetaObject::Connection m_connection;
};

struct Flick
{
    double stallMs = 0;
    double frameMs = 0;
    double firstPageKb = 0;
    double endKb = 0;
    int ads = 0;

    double growthKb() const { return endKb - firstPageKb; }
};

/// Runs the event loop until `done` holds or `timeoutMs` have passed, as the app's own loop
/// runs: QTest's waits sleep the UI thread 10 ms at a time between their turns, which the
/// stall probe would count as the app's.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Flicks `list` one way until `done` holds, a flick at a time once it has settled, telling
/// `frames` of each.
bool flickUntil(QQuickItem *list, qreal velocity, FrameGaps *frames,
                const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    for (int flicks = 0; flicks < 1000 && clock.elapsed() < 120000; ++flicks) {
        if (!runUntil([list] { return !list->property("moving").toBool(); }, 5000))
            return false;
        if (done())
            return true;
        if (frames)
            frames->flickAsked();
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, velocity));
        runFor(50);
    }
    return false;
}

enum class Measure
{
    Timing,
    Memory
};

/// Opens the new ads, then flicks through `ads` of them to the end of those and back to the
/// top; timed by the probes, or with memory read at rest after the first page and at the end.
std::optional<Flick> flickThroughNewAds(const QUrl &gateway, int ads, Measure measure)
{
    AppFixture f({u"--gateway"_s, gateway.toString()});
    f.click(f.item(u"nouvelles"_s));
    QQuickItem *list = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        list = f.currentScreen()->findChild<QQuickItem *>(u"annoncesList"_s);
        return list && list->property("count").toInt() >= FirstPage &&
               !f.item(u"navigator"_s)->property("busy").toBool();
    });
    if (!shown) {
        std::fprintf(stderr, "the new ads list did not show its first page\n");
        return std::nullopt;
    }
    runFor(SettleMs); // the first page's thumbnails
    Flick result;
    result.firstPageKb = double(StartupTrace::rssKb());
    std::optional<UiStallProbe> stalls;
    std::optional<FrameGaps> frames;
    if (measure == Measure::Timing) {
        stalls.emplace(f.window());
        frames.emplace(f.window());
    }
    FrameGaps *gaps = frames ? &*frames : nullptr;
    const bool down = flickUntil(list, -6000, gaps, [list, ads] {
        const int count = list->property("count").toInt();
        return count >= ads && (count > ads || list->property("atYEnd").toBool());
    });
    const bool up = down && flickUntil(list, 6000, gaps,
                                       [list] { return list->property("atYBeginning").toBool(); });
    if (!up) {
        std::fprintf(stderr, "the list did not reach its end and come back\n");
        return std::nullopt;
    }
    result.ads = list->property("count").toInt();
    if (stalls) {
        result.stallMs = stalls->longestMs();
        result.frameMs = frames->longestMs();
    } else {
        runFor(SettleMs);
        result.endKb = double(StartupTrace::rssKb());
    }
    return result;
}

/// Runs one flick in a new process of this program and reads the figures it prints.
std::optional<Flick> flickInOwnProcess(const QUrl &gateway, int ads, Measure measure)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {u"--flick"_s, measure == Measure::Timing ? u"timing"_s : u"memory"_s, u"--ads"_s,
                 QString::number(ads), u"--gateway"_s, gateway.toString()});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 5)
        return std::nullopt;
    Flick flick;
    flick.stallMs = fields[0].toDouble();
    flick.frameMs = fields[1].toDouble();
    flick.firstPageKb = fields[2].toDouble();
    flick.endKb = fields[3].toDouble();
    flick.ads = fields[4].toInt();
    return flick;
}

/// The one flick that `--flick` asks for, its figures printed on standard output.
int runOneFlick(const QStringList &arguments)
{
    const QString flick = arguments.value(arguments.indexOf(u"--flick"_s) + 1);
    const int ads = arguments.value(arguments.indexOf(u"--ads"_s) + 1).toInt();
    const QUrl gateway(arguments.value(arguments.indexOf(u"--gateway"_s) + 1));
    const std::optional<Flick> result =
        flickThroughNewAds(gateway, ads, flick == u"timing"_s ? Measure::Timing : Measure::Memory);
    if (!result)
        return 1;
    std::printf("%.3f %.3f %.0f %.0f %d\n", result->stallMs, result->frameMs, result->firstPageKb,
                result->endKb, result->ads);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef VELORA_HAS_WEBVIEW
    // As the app does: the share panel's web view is set up before the application.
    QtWebView::initialize();
#endif
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    if (app.arguments().contains(u"--flick"_s))
        return runOneFlick(app.arguments());

    const bool quick = app.arguments().contains(u"--short"_s);
    const int rounds = benchRounds(app.arguments(), 3);
    const int allAds = quick ? ShortRunAds : AllAds;
    const int fewerAds = quick ? ShortRunFewerAds : FewerAds;
    GatewayProcess gateway;
    if (!gateway.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(gateway.errorString()));
        return 1;
    }
    BenchRow stall{
        u"longest UI stall, flicking the new ads / 16 ms"_s, u"ms"_s, {}, {16}, u"<= 1"_s};
    BenchRow frame{
        u"longest frame gap, flicking the new ads / 16 ms"_s, u"ms"_s, {}, {16}, u"<= 1"_s};
    BenchRow growth{
        u"memory growth paging the new ads, per 1000 ads / 8 MB"_s, u"MB"_s, {}, {8}, u"<= 1"_s};
    BenchRow once{u"memory the first pages add once (caches filling) / 8 MB"_s,
                  u"MB"_s,
                  {},
                  {8},
                  u"bounded"_s};
    for (int round = 0; round < rounds; ++round) {
        const std::optional<Flick> timed =
            flickInOwnProcess(gateway.url(), allAds, Measure::Timing);
        const std::optional<Flick> fewer =
            timed ? flickInOwnProcess(gateway.url(), fewerAds, Measure::Memory) : std::nullopt;
        const std::optional<Flick> all =
            fewer ? flickInOwnProcess(gateway.url(), allAds, Measure::Memory) : std::nullopt;
        if (!all) {
            std::fprintf(stderr, "a flick failed\n");
            return 1;
        }
        stall.values.append(timed->stallMs);
        frame.values.append(timed->frameMs);
        const double perAdKb =
            (all->growthKb() - fewer->growthKb()) / std::max(1, all->ads - fewer->ads);
        growth.values.append(perAdKb * 1000 / 1024);
        once.values.append((all->growthKb() - perAdKb * (all->ads - FirstPage)) / 1024);
    }
    for (const BenchRow *row : {&stall, &frame, &growth, &once})
        row->print();
    return 0;
}
