// The new ads list of the real app against the demo gateway: flicked through every page
// to the end of the 435 ads and back to the top, while a probe times the UI thread's
// stalls and the render loop's frames; resident memory after the first page and at the end
// gives the growth per 1,000 ads paged in. Prints rows of the benchmarks' table.
// Usage: bench_flick [--rounds N] [--short]; the short run stops after the third page.

#include "BenchTable.h"
#include "device/StartupTrace.h"
#include "device/UiStallProbe.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#ifdef VELORA_HAS_WEBVIEW
#include <QtWebView/QtWebView>
#endif

#include <atomic>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

constexpr int AllAds = 435;
constexpr int ShortRunAds = 75;

/// The longest gap between two frames, timed on the render thread as they are swapped.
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
};

/// Flicks `list` one way until `done` holds, a flick at a time once it has settled.
bool flickUntil(QQuickItem *list, qreal velocity, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    for (int flicks = 0; flicks < 1000 && clock.elapsed() < 120000; ++flicks) {
        if (!QTest::qWaitFor([list] { return !list->property("moving").toBool(); }, 5000))
            return false;
        if (done())
            return true;
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, velocity));
        QTest::qWait(50);
    }
    return false;
}

std::optional<Flick> flickThroughNewAds(const QUrl &gateway, int ads)
{
    AppFixture f({u"--gateway"_s, gateway.toString()});
    f.click(f.item(u"nouvelles"_s));
    QQuickItem *list = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        list = f.currentScreen()->findChild<QQuickItem *>(u"annoncesList"_s);
        return list && list->property("count").toInt() >= 25 &&
               !f.item(u"navigator"_s)->property("busy").toBool();
    });
    if (!shown) {
        std::fprintf(stderr, "the new ads list did not show its first page\n");
        return std::nullopt;
    }
    QTest::qWait(500); // the first page's thumbnails
    Flick result;
    result.firstPageKb = double(StartupTrace::rssKb());
    const UiStallProbe stalls(f.window());
    const FrameGaps frames(f.window());
    const bool down = flickUntil(list, -6000, [list, ads] {
        const int count = list->property("count").toInt();
        return count >= ads && (count > ads || list->property("atYEnd").toBool());
    });
    const bool up =
        down && flickUntil(list, 6000, [list] { return list->property("atYBeginning").toBool(); });
    if (!up) {
        std::fprintf(stderr, "the list did not reach its end and come back\n");
        return std::nullopt;
    }
    result.stallMs = stalls.longestMs();
    result.frameMs = frames.longestMs();
    result.ads = list->property("count").toInt();
    result.endKb = double(StartupTrace::rssKb());
    return result;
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
    const bool quick = app.arguments().contains(u"--short"_s);
    const int rounds = benchRounds(app.arguments(), 3);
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
    for (int round = 0; round < rounds; ++round) {
        const std::optional<Flick> flick =
            flickThroughNewAds(gateway.url(), quick ? ShortRunAds : AllAds);
        if (!flick)
            return 1;
        stall.values.append(flick->stallMs);
        frame.values.append(flick->frameMs);
        growth.values.append((flick->endKb - flick->firstPageKb) / 1024 * 1000 /
                             std::max(1, flick->ads - 25));
    }
    for (const BenchRow *row : {&stall, &frame, &growth})
        row->print();
    return 0;
}
