/*
 * Runs the whole application through AppFixture, taps its buttons and presses the back key, then
 * checks the screen stack, the state of the buttons, the quit question and the exit requests. The
 * stack is the reference: the header and footer are compared with the view it names as active.
 * Since a press during a transition is ignored, a test waits for the fixture to be settled before
 * the next press, unless that very moment is what it tests. Other tests follow the run's analytics
 * events and the data folders of two apps living in one process.
 */
#include "analytics/AnalyticsFixture.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/ViewStack.h"
#include "core/services/StorageService.h"
#include "support/AppFixture.h"
#include "ui/MainContext.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

/// The navigation shell on the real QML: header, footer, main menu and back key.
class TestShell : public QObject
{
    Q_OBJECT

private:
    // Keeps the order of the buttons, so a comparison also fixes which index holds which answer.
    // The text is read by property name, as the buttons are handled as plain QQuickItem.
    static QStringList labels(const QList<QQuickItem *> &buttons)
    {
        QStringList texts;
        for (QQuickItem *button : buttons)
            texts.append(button->property("text").toString());
        return texts;
    }

    // Asks the QML stack itself rather than ViewStack, so that a test can check one against the
    // other.
    static bool inTransition(const AppFixture &f)
    {
        return f.item(u"navigator"_s)->property("busy").toBool();
    }
    /// A tap on a header, footer or menu button by its name, or the back key for "back".
    static void press(const AppFixture &f, const QString &what)
    {
        if (what == "back"_L1)
            f.pressBackKey();
        else
            f.click(f.item(what));
    }
    /// The header, footer and back key agree with the screen shown on top of the stack.
    static void verifyShellFollowsTheStack(AppFixture &f)
    {
        // Call this once the stack has settled, since the checks below do not wait. A failed check
        // returns from this helper only, and the calling test goes on with the failure recorded.
        const QString shown = f.app().context().navigatorManager().navigator().activeViewName();
        QVERIFY2(f.screenName().startsWith(shown), qPrintable(f.screenName()));
        const bool home = shown == ViewNames::HomeView;
        QCOMPARE(f.item(u"backBtn"_s)->isVisible(), !home);
        QCOMPARE(f.item(u"homeBtn"_s)->isVisible(), !home);
        // On home the back button is hidden but stays enabled, so its visibility alone tells the
        // two states apart.
        QVERIFY(f.item(u"backBtn"_s)->isEnabled());
        // A screen with no footer button of its own, such as HomeView or AnnoncesView, gives an
        // empty name, and then all four buttons must be enabled at full opacity. On AproposView,
        // aproposBtn must be disabled at 0.5 and the other three enabled at 1.0.
        const QString dimmed = shown == ViewNames::AnnonceSearchView    ? u"searchBtn"_s
                               : shown == ViewNames::MaSelectionView    ? u"favorisBtn"_s
                               : shown == ViewNames::RecentlyViewedView ? u"recentsBtn"_s
                               : shown == ViewNames::AproposView        ? u"aproposBtn"_s
                                                                        : QString();
        for (const QString &button :
             {u"searchBtn"_s, u"favorisBtn"_s, u"recentsBtn"_s, u"aproposBtn"_s}) {
            QCOMPARE(f.item(button)->isEnabled(), button != dimmed);
            QCOMPARE(f.item(button)->opacity(), button == dimmed ? 0.5 : 1.0);
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so the setting is made anew
    // for every run.
    void init() { AppFixture::failOnQmlWarnings(); }

    void backKeyOnHomeAsksBeforeLeaving()
    {
        AppFixture f;
        NavigatorManager &navigator = f.app().context().navigatorManager();
        f.pressBackKey();
        QTRY_COMPARE(labels(f.dialogButtons()), (QStringList{u"Oui"_s, u"Non"_s}));
        // The open question blocks back navigation until it is answered.
        QVERIFY(!navigator.canPopView());
        QVERIFY(
            f.window()->findChild<QQuickItem *>(u"textDisplay"_s)->property("text").toString() ==
            u"Voulez-vous quitter l'application ?"_s);

        // The key while the question is shown changes nothing.
        f.pressBackKey();
        // Nothing is expected to happen, so there is no condition to wait for: the pause gives an
        // unwanted effect the time to show.
        QTest::qWait(50);
        QCOMPARE(f.dialogButtons().size(), 2);

        QTest::qWait(300);
        // Index 1 is "Non", by the order checked above: the question goes, navigation is possible
        // again and no exit is requested.
        f.click(f.dialogButtons().at(1));
        QTRY_VERIFY(f.dialogButtons().isEmpty());
        QVERIFY(navigator.canPopView());
        QCOMPARE(f.exitRequests(), 0);

        f.pressBackKey();
        QTRY_COMPARE(f.dialogButtons().size(), 2);
        QTest::qWait(300); // the dialog's opening transition
        // Index 0 is "Oui", which must lead to exactly one exit request.
        f.click(f.dialogButtons().at(0));
        QTRY_COMPARE(f.exitRequests(), 1);
    }

    void homePageViewOncePerRun()
    {
        CollectReceiver receiver;
        const quint16 port = CollectReceiver::freePort();
        QVERIFY(receiver.listen(port));
        const QTemporaryDir device;
        {
            // The settings are written to the file in the device folder that the app is given
            // below, and this store is gone before the app starts, so the app finds the endpoint
            // on its first read.
            QSettingsStore settings(device.path() + u"/velora.ini"_s);
            settings.setValue(u"analytics/endpoint"_s,
                              CollectReceiver::endpointAt(port).toString());
            settings.setValue(u"analytics/measurementId"_s, u"G-TEST"_s);
        }
        // Each match adds 1, as the condition is a bool added to an int. An event counts when it
        // is a page_view and its location is the home page; the events of other screens are left
        // out.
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
        // Taken before the app exists, as the lower bound for the event's time. Milliseconds times
        // 1000 gives the microseconds the event uses.
        const qint64 startMicros = QDateTime::currentMSecsSinceEpoch() * 1000;
        AppFixture f({}, device.path());
        QTRY_COMPARE(homeViews(), 1);
        // Dated on the system clock when it happened, in the one session of this run.
        const QJsonObject home = receiver.events().constFirst();
        // JSON numbers are read as doubles. A present-day time in microseconds, about 1.7e15, is
        // below 2^53 (about 9.0e15), so it converts to an integer without loss.
        const qint64 time = qint64(home.value("timestamp_micros"_L1).toDouble());
        QVERIFY(time >= startMicros && time <= QDateTime::currentMSecsSinceEpoch() * 1000);
        const QJsonObject params = home.value("params"_L1).toObject();
        // The integer division drops the fraction of a second: 1,700,000,000,999,000 microseconds
        // give session 1,700,000,000. The session id must therefore be the second in which the
        // home view was dated.
        QCOMPARE(qint64(params.value("session_id"_L1).toDouble()), time / 1'000'000);
        QVERIFY(params.value("engagement_time_msec"_L1).toDouble() > 0);
        // Leaving home and coming back shows it a second time in the same run, which must not send
        // a second page view.
        f.click(f.item(u"aproposBtn"_s));
        QTRY_VERIFY(f.item(u"homeBtn"_s)->isVisible());
        QTRY_VERIFY(f.isSettled());
        f.click(f.item(u"homeBtn"_s));
        QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s));
        // Leaves time for a second event to reach the receiver, as it would come after the screen
        // is shown.
        QTest::qWait(300);
        QCOMPARE(homeViews(), 1);
    }

    void appsInOneProcessKeepTheirOwnFolders()
    {
        AppFixture first;
        AppFixture second;
        const StorageService &one = first.app().context().storage();
        const StorageService &two = second.app().context().storage();
        // The fixture's folder is made absolute first, because the two paths are compared as text.
        QCOMPARE(one.filePrivate(), QDir(first.dataDir()).absolutePath());
        QCOMPARE(two.filePrivate(), QDir(second.dataDir()).absolutePath());
        QVERIFY(one.filePrivate() != two.filePrivate());
        // Each one's settings file, with its own analytics client id, is in its own folder.
        const auto clientId = [](const AppFixture &f) {
            // The store is opened again on each call, so the retries below look at the settings
            // afresh. The id may be written some time after the start, hence the wait for it to be
            // non-empty.
            return QSettingsStore(f.dataDir() + u"/velora.ini"_s)
                .value(u"analytics/clientId"_s)
                .toString();
        };
        QTRY_VERIFY(!clientId(first).isEmpty());
        QTRY_VERIFY(!clientId(second).isEmpty());
        QVERIFY(clientId(first) != clientId(second));
    }

    void startsOnHomeWithHeaderButtonsHidden()
    {
        AppFixture f;
        // No wait is needed: the fixture is ready with the home screen shown.
        QVERIFY(f.screenName().startsWith(u"HomeView"_s));
        QVERIFY(!f.item(u"backBtn"_s)->isVisible());
        QVERIFY(!f.item(u"homeBtn"_s)->isVisible());
    }

    void menuPushesAScreenAndHomeReturns()
    {
        AppFixture f;
        f.click(f.item(u"nouvelles"_s));
        QTRY_VERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
        QCOMPARE(f.currentScreen()->property("title").toString(), u"LES NOUVELLES ANNONCES"_s);
        QTRY_VERIFY(f.item(u"backBtn"_s)->isVisible());
        QVERIFY(f.item(u"homeBtn"_s)->isVisible());
        // The new screen is on the stack before its transition ends, and a tap on the home button
        // before then would be ignored.
        QTRY_VERIFY(f.isSettled());

        f.click(f.item(u"homeBtn"_s));
        QTRY_VERIFY(f.screenName().startsWith(u"HomeView"_s));
        QTRY_VERIFY(!f.item(u"homeBtn"_s)->isVisible());
    }

    void twoQuickBackPressesPopOneScreen_data()
    {
        QTest::addColumn<bool>("headerButton");
        QTest::newRow("back key") << false;
        QTest::newRow("header back button") << true;
    }
    void twoQuickBackPressesPopOneScreen()
    {
        QFETCH(bool, headerButton);
        AppFixture f;
        ViewStack &stack = f.app().context().navigatorManager().navigator();
        // Two screens are opened over home, so that a second pop would show as depth 1 instead of
        // being stopped by the bottom of the stack.
        f.click(f.item(u"nouvelles"_s));
        QTRY_COMPARE(stack.depth(), 2);
        QTRY_VERIFY(f.isSettled());
        f.click(f.item(u"searchBtn"_s));
        QTRY_COMPARE(stack.depth(), 3);
        QTRY_VERIFY(f.isSettled());

        // Nothing waits between the two presses, so the second comes while the first pop is still
        // running. From depth 3, one pop leaves 2.
        for (int i = 0; i < 2; ++i) {
            if (headerButton)
                f.click(f.item(u"backBtn"_s));
            else
                f.pressBackKey();
        }
        QTRY_COMPARE(stack.depth(), 2);
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());
        // The depth is right as soon as the first pop is made; a late second pop would only show
        // after this pause.
        QTest::qWait(100);
        QCOMPARE(stack.depth(), 2);
        QVERIFY(f.screenName().startsWith(u"AnnoncesView"_s));
        QCOMPARE(f.exitRequests(), 0);
    }

    void inputDuringATransitionIsIgnored_data()
    {
        QTest::addColumn<QString>("before");   // pressed, then left to settle
        QTest::addColumn<QString>("starting"); // starts the transition
        QTest::addColumn<QString>("during");   // pressed while it runs
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("depth");
        QTest::newRow("footer button tapped twice")
            << QString() << u"searchBtn"_s << u"searchBtn"_s << ViewNames::AnnonceSearchView << 2;
        QTest::newRow("back key during a push")
            << QString() << u"nouvelles"_s << u"back"_s << ViewNames::AnnoncesView << 2;
        QTest::newRow("header back during a push")
            << QString() << u"nouvelles"_s << u"backBtn"_s << ViewNames::AnnoncesView << 2;
        QTest::newRow("header home during a push")
            << QString() << u"aproposBtn"_s << u"homeBtn"_s << ViewNames::AproposView << 2;
        // Traced: the search screen opens and settles at depth 2, the back key starts the pop, and
        // the tap on favoris during it is dropped, which leaves home at depth 1.
        QTest::newRow("footer tap during a pop")
            << u"searchBtn"_s << u"back"_s << u"favorisBtn"_s << ViewNames::HomeView << 1;
    }
    void inputDuringATransitionIsIgnored()
    {
        QFETCH(QString, before);
        QFETCH(QString, starting);
        QFETCH(QString, during);
        QFETCH(QString, shown);
        QFETCH(int, depth);
        AppFixture f;
        ViewStack &stack = f.app().context().navigatorManager().navigator();
        if (!before.isEmpty()) {
            press(f, before);
            QTRY_VERIFY(f.isSettled());
        }
        press(f, starting);
        // A finger's second tap, well inside the 200 ms of the transition.
        QTest::qWait(30);
        // Makes sure that the transition is still running. Without this check a slow machine could
        // let the second press land after it, and the row would test an ordinary press.
        QVERIFY(inTransition(f));
        press(f, during);
        QTRY_VERIFY(f.isSettled());
        QTest::qWait(100);
        QCOMPARE(stack.activeViewName(), shown);
        QCOMPARE(stack.depth(), depth);
        verifyShellFollowsTheStack(f);

        // The back key still works all the way home, and then asks before leaving.
        while (stack.depth() > 1) {
            // The depth is noted before the press so that each turn checks for exactly one pop. A
            // pop that never comes fails the comparison, which leaves the test, so the loop cannot
            // run on.
            const int deeper = stack.depth();
            f.pressBackKey();
            QTRY_COMPARE(stack.depth(), deeper - 1);
            QTRY_VERIFY(f.isSettled());
            verifyShellFollowsTheStack(f);
        }
        f.pressBackKey();
        QTRY_COMPARE(labels(f.dialogButtons()), (QStringList{u"Oui"_s, u"Non"_s}));
    }

    void inputAtTheFirstSettledMomentIsTaken_data()
    {
        QTest::addColumn<QString>("backToTheList");
        QTest::newRow("back key") << u"back"_s;
        QTest::newRow("header back button") << u"backBtn"_s;
    }
    void inputAtTheFirstSettledMomentIsTaken()
    {
        // Back to a list, home, a screen opened, the back key: each press comes on the first
        // turn of the event loop after the stack reports the change before it, the earliest
        // moment a finger's input counts. A press ignored there stops the walk.
        QFETCH(QString, backToTheList);
        AppFixture f;
        ViewStack &stack = f.app().context().navigatorManager().navigator();
        // Then the back key twice in a row, the second press right after its own pop.
        const QStringList round{u"aproposBtn"_s, backToTheList,  u"homeBtn"_s,   u"favorisBtn"_s,
                                u"back"_s,       u"nouvelles"_s, u"searchBtn"_s, u"back"_s,
                                u"back"_s,       u"nouvelles"_s};
        // The depth after each press of `round`, from the list at depth 2: apropos 3, back 2, home
        // 1, favoris 2, back 1, nouvelles 2, search 3, back 2, back 1, nouvelles 2. The round ends
        // on the list where it began, so it can be repeated.
        const QList<int> depths{3, 2, 1, 2, 1, 2, 3, 2, 1, 2};
        constexpr int Rounds = 2;
        QList<int> reached;
        connect(&stack, &ViewStack::changed, this, [&] {
            reached.append(stack.depth());
            // The count of reported changes picks the next press: after the first, (1 - 1) % 10 is
            // step 0, and after the eleventh, (11 - 1) % 10 is step 0 of the second round. At 21
            // entries, the opening press and two rounds of ten, no further press is queued.
            if (reached.size() < Rounds * round.size() + 1)
                QMetaObject::invokeMethod(
                    this, [&] { press(f, round.at((reached.size() - 1) % round.size())); },
                    Qt::QueuedConnection);
        });
        press(f, u"nouvelles"_s);
        // The leading 2 is for the opening press. The whole list is compared, so a change that is
        // missing, doubled or out of order fails as well.
        QList<int> expected{2};
        for (int i = 0; i < Rounds; ++i)
            expected += depths;
        // 200 ms a transition.
        QTRY_COMPARE_WITH_TIMEOUT(reached, expected, 30000);
        QTRY_VERIFY(f.isSettled());
        verifyShellFollowsTheStack(f);
        QCOMPARE(f.exitRequests(), 0);
    }

    void aPushAndAPopInOneTransitionReachTheShell()
    {
        AppFixture f;
        ViewStack &stack = f.app().context().navigatorManager().navigator();
        QSignalSpy changes(&stack, &ViewStack::changed);
        // The stack is driven directly, because a press during the transition would be ignored and
        // the pop would never be made.
        stack.push(ViewNames::AproposView, {});
        QTest::qWait(30);
        QVERIFY(inTransition(f));
        QVERIFY(stack.isChanging());
        stack.pop();
        QTRY_VERIFY(f.isSettled());
        QVERIFY(!inTransition(f));
        // The depth is back where it was; the change is still reported, once.
        QCOMPARE(stack.depth(), 1);
        // The depth goes from 1 to 2 and back to 1, so comparing depths before and after would see
        // no change. The header and footer rely on this report to match the stack again.
        QCOMPARE(changes.size(), 1);
        verifyShellFollowsTheStack(f);
    }

    void footerButtonOfTheShownScreenIsDimmed()
    {
        AppFixture f;
        QQuickItem *search = f.item(u"searchBtn"_s);
        QQuickItem *favoris = f.item(u"favorisBtn"_s);
        QVERIFY(search->isEnabled());
        QCOMPARE(search->opacity(), 1.0);

        f.click(favoris);
        QTRY_VERIFY(!favoris->isEnabled());
        // No second wait: the opacity must already be right once the button is disabled.
        QCOMPARE(favoris->opacity(), 0.5);
        QVERIFY(search->isEnabled());
        QCOMPARE(search->opacity(), 1.0);
        // The button is dimmed before the transition ends, so its state does not yet mean that the
        // next tap will be taken.
        QTRY_VERIFY(f.isSettled());

        f.click(search);
        QTRY_VERIFY(!search->isEnabled());
        // The dimming moves with the shown screen: favoris is enabled again as soon as search is
        // disabled.
        QVERIFY(favoris->isEnabled());
    }
};

QTEST_MAIN(TestShell)
#include "tst_window.moc"
