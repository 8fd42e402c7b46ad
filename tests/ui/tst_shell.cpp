/*
 * Checks how the app moves between screens and when it may be left. Each test builds its own
 * AppFixture, sends clicks or back keys and then reads the result from the view stack, the shown
 * screen's class name or the count of exit requests. Changes that follow an animation are polled,
 * while checks that something did not happen wait a fixed time first. The page view test also runs
 * a local receiver, whose address must be in the settings file before the app starts.
 */
#include "MainContext.h"
#include "analytics/AnalyticsFixture.h"
#include "device/SettingsStore.h"
#include "device/ViewStack.h"
#include "services/StorageService.h"
#include "support/AppFixture.h"
#include "views/NavigatorManager.h"

#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

// Keeps the statically linked QML module in the program; no other code here refers to it.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

/// The navigation shell on the real QML: header, footer, main menu and back key.
class TestShell : public QObject
{
    Q_OBJECT

private:
    static QString screenName(const AppFixture &f)
    {
        // QML types can get a generated ending, as in HomeView_QMLTYPE_12, so callers compare only
        // the start of this name.
        return QString::fromLatin1(f.currentScreen()->metaObject()->className());
    }

    // The buttons of the dialogs on the display, in bar order.
    static QList<QQuickItem *> dialogButtons(const AppFixture &f)
    {
        QList<QQuickItem *> buttons;
        // Only visible children with a `text` property count, which leaves out helper items in the
        // bar. An empty result therefore means that no dialog button is on display.
        for (QQuickItem *bar :
             f.window()->contentItem()->findChildren<QQuickItem *>(u"controlBarGroup"_s)) {
            for (QQuickItem *child : bar->childItems()) {
                if (child->property("text").isValid() && child->isVisible())
                    buttons.append(child);
            }
        }
        return buttons;
    }
    static QStringList labels(const QList<QQuickItem *> &buttons)
    {
        QStringList texts;
        for (QQuickItem *button : buttons)
            texts.append(button->property("text").toString());
        return texts;
    }

private Q_SLOTS:
    void init() { AppFixture::failOnQmlWarnings(); }

    // Answers the question both ways: "Non" (index 1) must leave the app running and free the back
    // key again, and "Oui" (index 0) must lead to exactly one exit request.
    void backKeyOnHomeAsksBeforeLeaving()
    {
        AppFixture f;
        NavigatorManager &navigator = f.app().context().navigatorManager();
        f.pressBackKey();
        QTRY_COMPARE(labels(dialogButtons(f)), (QStringList{u"Oui"_s, u"Non"_s}));
        QVERIFY(!navigator.canPopView);
        QVERIFY(
            f.window()->findChild<QQuickItem *>(u"textDisplay"_s)->property("text").toString() ==
            u"Voulez-vous quitter l'application ?"_s);

        // The key while the question is shown changes nothing.
        f.pressBackKey();
        QTest::qWait(50);
        // A second dialog opened by the extra key press would bring the count to 4.
        QCOMPARE(dialogButtons(f).size(), 2);

        QTest::qWait(300);
        f.click(dialogButtons(f).at(1));
        QTRY_VERIFY(dialogButtons(f).isEmpty());
        QVERIFY(navigator.canPopView);
        QCOMPARE(f.exitRequests(), 0);

        f.pressBackKey();
        QTRY_COMPARE(dialogButtons(f).size(), 2);
        QTest::qWait(300); // the dialog's opening transition
        f.click(dialogButtons(f).at(0));
        QTRY_COMPARE(f.exitRequests(), 1);
    }

    // The receiver listens and the settings are written before the app exists, since the first
    // page view belongs to start-up. Going away and returning to the home screen must not add
    // another.
    void homePageViewOncePerRun()
    {
        CollectReceiver receiver;
        const quint16 port = CollectReceiver::freePort();
        QVERIFY(receiver.listen(port));
        {
            // The inner scope closes this store before the app opens the same file.
            QSettingsStore settings(AppFixture::dataDir() + u"/velora.ini"_s);
            settings.setValue(u"analytics/endpoint"_s,
                              CollectReceiver::endpointAt(port).toString());
            settings.setValue(u"analytics/measurementId"_s, u"G-TEST"_s);
        }
        // Counts afresh over everything received so far. The && binds tighter than +=, so an event
        // adds 1 only if both its name and its page match.
        const auto homeViews = [&] {
            int count = 0;
            for (const QJsonObject &event : receiver.events()) {
                const QString page =
                    event.value("params"_L1).toObject().value("page_location"_L1).toString();
                count += event.value("name"_L1).toString() == "page_view"_L1 &&
                         page == "/LNX240::home"_L1;
            }
            return count;
        };
        AppFixture f;
        // Start-up resolved the storage folders before anything could store a file.
        QCOMPARE(StorageService::filePrivate(), AppFixture::dataDir());
        QTRY_COMPARE(homeViews(), 1);
        f.click(f.item(u"aproposBtn"_s));
        QTRY_VERIFY(f.item(u"homeBtn"_s)->isVisible());
        f.click(f.item(u"homeBtn"_s));
        QTRY_VERIFY(screenName(f).startsWith(u"HomeView"_s));
        // A second page view would arrive with some delay, so the count is taken after a pause.
        QTest::qWait(300);
        QCOMPARE(homeViews(), 1);
    }

    void startsOnHomeWithHeaderButtonsHidden()
    {
        AppFixture f;
        QVERIFY(screenName(f).startsWith(u"HomeView"_s));
        QVERIFY(!f.item(u"backBtn"_s)->isVisible());
        QVERIFY(!f.item(u"homeBtn"_s)->isVisible());
    }

    void menuPushesAScreenAndHomeReturns()
    {
        AppFixture f;
        f.click(f.item(u"nouvelles"_s));
        QTRY_VERIFY(screenName(f).startsWith(u"AnnoncesView"_s));
        QCOMPARE(f.currentScreen()->property("title").toString(), u"LES NOUVELLES ANNONCES"_s);
        QTRY_VERIFY(f.item(u"backBtn"_s)->isVisible());
        QVERIFY(f.item(u"homeBtn"_s)->isVisible());

        f.click(f.item(u"homeBtn"_s));
        QTRY_VERIFY(screenName(f).startsWith(u"HomeView"_s));
        QTRY_VERIFY(!f.item(u"homeBtn"_s)->isVisible());
    }

    // QTest calls the function ending in _data first, then runs the test once for each row, here
    // with the key and with the header button.
    void twoQuickBackPressesPopOneScreen_data()
    {
        QTest::addColumn<bool>("headerButton");
        QTest::newRow("back key") << false;
        QTest::newRow("header back button") << true;
    }
    // The stack grows from home to 3 screens. Two presses without a pause must take it to 2; if
    // both counted, it would end at 1, on the home screen.
    void twoQuickBackPressesPopOneScreen()
    {
        QFETCH(bool, headerButton);
        AppFixture f;
        ViewStack &stack = f.app().context().navigatorManager().navigator();
        f.click(f.item(u"nouvelles"_s));
        QTRY_COMPARE(stack.depth(), 2);
        f.click(f.item(u"searchBtn"_s));
        QTRY_COMPARE(stack.depth(), 3);
        // The push must be over before the first press, so that it is the second one that meets a
        // moving stack.
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());

        for (int i = 0; i < 2; ++i) {
            if (headerButton)
                f.click(f.item(u"backBtn"_s));
            else
                f.pressBackKey();
        }
        QTRY_COMPARE(stack.depth(), 2);
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());
        // Leaves time for a delayed second pop before the depth is compared again.
        QTest::qWait(100);
        QCOMPARE(stack.depth(), 2);
        QVERIFY(screenName(f).startsWith(u"AnnoncesView"_s));
        QCOMPARE(f.exitRequests(), 0);
    }

    // The dimmed button follows the shown screen: opening the search must also enable the
    // favourites button again.
    void footerButtonOfTheShownScreenIsDimmed()
    {
        AppFixture f;
        QQuickItem *search = f.item(u"searchBtn"_s);
        QQuickItem *favoris = f.item(u"favorisBtn"_s);
        QVERIFY(search->isEnabled());
        QCOMPARE(search->opacity(), 1.0);

        f.click(favoris);
        QTRY_VERIFY(!favoris->isEnabled());
        QCOMPARE(favoris->opacity(), 0.5);
        QVERIFY(search->isEnabled());
        QCOMPARE(search->opacity(), 1.0);

        f.click(search);
        QTRY_VERIFY(!search->isEnabled());
        QVERIFY(favoris->isEnabled());
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
