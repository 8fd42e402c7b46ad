// The new ads list of the real app against the demo gateway, dragged by a script of finger
// strokes (mouse events sent to the window with their own times, as a user's arrive), beside
// a floor: a plain ListView in a window of the same size, with the same rows (the thumbnail
// from the same gateway, the title, the preview as styled text, the chevron) and the same
// bars around it, dragged by the same script. Counted on the render thread: the frames
// swapped from the first stroke until the list rests after the last, and the longest frame
// from its synchronisation to its swap; on the UI thread, the longest stall. Each side runs
// in a process of its own, in turns whose order alternates. Prints rows of the benchmarks'
// table.
//
// Usage: bench_drags [--rounds N] [--short]. bench_drags --drags app|floor --strokes N
// --gateway URL runs one script and prints its figures on a line.

#include "AppBench.h"
#include "Catalogue.h"
#include "core/utils/AnnonceUtils.h"
#include "ui/quick/UiStallProbe.h"
#include "ui/views/renderers/ListIconItemRenderer.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include <atomic>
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

/// The frames of a window's render loop: how many were swapped, and the longest from the
/// synchronisation that starts one to its swap, both on the render thread.
class FrameCounter
{
public:
    explicit FrameCounter(QQuickWindow *window)
    {
        m_clock.start();
        m_connections = {QObject::connect(
                             window, &QQuickWindow::beforeSynchronizing, window,
                             [this] { m_started.store(m_clock.nsecsElapsed()); },
                             Qt::DirectConnection),
                         QObject::connect(
                             window, &QQuickWindow::frameSwapped, window,
                             [this] {
                                 ++m_frames;
                                 const qint64 took = m_clock.nsecsElapsed() - m_started.load();
                                 if (took > m_longest.load())
                                     m_longest.store(took);
                             },
                             Qt::DirectConnection)};
    }
    ~FrameCounter()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }
    int frames() const { return m_frames.load(); }
    double longestMs() const { return m_longest.load() / 1e6; }

private:
    QElapsedTimer m_clock;
    std::atomic<int> m_frames{0};
    std::atomic<qint64> m_started{0};
    std::atomic<qint64> m_longest{0};
    QList<QMetaObject::Connection> m_connections;
};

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
    FrameCounter frames(window);
    for (int i = 0; i < 2 * strokes && (i < strokes || !atTop()); ++i) {
        stroke(window, i < strokes ? low : high, i < strokes ? high : low);
        if (!runUntil(rests, 10000))
            return std::nullopt;
    }
    // What follows a stroke's end (a fading indicator, say) is drawn before the count ends.
    runFor(1000);
    return Figures{frames.frames(), frames.longestMs(), stalls.longestMs()};
}

std::optional<Figures> dragInApp(const QUrl &gateway, int strokes)
{
    AppFixture f({u"--gateway"_s, gateway.toString()});
    QQuickItem *list = openNewAds(f);
    if (!list)
        return std::nullopt;
    return drag(f.window(), list, strokes);
}

/// The floor's window: the app's bars and title band around a plain ListView of the rows.
constexpr auto FloorQml = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true
    color: "white"
    background: null
    required property var ads
    required property string iconFamily
    Column {
        anchors.fill: parent
        Rectangle { width: parent.width; height: 60; color: "#2b2b2b" }
        Rectangle { width: parent.width; height: 41; color: "#2b2b2b" }
        ListView {
            objectName: "list"
            width: parent.width
            height: parent.height - 60 - 41 - 66
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            cacheBuffer: 65 * 4
            model: window.ads
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                height: Math.max(65, texts.implicitHeight) + 13
                Rectangle {
                    anchors.fill: parent
                    color: row.index % 2 ? "#f7f7f7" : "white"
                }
                Image {
                    id: icon
                    x: 6.5
                    anchors.verticalCenter: parent.verticalCenter
                    width: 103
                    height: 65
                    source: row.modelData.thumb
                    sourceSize.width: 103
                    sourceSize.height: 65
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    clip: true
                }
                Column {
                    id: texts
                    anchors.left: icon.right
                    anchors.leftMargin: 13
                    anchors.right: chevron.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3.25
                    Text {
                        width: parent.width
                        text: row.modelData.title
                        font.bold: true
                        font.pixelSize: 16
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.message
                        textFormat: Text.StyledText
                        wrapMode: Text.WordWrap
                        font.pixelSize: row.modelData.messageSize
                    }
                }
                Text {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 13
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\ue5cc"
                    font.family: window.iconFamily
                    font.pixelSize: 25
                    color: "#999999"
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#dddddd" }
            }
        }
        Rectangle { width: parent.width; height: 66; color: "#2b2b2b" }
    }
}
)";

std::optional<Figures> dragInFloor(const QUrl &gateway, int strokes)
{
    const Catalogue catalogue(gateway);
    const int fontSize = AnnonceUtils::ListFontSize[SizeClass::Dpi240];
    QVariantList ads;
    for (AnnonceRecords page = catalogue.newAnnonces(fontSize, std::nullopt); !page.isEmpty();
         page = catalogue.newAnnonces(fontSize, page.last()->id)) {
        for (const AnnoncePtr &ad : page) {
            const ListIconItemRenderer::StyledText message =
                ListIconItemRenderer::toStyledText(ad->detailPreview);
            ads.append(QVariantMap{{u"thumb"_s, QUrl(ad->thumb)},
                                   {u"title"_s, ad->title},
                                   {u"message"_s, message.text},
                                   {u"messageSize"_s, message.pixelSize}});
        }
    }
    QGuiApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(
                                       QFontDatabase::addApplicationFont(
                                           u":/Velora/assets/fonts/LiberationSans-Regular.ttf"_s))
                                       .value(0)));
    QFontDatabase::addApplicationFont(u":/Velora/assets/fonts/LiberationSans-Bold.ttf"_s);
    const QString icons =
        QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(u":/Velora/assets/fonts/MaterialIcons-Regular.ttf"_s))
            .value(0);
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{u"ads"_s, ads}, {u"iconFamily"_s, icons}});
    engine.loadData(FloorQml);
    if (engine.rootObjects().isEmpty())
        return std::nullopt;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!QTest::qWaitForWindowExposed(window))
        return std::nullopt;
    runFor(SettleMs); // the first thumbnails
    return drag(window, window->findChild<QQuickItem *>(u"list"_s), strokes);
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
    std::printf("%d %.3f %.3f\n", figures->frames, figures->longestFrameMs, figures->stallMs);
    return 0;
}

std::optional<Figures> inOwnProcess(const QStringList &arguments)
{
    const std::optional<QList<QByteArray>> fields = fieldsOfChild(arguments);
    if (!fields || fields->size() != 3)
        return std::nullopt;
    return Figures{(*fields)[0].toInt(), (*fields)[1].toDouble(), (*fields)[2].toDouble()};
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
        stall.values.append(inApp.stallMs);
    }
    for (const BenchRow *row : {&frames, &longest, &stall})
        row->print();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAppBench(argc, argv, {u"--drags"_s}, runChild, u"strokes"_s, runRounds);
}
