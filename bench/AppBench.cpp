/*
 * Sets up a benchmark process and supplies what it drives and measures. runAppBench either hands
 * the process to a single measure or starts a gateway and runs the rounds against it. The list
 * under test comes in two forms: the app's own, reached through the fixture, and a plain ListView
 * that ListFloor fills from the same catalogue before its QML loads. RenderFrames hooks a window's
 * frame signals; its figures are written on the render thread and read from others, hence the
 * atomics and the mutex.
 */
#include "AppBench.h"

#include "Catalogue.h"
#include "core/utils/AnnonceUtils.h"
#include "support/GatewayProcess.h"
#include "ui/quick/EmbeddedWebView.h"
#include "ui/views/renderers/ListIconItemRenderer.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

// Refers to the statically linked QML plugin, which the linker could otherwise drop.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

int runAppBench(int argc, char **argv, const QStringList &childOptions,
                const std::function<int(const QStringList &arguments)> &child, const QString &group,
                const std::function<int(const QStringList &arguments, const QUrl &gateway)> &bench)
{
    // As the app does: what the share panel's web view needs is set before the application.
    QtEmbeddedWebView::prepare();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    // Read from the application rather than from argv, because Qt takes out the options it handles
    // itself, such as -platform.
    const QStringList arguments = app.arguments();
    // This comes before the gateway starts: a child measures against the gateway its parent
    // already runs, whose URL bench_details passes with --gateway.
    for (const QString &option : childOptions) {
        if (arguments.contains(option))
            return child(arguments);
    }
    GatewayProcess gateway;
    if (!gateway.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(gateway.errorString()));
        return 1;
    }
    const double loadAtStart = loadAverage();
    const int status = bench(arguments, gateway.url());
    // A bench that fails may have printed no rows, so the load line is left out too.
    if (status == 0)
        printLoad(group, loadAtStart);
    return status;
}

QQuickItem *openNewAds(AppFixture &f)
{
    QQuickItem *screen = f.openNouvelles();
    QQuickItem *list = screen ? screen->findChild<QQuickItem *>(u"annoncesList"_s) : nullptr;
    const auto firstPage = [list] { return list->property("count").toInt() >= NewAdsFirstPage; };
    // The null test must stay first, since `firstPage` dereferences `list` as soon as runUntil
    // calls it.
    if (!list || !runUntil(firstPage, AppFixture::Timeout)) {
        std::fprintf(stderr, "the new ads list did not show its first page\n");
        return nullptr;
    }
    // The count only proves that the rows are in the model; their pictures load later, with no
    // signal awaited here.
    runFor(SettleMs);
    return list;
}

namespace {

/// The floor's window: the app's bars and title band around a plain ListView of the rows.
constexpr auto ListFloorQml = R"(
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

} // namespace

ListFloor::ListFloor(const QUrl &gateway, int ads)
{
    const Catalogue catalogue(gateway);
    const int fontSize = AnnonceUtils::ListFontSize[SizeClass::Dpi240];
    QVariantList rows;
    // Each page is asked for from the last id of the one before, until a page comes back empty or
    // enough rows are held.
    for (AnnonceRecords page = catalogue.newAnnonces(fontSize, std::nullopt);
         !page.isEmpty() && rows.size() < ads;
         page = catalogue.newAnnonces(fontSize, page.last()->id)) {
        // Cuts the last page to what is still wanted. With `ads` at 30 and pages of 25, the first
        // gives min(25, 30) = 25 rows and the second min(25, 5) = 5.
        for (const AnnoncePtr &ad : page.first(std::min(page.size(), ads - rows.size()))) {
            const ListIconItemRenderer::StyledText message =
                ListIconItemRenderer::toStyledText(ad->detailPreview);
            rows.append(QVariantMap{{u"thumb"_s, QUrl(ad->thumb)},
                                    {u"title"_s, ad->title},
                                    {u"message"_s, message.text},
                                    {u"messageSize"_s, message.pixelSize}});
        }
    }
    // Set before the QML loads, so that texts naming no family take this font. A font that cannot
    // be added gives an empty family list, and value(0) then yields an empty name instead of an
    // index out of range.
    QGuiApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(
                                       QFontDatabase::addApplicationFont(
                                           u":/Velora/assets/fonts/LiberationSans-Regular.ttf"_s))
                                       .value(0)));
    // The titles ask for bold; they inherit the family set above, so the one returned here is not
    // needed.
    QFontDatabase::addApplicationFont(u":/Velora/assets/fonts/LiberationSans-Bold.ttf"_s);
    const QString icons =
        QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(u":/Velora/assets/fonts/MaterialIcons-Regular.ttf"_s))
            .value(0);
    // Both are required properties of the root window, so they must be set before loadData or its
    // creation fails.
    m_engine.setInitialProperties({{u"ads"_s, rows}, {u"iconFamily"_s, icons}});
    // At 800 pixels high, the bars leave the list 800 - 60 - 41 - 66 = 633. A row takes at least
    // 65 + 13 = 78, so about eight fit.
    m_engine.loadData(ListFloorQml);
    auto *window = m_engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the floor's list did not show\n");
        return;
    }
    runFor(SettleMs); // the first thumbnails
    // Set last, so a window that never showed leaves it null. The engine owns the window, and the
    // pointer holds only while this object lives.
    m_window = window;
}

QQuickItem *ListFloor::list() const
{
    // Finds the objectName given in ListFloorQml; the two must change together.
    return m_window ? m_window->findChild<QQuickItem *>(u"list"_s) : nullptr;
}

RenderFrames::RenderFrames(QQuickWindow *window)
{
    // Started before the connections exist, because the render thread may call the lambdas, which
    // read the clock, as soon as they are made.
    m_clock.start();
    // On the render thread, without waiting for the UI thread.
    m_connections = {QObject::connect(
                         window, &QQuickWindow::beforeFrameBegin, window,
                         [this] { m_frameStart.store(m_clock.nsecsElapsed()); },
                         Qt::DirectConnection),
                     QObject::connect(
                         window, &QQuickWindow::frameSwapped, window,
                         [this] {
                             ++m_frames;
                             const qint64 now = m_clock.nsecsElapsed();
                             const qint64 start = m_frameStart.load();
                             // The frame in flight when the clock started has no start of its own.
                             const qint64 frame = start > 0 ? now - start : 0;
                             // A separate load and store are enough, as this lambda is the only
                             // writer of the longest frame and the longest gap.
                             if (frame > m_longestFrame.load())
                                 m_longestFrame.store(frame);
                             if (start > 0) {
                                 // An append can move the list's storage while frameMsAt copies it
                                 // from another thread.
                                 const std::lock_guard lock(m_durationsMutex);
                                 m_durations.append(frame);
                             }
                             // frameDue() writes this value too, so it is read and replaced in one
                             // step. With a swap at 100 ms, frameDue() at 400 and a swap at 410,
                             // the gap is 10 ms, not 310. Zero means nothing to count from yet.
                             const qint64 last = m_lastSwap.exchange(now);
                             if (last > 0 && now - last > m_longestGap.load())
                                 m_longestGap.store(now - last);
                         },
                         Qt::DirectConnection)};
}

double RenderFrames::frameMsAt(double share) const
{
    QList<qint64> durations;
    {
        const std::lock_guard lock(m_durationsMutex);
        durations = m_durations;
    }
    if (durations.isEmpty())
        return 0;
    // `share` must lie within 0 and 1 to stay inside the list. The index is truncated: for 10
    // frames and 0.95 it is 0.95 * 9 = 8.55, so 8, the ninth shortest, which leaves the longest
    // out.
    const auto at = durations.begin() + qsizetype(share * double(durations.size() - 1));
    // Puts only the element at `at` in its sorted place, which costs less than a full sort. It
    // reorders the copy, outside the lock, so the render thread does not wait for it.
    std::nth_element(durations.begin(), at, durations.end());
    return *at / 1e6;
}

RenderFrames::~RenderFrames()
{
    // The connections' context is the window, which can outlive this object; left in place, the
    // lambdas would go on writing to destroyed members.
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
}
