#include "core/controllers/MainMenuItems.h"
#include "core/models/AnnonceList.h"
#include "core/models/AutoMarqueModel.h"
#include "core/models/MarqueList.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ScreenData.h"
#include "core/navigation/ViewNames.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "ui/MainContext.h"
#include "ui/views/AnnonceDetailsView.h"
#include "ui/views/AnnoncesView.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/Messages.h"
#include "ui/views/components/Toaster.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QTextDocument>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// The row object drawing row `index`, if it is on the display.
QQuickItem *rowItem(QQuickItem *screen, int index)
{
    const auto *contentItem =
        AppFixture::annoncesList(screen)->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *child : contentItem->childItems()) {
        if (child->isVisible() && child->property("rowIndex").toInt() == index &&
            child->property("label").isValid())
            return child;
    }
    return nullptr;
}

/// How many of the list's row objects hold a spinner, and how many ad rows show theirs.
std::pair<int, int> spinners(QQuickItem *screen)
{
    const auto *contentItem =
        AppFixture::annoncesList(screen)->property("contentItem").value<QQuickItem *>();
    std::pair<int, int> held;
    for (QQuickItem *child : contentItem->childItems()) {
        if (const auto *spinner = child->findChild<QQuickItem *>(u"spinner"_s)) {
            ++held.first;
            held.second += spinner->isVisible() && !child->property("loadingRow").toBool();
        }
    }
    return held;
}

int nouvellesCalls(GatewayProcess &gateway)
{
    return int(gateway.calls().filter(u"Nouvelles.getNewAnnonces"_s).size());
}

} // namespace

/// The ads list in the real app, offscreen, against the demo gateway.
class TestAnnoncesList : public QObject
{
    Q_OBJECT

private:
    /// The details screen beside the list, if one shows.
    static AnnonceDetailsView *detailsBeside(QQuickItem *screen)
    {
        QQuickItem *side = screen->findChild<QQuickItem *>(u"detailsSide"_s);
        auto *details = side->findChild<AnnonceDetailsView *>();
        return side->isVisible() && details && details->isVisible() ? details : nullptr;
    }

    static QString titleOfRow(QQuickItem *screen, int index)
    {
        const auto *model =
            AppFixture::annoncesList(screen)->property("model").value<QAbstractItemModel *>();
        return model->index(index, 0).data(AnnonceList::TitleRole).toString();
    }

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    /// A tablet in landscape keeps the list and shows the tapped ad at its right; each tap
    /// shows that row's ad there. Turned to portrait, a tap opens the ad's own screen.
    void aTabletInLandscapeShowsTheChosenAdBesideTheList()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString(), u"--profile"_s, u"tablet"_s,
                      u"--landscape"_s});
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        QVERIFY(screen->findChild<QQuickItem *>(u"detailsSide"_s)->isVisible());
        QVERIFY(!detailsBeside(screen));
        QVERIFY(AppFixture::annoncesList(screen)->width() < screen->width() / 2);

        for (const int index : {0, 2}) {
            QTRY_VERIFY(rowItem(screen, index));
            f.click(rowItem(screen, index));
            QTRY_VERIFY(detailsBeside(screen) &&
                        detailsBeside(screen)->annonceTitle() == titleOfRow(screen, index));
            QCOMPARE(f.currentScreen(), screen);
            QCOMPARE(screen->property("selectedIndex").toInt(), index);
            // The details take the rest of the width, right of the list.
            const QRectF box = detailsBeside(screen)->mapRectToScene(
                QRectF(0, 0, detailsBeside(screen)->width(), detailsBeside(screen)->height()));
            QVERIFY(box.left() >=
                    AppFixture::annoncesList(screen)
                        ->mapToScene(QPointF(AppFixture::annoncesList(screen)->width(), 0))
                        .x());
            QCOMPARE(box.right(), screen->mapToScene(QPointF(screen->width(), 0)).x());
        }
        QCOMPARE(gateway.calls().filter(u"Nouvelles.getNewAnnonces"_s).size(), 1);

        f.window()->resize(f.window()->size().transposed());
        QTRY_VERIFY(!screen->findChild<QQuickItem *>(u"detailsSide"_s)->isVisible());
        QTRY_COMPARE(AppFixture::annoncesList(screen)->width(), screen->width());
        QTRY_VERIFY(rowItem(screen, 1));
        f.click(rowItem(screen, 1));
        QTRY_VERIFY(f.screenName().startsWith(u"AnnonceDetailsView"_s) && f.isSettled());
        QCOMPARE(f.currentScreen()->property("annonceTitle").toString(), titleOfRow(screen, 1));
    }

    /// Where the screen is wide enough, the rows stand two by two; elsewhere one row takes
    /// the whole width.
    void wideListsUseTheWidth_data()
    {
        QTest::addColumn<QStringList>("profile");
        QTest::addColumn<int>("columns");
        QTest::newRow("phone-1080 landscape")
            << QStringList{u"phone-1080"_s, u"--landscape"_s} << 2;
        QTest::newRow("phone-dpi240 landscape")
            << QStringList{u"phone-dpi240"_s, u"--landscape"_s} << 2;
        QTest::newRow("phone-dpi160 landscape")
            << QStringList{u"phone-dpi160"_s, u"--landscape"_s} << 1;
        QTest::newRow("phone-dpi320") << QStringList{u"phone-dpi320"_s} << 1;
    }
    void wideListsUseTheWidth()
    {
        QFETCH(QStringList, profile);
        QFETCH(int, columns);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f(QStringList{u"--gateway"_s, gateway.url().toString(), u"--profile"_s} +
                     profile);
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        QTRY_VERIFY(rowItem(screen, 0) && rowItem(screen, 1));
        QQuickItem *list = AppFixture::annoncesList(screen);
        QQuickItem *first = rowItem(screen, 0);
        QQuickItem *second = rowItem(screen, 1);
        QCOMPARE(first->width(), std::floor(list->width() / columns));
        // The second ad beside the first, or under it.
        QCOMPARE(second->x() > first->x(), columns == 2);
        QCOMPARE(second->y() == first->y(), columns == 2);
        // Every row is as high as its content.
        QVERIFY(first->height() >= first->implicitHeight());
    }

    void scrollsToTheEndPageByPage()
    {
        GatewayProcess gateway;
        // Slow enough for the loading row to be drawn.
        QVERIFY2(gateway.start({u"--latency"_s, u"300"_s}), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QCOMPARE(screen->findChild<QQuickItem *>(u"titleLabel"_s)->property("text").toString(),
                 u"LES NOUVELLES ANNONCES"_s);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        QVERIFY(!screen->findChild<QQuickItem *>(u"messages"_s)->isVisible());
        // A row object gets its spinner when it first draws the loading row.
        QCOMPARE(spinners(screen), std::make_pair(0, 0));

        QQuickItem *list = AppFixture::annoncesList(screen);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        const qreal atTheEnd = list->property("contentY").toReal();
        QVERIFY(atTheEnd > 0);
        QCOMPARE(AppFixture::rowCount(screen), 26);
        QQuickItem *loadingRow = nullptr;
        QTRY_VERIFY((loadingRow = rowItem(screen, 25)));
        QVERIFY(loadingRow->findChild<QQuickItem *>(u"spinner"_s)->isVisible());
        QCOMPARE(spinners(screen), std::make_pair(1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 50, AppFixture::Timeout);
        QVERIFY(!AppFixture::holdsLoadingRow(screen));
        QCOMPARE(nouvellesCalls(gateway), 2);
        // The page went in below the rows seen, which did not move.
        QCOMPARE(list->property("contentY").toReal(), atTheEnd);
        // The row object that drew it keeps its spinner for a later loading row; drawing an
        // ad, it hides it.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTRY_VERIFY(rowItem(screen, 0));
        QCOMPARE(spinners(screen), std::make_pair(1, 0));
    }

    void pullingTheTopDownReloadsTheFirstPage()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        QQuickItem *list = AppFixture::annoncesList(screen);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 50, AppFixture::Timeout);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTRY_VERIFY(rowItem(screen, 0));

        // A finger drags the top of the list down, well past the distance, and lets go.
        const QPoint start = list->mapToScene({list->width() / 2, 10}).toPoint();
        QTest::mousePress(f.window(), Qt::LeftButton, {}, start);
        QQuickItem *hint = screen->findChild<QQuickItem *>(u"pullHint"_s);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(f.window(), start + QPoint(0, step * 20), 16);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->property("text").toString(), u"Relâchez pour actualiser"_s);
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, start + QPoint(0, 400));
        QTRY_VERIFY(screen->findChild<QQuickItem *>(u"messages"_s)->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(nouvellesCalls(gateway), 3, AppFixture::Timeout);
        QCOMPARE(gateway.calls().filter(u"Nouvelles.getNewAnnonces"_s).last(),
                 gateway.calls().filter(u"Nouvelles.getNewAnnonces"_s).first());
        // The first page again, in place of the two.
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), AppFixture::Timeout);
        QTRY_COMPARE(AppFixture::rowCount(screen), 25);
        QVERIFY(!screen->findChild<QQuickItem *>(u"messages"_s)->isVisible());
    }

    void rowsLayOutTheirPreviewWithoutATextDocument()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        QTRY_VERIFY(rowItem(screen, 0));
        int shown = 0;
        for (int index = 0; index < 25; ++index) {
            const QQuickItem *row = rowItem(screen, index);
            if (!row)
                continue;
            ++shown;
            const auto *message = row->findChild<QQuickItem *>(u"message"_s);
            QVERIFY(message);
            // A rich text lays out through a document of its own, one per row.
            QVERIFY(message->findChildren<QTextDocument *>().isEmpty());
            // The markup is read, not shown: its line break makes two lines, sized as the
            // gateway sized them.
            QCOMPARE(message->property("lineCount").toInt(), 2);
            QVERIFY(!message->property("text").toString().contains(u"size="_s));
            QCOMPARE(message->property("font").value<QFont>().pixelSize(),
                     row->property("messageTextSize").toInt());
        }
        QVERIFY(shown > 1);
    }

    void theDetailsOpenAndTheListComesBack()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        MediatorMap &mediators = f.app().context().mediatorMap();
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        QVERIFY(mediators.mediatorOf(screen));

        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = rowItem(screen, 2)));
        const auto *view = qobject_cast<AnnoncesView *>(screen);
        const AnnoncePtr chosen = view->shownList()->at(2);
        f.click(row);
        QTRY_VERIFY(f.screenName().startsWith(u"AnnonceDetailsView"_s));
        QCOMPARE(f.currentScreen()->property("screenData").value<ScreenData>().annonce, chosen);
        // Covered, the list answers nothing.
        QTRY_VERIFY(!mediators.mediatorOf(screen));

        f.pressBackKey();
        QTRY_COMPARE(f.currentScreen(), screen);
        QTRY_VERIFY(mediators.mediatorOf(screen));
        QCOMPARE(AppFixture::rowCount(screen), 25);
        // Back from the ad, no row is shown chosen.
        QCOMPARE(view->selectedIndex(), -1);
        QTest::qWait(200);
        QCOMPARE(nouvellesCalls(gateway), 1);
    }

    void anAdOpenedWhileTheNextPageComes()
    {
        GatewayProcess gateway;
        // Slow enough for the page to be on its way while the ad shows and the user comes back.
        QVERIFY2(gateway.start({u"--latency"_s, u"1500"_s}), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        const auto *view = qobject_cast<AnnoncesView *>(screen);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        QMetaObject::invokeMethod(AppFixture::annoncesList(screen), "positionViewAtEnd");
        QCOMPARE(AppFixture::rowCount(screen), 26);

        // The loading row is no choice.
        QQuickItem *loadingRow = nullptr;
        QMetaObject::invokeMethod(AppFixture::annoncesList(screen), "positionViewAtEnd");
        QTRY_VERIFY((loadingRow = rowItem(screen, 25)));
        f.click(loadingRow);
        QTest::qWait(100);
        QCOMPARE(f.currentScreen(), screen);
        QCOMPARE(view->selectedIndex(), -1);

        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = rowItem(screen, 24)));
        f.click(row);
        QTRY_VERIFY(f.screenName().startsWith(u"AnnonceDetailsView"_s));
        QTRY_VERIFY(f.isSettled());
        f.pressBackKey();
        QTRY_COMPARE(f.currentScreen(), screen);
        // The end of the list reached again while the page still comes asks for nothing more.
        QMetaObject::invokeMethod(AppFixture::annoncesList(screen), "positionViewAtEnd");
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 50, AppFixture::Timeout);
        QVERIFY(!AppFixture::holdsLoadingRow(screen));
        QTest::qWait(200);
        QCOMPARE(AppFixture::rowCount(screen), 50);
        QCOMPARE(nouvellesCalls(gateway), 2);
    }

    void withoutTheGatewayATapAsksAgain()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QUrl stopped = gateway.url();
        gateway.stop();
        AppFixture f({u"--gateway"_s, stopped.toString()});
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QQuickItem *messages = screen->findChild<QQuickItem *>(u"messages"_s);
        QVERIFY(messages->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(messages->state(), AnnoncesContentsMessages::NO_INTERNET,
                                  AppFixture::Timeout);

        f.click(screen);
        QCOMPARE(messages->state(), AnnoncesContentsMessages::LOADING);
        QTRY_COMPARE_WITH_TIMEOUT(messages->state(), AnnoncesContentsMessages::NO_INTERNET,
                                  AppFixture::Timeout);
        QVERIFY(!AppFixture::annoncesList(screen)->isVisible());
    }

    void toastsAtTheEndAndOnAFailedPage_data()
    {
        QTest::addColumn<QStringList>("gatewayArguments");
        QTest::addColumn<QString>("rubric");
        QTest::addColumn<QString>("toast");
        // Citroën has 21 ads: the list ends on its first page.
        QTest::newRow("end of a brand's list")
            << QStringList() << MainMenuItems::ANNONCES_PAR_MARQUE << Messages::PLUS_D_ANNONCES;
        // 200 top ads: eight full pages, then an empty one.
        QTest::newRow("end of a feed")
            << QStringList() << MainMenuItems::TOP_OCASIONS << Messages::PLUS_D_ANNONCES;
        // The brands, the good deals and the first page are answered; the next page fails.
        QTest::newRow("a later page fails")
            << QStringList{u"--fail-after"_s, u"3"_s} << MainMenuItems::NOUVELLES_ANNONCES
            << Messages::ERREUR_CHARGEMENT_ANNONCES;
    }
    void toastsAtTheEndAndOnAFailedPage()
    {
        QFETCH(QStringList, gatewayArguments);
        QFETCH(QString, rubric);
        QFETCH(QString, toast);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(gatewayArguments), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        const AutoMarqueModel &brands = f.app().context().autoMarqueModel();
        QTRY_VERIFY_WITH_TIMEOUT(brands.hasEntries(), AppFixture::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(gateway.calls().size(), 2, AppFixture::Timeout);
        QTRY_VERIFY(f.isSettled());
        if (rubric == MainMenuItems::ANNONCES_PAR_MARQUE) {
            ScreenData data = ScreenData::list(u"Citroën"_s, rubric);
            data.selectedMarque = brands.entries()->at(3);
            f.app().context().navigatorManager().gotoView(ViewNames::AnnoncesView, data);
        } else {
            f.click(f.item(rubric == MainMenuItems::TOP_OCASIONS ? u"topO"_s : u"nouvelles"_s));
        }
        QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
        QQuickItem *screen = f.currentScreen();
        QTRY_VERIFY_WITH_TIMEOUT(AppFixture::rowCount(screen) > 0, AppFixture::Timeout);

        // Down to the end of the list, page after page, until a toast shows.
        QString shown;
        for (int page = 0; page < 10 && shown.isEmpty(); ++page) {
            const int rows = AppFixture::rowCount(screen);
            QMetaObject::invokeMethod(AppFixture::annoncesList(screen), "positionViewAtEnd");
            (void)QTest::qWaitFor(
                [&] {
                    shown = f.shownToast();
                    return !shown.isEmpty() || (AppFixture::rowCount(screen) > rows &&
                                                !AppFixture::holdsLoadingRow(screen));
                },
                AppFixture::Timeout);
        }
        QCOMPARE(shown, toast);
        QVERIFY(!AppFixture::holdsLoadingRow(screen));
    }

    /// Pictures of the list for a look, taken only when VELORA_SCREENSHOT_DIR names a folder.
    void screenshots_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::newRow("phone-dpi160") << u"phone-dpi160"_s;
        QTest::newRow("phone-dpi320") << u"phone-dpi320"_s;
        QTest::newRow("phone-1080") << u"phone-1080"_s;
    }
    void screenshots()
    {
        QFETCH(QString, profile);
        if (AppFixture::screenshotFolder().isEmpty())
            QSKIP("VELORA_SCREENSHOT_DIR is not set");
        const QString prefix = u"annonces-"_s + profile;
        // Slow enough for the loading row to be seen.
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--latency"_s, u"1500"_s}), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString(), u"--profile"_s, profile});
        QQuickItem *screen = f.openNouvelles();
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(screen), 25, AppFixture::Timeout);
        // The thumbnails come as slowly, six at a time.
        QTest::qWait(4500);
        QVERIFY(f.screenshot(prefix));

        QMetaObject::invokeMethod(AppFixture::annoncesList(screen), "positionViewAtEnd");
        QCOMPARE(AppFixture::rowCount(screen), 26);
        QMetaObject::invokeMethod(AppFixture::annoncesList(screen), "positionViewAtEnd");
        // The page and the pictures of the rows now in view are on their way.
        QTest::qWait(1000);
        QCOMPARE(AppFixture::rowCount(screen), 26);
        QVERIFY(f.screenshot(prefix + u"-loading"_s));
    }
};

QTEST_MAIN(TestAnnoncesList)
#include "tst_window.moc"
