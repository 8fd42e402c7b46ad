#include "core/models/AnnonceList.h"
#include "core/navigation/NavigatorManager.h"
#include "core/platform/ViewStack.h"
#include "core/services/MaSelectionService.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "support/RawHttpServer.h"
#include "ui/MainContext.h"
#include "ui/mediation/MediatorMap.h"
#include "ui/quick/EmbeddedWebView.h"
#include "ui/views/AnnonceDetailsView.h"
#include "ui/views/AnnoncesView.h"
#include "ui/views/components/BonneAffaire.h"
#include "ui/views/components/SkinnableAlert.h"
#include "ui/views/components/Toaster.h"
#include "ui/views/mediators/AnnonceDetailsMediator.h"
#include "ui/views/renderers/AnnonceImageItemRenderer.h"

#include <QAccessible>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickStyle>
#include <QSettings>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// Takes the "tel:" addresses the app opens instead of the platform's dialler.
class Dialler : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &address) { opened.append(address); }
};

/// Every visible item of type T under `root`; delegates are found by the item tree, as
/// their views do not own them as QObject children.
template<typename T> QList<T *> shown(QQuickItem *root)
{
    QList<T *> found;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (auto *typed = qobject_cast<T *>(item); typed && typed->isVisible())
            found.append(typed);
        items.append(item->childItems());
    }
    return found;
}

/// A finger dragged on `window` from `from` to `to` in `steps` moves, `msPerStep` apart.
void drag(QWindow *window, QPoint from, QPoint to, int steps, int msPerStep)
{
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window, from + (to - from) * step / steps, msPerStep);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, msPerStep);
}

/// The share pages on a loopback server, answering `page`, and a device whose settings send
/// the Facebook share there.
struct SharePages
{
    explicit SharePages(QByteArray page = "<html><body>partage</body></html>")
    {
        server.handler = [page](const RawHttpServer::Request &) {
            return RawHttpServer::Response{200, page, RawHttpServer::Ending::ContentLength,
                                           "text/html"};
        };
        QSettings settings(device.path() + u"/velora.ini"_s, QSettings::IniFormat);
        settings.setValue(u"share/facebook"_s, server.url(u"/sharer.php"_s).toString());
    }

    RawHttpServer server;
    const QTemporaryDir device;
};

} // namespace

/// The ad details in the real app, offscreen, against the demo gateway; the share pages are
/// a loopback server's and the dialler is intercepted.
class TestDetails : public QObject
{
    Q_OBJECT

private:
    static AnnonceDetailsView *openFromList(AppFixture &f, int minimumPictures)
    {
        f.click(f.item(u"nouvelles"_s));
        if (!QTest::qWaitFor([&] { return f.screenName().startsWith("AnnoncesView"_L1); }))
            return nullptr;
        auto *list = qobject_cast<AnnoncesView *>(f.currentScreen());
        if (!QTest::qWaitFor([&] { return list->isListShown(); }, AppFixture::Timeout))
            return nullptr;
        int chosen = -1;
        for (int i = 0; i < list->shownList()->size() && chosen < 0; ++i) {
            const AnnoncePtr annonce = list->shownList()->at(i);
            if (annonce->images.size() >= minimumPictures && !annonce->annonceurTel.isEmpty())
                chosen = i;
        }
        if (chosen < 0)
            return nullptr;
        QQuickItem *rows = list->findChild<QQuickItem *>(u"annoncesList"_s);
        QMetaObject::invokeMethod(rows, "positionViewAtIndex", Q_ARG(int, chosen), Q_ARG(int, 0));
        QQuickItem *row = nullptr;
        const bool drawn = QTest::qWaitFor([&] {
            for (auto *item : shown<QQuickItem>(rows)) {
                if (item->property("label").isValid() &&
                    item->property("rowIndex").toInt() == chosen)
                    row = item;
            }
            return row != nullptr;
        });
        // Input waits for the end of the push.
        if (!drawn ||
            !QTest::qWaitFor([&] { return !f.item(u"navigator"_s)->property("busy").toBool(); }))
            return nullptr;
        f.click(row);
        return waitForDetails(f);
    }

    static AnnonceDetailsView *waitForDetails(AppFixture &f)
    {
        MediatorMap &mediators = f.app().context().mediatorMap();
        QQuickItem *navigator = f.item(u"navigator"_s);
        const bool shown = QTest::qWaitFor([&] {
            auto *details = qobject_cast<AnnonceDetailsView *>(f.currentScreen());
            return details && mediators.mediatorOf(details) &&
                   !navigator->property("busy").toBool();
        });
        return shown ? qobject_cast<AnnonceDetailsView *>(f.currentScreen()) : nullptr;
    }

    static AnnonceDetailsMediator *mediatorOf(AppFixture &f, AnnonceDetailsView *details)
    {
        return qobject_cast<AnnonceDetailsMediator *>(
            f.app().context().mediatorMap().mediatorOf(details));
    }

    static QQuickItem *control(QQuickItem *screen, const QString &name)
    {
        return screen->findChild<QQuickItem *>(name);
    }

    /// Scrolls the screen to the control `name` and taps it.
    static void tap(AppFixture &f, QQuickItem *screen, const QString &name)
    {
        QQuickItem *page = control(screen, u"page"_s);
        QQuickItem *target = control(screen, name);
        const qreal top =
            target->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0))
                .y();
        const qreal bottom = page->property("contentHeight").toReal() - page->height();
        page->setProperty(
            "contentY", std::clamp(top - page->height() / 2, qreal(0), std::max(bottom, qreal(0))));
        f.click(target);
    }

    /// Brings page `index` of the gallery in view and taps it.
    static void tapGalleryPicture(AppFixture &f, AnnonceDetailsView *details, int index)
    {
        control(details, u"page"_s)->setProperty("contentY", 0);
        auto *list = details->scrollingImages()->findChild<QQuickItem *>(u"annoncesList"_s);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
        AnnonceImageItemRenderer *cell = nullptr;
        QTRY_VERIFY((cell = [&]() -> AnnonceImageItemRenderer * {
            for (auto *c : shown<AnnonceImageItemRenderer>(details))
                if (c->index() == index)
                    return c;
            return nullptr;
        }()));
        f.click(cell);
    }

private Q_SLOTS:
    void aVisitFromTheListAndOneFromTheCarousel()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        SharePages share;
        RawHttpServer &sharePages = share.server;
        const QTemporaryDir &device = share.device;
        Dialler dialler;
        QDesktopServices::setUrlHandler(u"tel"_s, &dialler, "open");
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        NavigatorManager &navigator = f.app().context().navigatorManager();
        MaSelectionService &favourites = f.app().context().maSelectionService();

        AnnonceDetailsView *details = openFromList(f, 3);
        QVERIFY(details);
        const AnnoncePtr annonce = details->annonce();
        QVERIFY(details->galleryShown());
        QVERIFY(!control(details, u"annonceImg"_s)->isVisible());
        QVERIFY(control(details, u"pub"_s)->property("text").toString().contains(annonce->ville));

        // Added: the buttons swap at once.
        tap(f, details, u"addToFavoris"_s);
        QVERIFY(favourites.checkIfExistSelectionById(annonce->id));
        QVERIFY(!control(details, u"addToFavoris"_s)->isVisible());
        QVERIFY(control(details, u"removeToFavoris"_s)->isVisible());

        // The preview opens on the third picture, over everything; the back key closes it
        // and the screen stays.
        tapGalleryPicture(f, details, 2);
        ImageFullInteractivePreview *preview = nullptr;
        QTRY_VERIFY((preview = mediatorOf(f, details)->preview()));
        QCOMPARE(preview->scrollingAnnonces()->currentIndex(), 2);
        QCOMPARE(preview->height(), qreal(f.window()->height()));
        QVERIFY(!navigator.canPopView());
        // A double tap zooms the picture in view, and the gallery no longer swipes.
        QQuickItem *pages =
            preview->scrollingAnnonces()->findChild<QQuickItem *>(u"annoncesList"_s);
        QTRY_VERIFY(preview->pictureSize().isValid());
        QTest::mouseDClick(f.window(), Qt::LeftButton, {},
                           QPoint(f.window()->width() / 2, f.window()->height() / 2));
        QTRY_VERIFY(preview->isZoomed());
        QVERIFY(!pages->property("interactive").toBool());
        f.pressBackKey();
        QTRY_VERIFY(!mediatorOf(f, details)->preview());
        QVERIFY(navigator.canPopView());
        QCOMPARE(f.currentScreen(), details);
        QCOMPARE(details->scrollingImages()->selectedIndex(), -1);

        // The call button dials the service's number.
        tap(f, details, u"appeler"_s);
        QCOMPARE(dialler.opened, (QList<QUrl>{QUrl(u"tel:+212522000000"_s)}));

        // The copy button puts the ad's address on the clipboard and says so.
        QGuiApplication::clipboard()->clear();
        tap(f, details, u"copyLink"_s);
        QCOMPARE(QGuiApplication::clipboard()->text(), annonce->link);
        Toaster &toaster = f.app().context().toaster();
        QTRY_VERIFY(toaster.text() == u"Lien copié"_s ||
                    toaster.pending().contains(u"Lien copié"_s));

        // The share panel stands between header and footer and loads the share page; the
        // back key closes it first.
        tap(f, details, u"facebook"_s);
        SocialSharer *panel = mediatorOf(f, details)->sharePanel();
        QVERIFY(panel && panel->webView());
        const QRectF area = panel->webView()->mapRectToScene(
            QRectF(0, 0, panel->webView()->width(), panel->webView()->height()));
        QCOMPARE(area.top(), f.item(u"header"_s)->height());
        QCOMPARE(area.bottom(), f.window()->height() - f.item(u"footer"_s)->height());
        QCOMPARE(area.width(), qreal(f.window()->width()));
        const QByteArray expected =
            "/sharer.php?u=" + QUrl::toPercentEncoding(annonce->link) + "&t=velora";
        QTRY_VERIFY_WITH_TIMEOUT(!sharePages.requests.isEmpty(), AppFixture::Timeout);
        QCOMPARE(sharePages.requests.first().path, expected);
        f.pressBackKey();
        QVERIFY(!mediatorOf(f, details)->sharePanel());
        QVERIFY(navigator.canPopView());
        QTest::qWait(100);
        QCOMPARE(f.currentScreen(), details);

        // Removed after "Oui": the add button is back, and the screen stays. A user's tap
        // comes later than a double tap's second one after the add.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        tap(f, details, u"removeToFavoris"_s);
        QVERIFY(!navigator.canPopView());
        QTRY_COMPARE(f.dialogButtons().size(), 2);
        // Its buttons take taps once it has opened.
        QTRY_VERIFY(details->findChild<SkinnableAlert *>()->popup()->property("opened").toBool());
        f.click(f.dialogButtons().at(0));
        QTRY_VERIFY(control(details, u"addToFavoris"_s)->isVisible());
        QVERIFY(!favourites.checkIfExistSelectionById(annonce->id));
        QVERIFY(navigator.canPopView());
        QCOMPARE(f.currentScreen(), details);

        f.pressBackKey();
        QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());

        // A good deal from the carousel reads its pictures from the good-deals folder.
        f.click(f.item(u"homeBtn"_s));
        auto *deals = qobject_cast<BonneAffaire *>(f.item(u"headList"_s))->scrollingAnnonces();
        QQuickItem *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = [&]() -> QQuickItem * {
                                     for (auto *c : shown<QQuickItem>(deals))
                                         if (c->objectName() == "bonneAffaireCard"_L1 &&
                                             c->property("index").toInt() ==
                                                 deals->currentIndex() &&
                                             c->property("isImgLoaded").toBool())
                                             return c;
                                     return nullptr;
                                 }()),
                                 AppFixture::Timeout);
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());
        f.click(card);
        details = waitForDetails(f);
        QVERIFY(details);
        QVERIFY(details->annonce()->images.value(0).isBonneAffaire);
        const QString dealsFolder = QDir(f.dataDir()).filePath(u"bonnes_affaires"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!shown<AnnonceImageItemRenderer>(details).isEmpty(),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(shown<AnnonceImageItemRenderer>(details)
                                     .first()
                                     ->pictureSource()
                                     .toLocalFile()
                                     .startsWith(dealsFolder),
                                 AppFixture::Timeout);
        f.pressBackKey();
        QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s));
        QDesktopServices::unsetUrlHandler(u"tel"_s);
    }

    /// The preview swipes from picture to picture under a finger, slow or fast, as the
    /// gallery does; a double tap or a pinch zooms the picture in view, and a drag then pans
    /// it and swipes nothing.
    void thePreviewSwipesAndZooms()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        AnnonceDetailsView *details = openFromList(f, 4);
        QVERIFY(details);
        tapGalleryPicture(f, details, 0);
        ImageFullInteractivePreview *preview = nullptr;
        QTRY_VERIFY((preview = mediatorOf(f, details)->preview()));
        ScrollableAnnoncesFullImagesPreview *pages = preview->scrollingAnnonces();
        QTRY_VERIFY(preview->pictureSize().isValid());
        QCOMPARE(pages->currentIndex(), 0);
        // A screen reader says which picture of how many, of which ad.
        QStringList spoken;
        QList<QQuickItem *> items{pages};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            items.append(item->childItems());
            if (item->inherits("QQuickImage")) {
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
                spoken.append(accessible ? accessible->text(QAccessible::Name) : QString());
            }
        }
        QVERIFY(!spoken.isEmpty());
        QCOMPARE(spoken.first(),
                 u"Photo 1 sur %1, %2"_s.arg(pages->count()).arg(details->annonceTitle()));
        const int width = f.window()->width();
        const int y = f.window()->height() / 2;
        const auto settledOn = [&](int index) {
            return QTest::qWaitFor([&] {
                return pages->currentIndex() == index &&
                       qAbs(pages->scrollPosition() - index * width) < 1;
            });
        };

        // Slowly, more than half a page to the left: the next picture.
        drag(f.window(), QPoint(width * 4 / 5, y), QPoint(width / 5, y), 20, 25);
        QVERIFY(settledOn(1));
        // A quick flick, a third of the page: the next one again.
        drag(f.window(), QPoint(width * 2 / 3, y), QPoint(width / 3, y), 3, 5);
        QVERIFY(settledOn(2));
        // Slowly back to the right.
        drag(f.window(), QPoint(width / 5, y), QPoint(width * 4 / 5, y), 20, 25);
        QVERIFY(settledOn(1));

        // A double tap zooms; a drag then pans the picture, the page stays.
        QTRY_VERIFY(preview->pictureSize().isValid());
        QTest::mouseDClick(f.window(), Qt::LeftButton, {}, QPoint(width / 3, y));
        QTRY_VERIFY(preview->isZoomed());
        const qreal panX = preview->panX();
        drag(f.window(), QPoint(width / 2, y), QPoint(width / 2 - 40, y), 10, 25);
        QTRY_VERIFY(preview->panX() < panX);
        QTest::qWait(100);
        QVERIFY(settledOn(1));
        QTest::mouseDClick(f.window(), Qt::LeftButton, {}, QPoint(width / 2, y));
        QTRY_VERIFY(!preview->isZoomed());

        // Two fingers spreading apart zoom the picture, and the page stays.
        QPointingDevice *screen = QTest::createTouchDevice();
        QTest::touchEvent(f.window(), screen)
            .press(0, QPoint(width / 2 - 20, y))
            .press(1, QPoint(width / 2 + 20, y));
        for (int step = 1; step <= 10; ++step) {
            QTest::qWait(15);
            QTest::touchEvent(f.window(), screen)
                .move(0, QPoint(width / 2 - 20 - step * 8, y))
                .move(1, QPoint(width / 2 + 20 + step * 8, y));
        }
        QTest::touchEvent(f.window(), screen)
            .release(0, QPoint(width / 2 - 100, y))
            .release(1, QPoint(width / 2 + 100, y));
        QTRY_VERIFY2(preview->zoom() > 2, qPrintable(QString::number(preview->zoom())));
        QVERIFY(settledOn(1));
    }

    /// A double tap on "Ajouter à ma sélection" adds the ad once: its second tap lands on
    /// the remove button that took its place, and asks nothing.
    void aQuickSecondTapOnTheFavouriteButtonIsIgnored()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        NavigatorManager &navigator = f.app().context().navigatorManager();
        MaSelectionService &favourites = f.app().context().maSelectionService();
        AnnonceDetailsView *details = openFromList(f, 2);
        QVERIFY(details);

        // Both taps of the finger on one spot, the second as the remove button shows there.
        tap(f, details, u"addToFavoris"_s);
        QTest::qWait(100); // a finger's double tap: frames come between its two taps
        f.click(control(details, u"addToFavoris"_s));
        QVERIFY(control(details, u"removeToFavoris"_s)->isVisible());
        QVERIFY(favourites.checkIfExistSelectionById(details->annonce()->id));
        QTest::qWait(200);
        QVERIFY(!details->findChild<SkinnableAlert *>());
        QVERIFY(navigator.canPopView());

        // A tap after a double tap's time is the user's own: it asks the removal question.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        f.click(control(details, u"removeToFavoris"_s));
        QTRY_COMPARE(f.dialogButtons().size(), 2);
        QVERIFY(!navigator.canPopView());
    }

    /// Each overlay of the screen, closed by each way a user (or the screen's end) has: the
    /// screen stays, and the back key then leaves it as if nothing had been open.
    void eachOverlayClosesBeforeTheScreen_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("preview, back key") << u"preview"_s << u"backKey"_s;
        QTest::newRow("preview, its button") << u"preview"_s << u"fermer"_s;
        QTest::newRow("preview, its screen goes") << u"preview"_s << u"screenGoes"_s;
        QTest::newRow("share panel, header back") << u"share"_s << u"headerBack"_s;
        QTest::newRow("share panel, its screen goes") << u"share"_s << u"screenGoes"_s;
        QTest::newRow("question, back key waits") << u"question"_s << u"backKey"_s;
        QTest::newRow("question, its screen goes") << u"question"_s << u"screenGoes"_s;
    }
    void eachOverlayClosesBeforeTheScreen()
    {
        QFETCH(QString, overlay);
        QFETCH(QString, closedBy);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        SharePages share;
        const QTemporaryDir &device = share.device;
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        NavigatorManager &navigator = f.app().context().navigatorManager();
        ViewStack &stack = navigator.navigator();
        AnnonceDetailsView *details = openFromList(f, 3);
        QVERIFY(details);
        QPointer<AnnonceDetailsMediator> mediator = mediatorOf(f, details);

        const auto isOpen = [&] {
            if (!mediator)
                return false;
            if (overlay == "preview"_L1)
                return mediator->preview() != nullptr;
            if (overlay == "share"_L1)
                return mediator->sharePanel() != nullptr;
            return details->findChild<SkinnableAlert *>() != nullptr;
        };
        if (overlay == "preview"_L1) {
            tapGalleryPicture(f, details, 1);
        } else if (overlay == "share"_L1) {
            tap(f, details, u"facebook"_s);
        } else {
            tap(f, details, u"addToFavoris"_s);
            // Later than the second tap of a double tap, which the remove button ignores.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            tap(f, details, u"removeToFavoris"_s);
            QTRY_COMPARE(f.dialogButtons().size(), 2);
        }
        QTRY_VERIFY(isOpen());
        QVERIFY(!navigator.canPopView());

        if (closedBy == "backKey"_L1) {
            f.pressBackKey();
        } else if (closedBy == "fermer"_L1) {
            QTest::qWait(100);
            f.click(mediator->preview()->findChild<QQuickItem *>(u"fermer"_s));
        } else if (closedBy == "headerBack"_L1) {
            f.click(f.item(u"backBtn"_s));
        } else {
            // The stack pops under the screen: its mediator goes, and what it opened with it.
            stack.pop();
            QTRY_VERIFY(!mediator);
        }
        QTest::qWait(100);
        if (overlay == "question"_L1 && closedBy == "backKey"_L1) {
            // A question waits for its answer: the key changes nothing.
            QVERIFY(isOpen());
            QCOMPARE(f.currentScreen(), details);
            QTRY_VERIFY(
                details->findChild<SkinnableAlert *>()->popup()->property("opened").toBool());
            f.click(f.dialogButtons().at(1));
        }
        QTRY_VERIFY(!isOpen());
        QVERIFY(navigator.canPopView());
        QVERIFY(f.item(u"backBtn"_s)->isEnabled());
        QCOMPARE(f.exitRequests(), 0);
        if (closedBy == "screenGoes"_L1) {
            QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
            return;
        }
        QCOMPARE(f.currentScreen(), details);
        QTRY_VERIFY(f.isSettled());
        f.pressBackKey();
        QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
    }

    /// Pictures of the screen and its preview in a phone and a tablet, for a look; taken
    /// only when VELORA_SCREENSHOT_DIR names a folder.
    void screenshots()
    {
        if (AppFixture::screenshotFolder().isEmpty())
            QSKIP("VELORA_SCREENSHOT_DIR is not set");
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        SharePages share(
            "<html><body style='font: 24px sans-serif'><h1>Partager</h1></body></html>");
        RawHttpServer &sharePages = share.server;
        const QTemporaryDir &device = share.device;
        for (const QString &profile : {u"phone-dpi240"_s, u"tablet"_s}) {
            AppFixture f({u"--gateway"_s, gateway.url().toString(), u"--profile"_s, profile},
                         device.path());
            AnnonceDetailsView *details = openFromList(f, 3);
            QVERIFY(details);
            QTest::qWait(1500);
            QVERIFY(f.screenshot(u"details-"_s + profile));
            QQuickItem *page = control(details, u"page"_s);
            page->setProperty("contentY",
                              page->property("contentHeight").toReal() - page->height());
            QTest::qWait(300);
            QVERIFY(f.screenshot(u"details-"_s + profile + u"-actions"_s));
            tap(f, details, u"facebook"_s);
            QTRY_VERIFY(!sharePages.requests.isEmpty());
            QTest::qWait(1500);
            QVERIFY(f.screenshot(u"share-"_s + profile));
            f.pressBackKey();
            tapGalleryPicture(f, details, 1);
            QTRY_VERIFY(mediatorOf(f, details)->preview());
            QTest::qWait(1500);
            QVERIFY(f.screenshot(u"preview-"_s + profile));
            QTest::mouseDClick(f.window(), Qt::LeftButton, {},
                               QPoint(f.window()->width() / 3, f.window()->height() / 2));
            QTest::qWait(800);
            QVERIFY(f.screenshot(u"preview-"_s + profile + u"-zoomed"_s));
        }
    }
};

int main(int argc, char *argv[])
{
    // As in the app: the share panel's web view is set up before the application.
    QtEmbeddedWebView::prepare();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    TestDetails test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
