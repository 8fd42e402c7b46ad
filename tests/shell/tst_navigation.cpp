/*
 * Tests signals, the command map, the mediator map and the navigator, with a MemoryViewStack in
 * place of real screens. A navigation request alters the stack and sends its signals before it
 * returns, but the navigator stays in its changing state until a later turn of the event loop and
 * drops requests made meanwhile. Tests that navigate repeatedly therefore wait for isChanging() to
 * turn false between steps, except where the dropping itself is tested.
 */
#include "core/controllers/MainMenuItems.h"
#include "core/controllers/commands/MainMenuChangeCommand.h"
#include "core/controllers/signals/Signals.h"
#include "core/framework/CommandMap.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "support/MemoryViewStack.h"
#include "ui/mediation/MediatorMap.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writes the id it was built with into a list owned by the test, so the list shows which instance
// ran, not just how often.
class CountingCommand final : public Command
{
public:
    explicit CountingCommand(QList<int> &runs, int id) : m_runs(runs), m_id(id) {}
    void execute() override { m_runs.append(m_id); }

private:
    QList<int> &m_runs;
    int m_id;
};

// Logs its destruction as well as the two hooks, so a test can see that onRemove() comes before
// the mediator is deleted.
class RecordingMediator final : public Mediator
{
public:
    explicit RecordingMediator(QStringList &log) : m_log(log) {}
    ~RecordingMediator() override { m_log.append(u"destroyed"_s); }
    void onRegister() override { m_log.append(u"register"_s); }
    void onRemove() override { m_log.append(u"remove"_s); }

private:
    QStringList &m_log;
};

/// A navigator over a memory stack, with the back and changing signals counted.
struct Navigation
{
    // The navigator and the spies are built from s and stack, which must stay above them. Tests
    // unpack the five members by position, so a member added or moved here means changing those
    // bindings too.
    AppSignals s;
    MemoryViewStack stack;
    NavigatorManager navigator{stack, s};
    QSignalSpy backCalled{&s.navigationBackCalledSignal, &Signal::dispatched};
    QSignalSpy changing{&s.viewChangingSignal, &Signal::dispatched};
};

class SomeView : public QObject
{
    Q_OBJECT
};

// Has no mapping of its own; it shows that one made for SomeView also serves classes derived from
// it.
class DerivedView : public SomeView
{
    Q_OBJECT
};

} // namespace

/// The app framework's signals, commands and mediator map; NavigatorManager's rules.
class TestNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalsRunInOrderAndOnceListenersGoFirst()
    {
        Signal signal;
        QStringList calls;
        QObject context;
        signal.listen(&context, [&] { calls.append(u"a"_s); });
        signal.listenOnce(&context, [&] {
            calls.append(u"once"_s);
            signal.dispatch(); // already removed: does not run again
        });
        signal.listen(&context, [&] { calls.append(u"b"_s); });
        signal.dispatch();
        // The outer dispatch runs a, then once, whose nested dispatch runs a and b; the outer one
        // then resumes with its own b. Were the once listener removed only after its call, the
        // nested dispatch would enter it again without end.
        QCOMPARE(calls, (QStringList{u"a"_s, u"once"_s, u"a"_s, u"b"_s, u"b"_s}));
        calls.clear();
        signal.dispatch();
        QCOMPARE(calls, (QStringList{u"a"_s, u"b"_s}));
    }

    void listenersGoWithTheirContext()
    {
        Signal signal;
        int calls = 0;
        auto context = std::make_unique<QObject>();
        signal.listen(context.get(), [&] { ++calls; });
        // Destroying the context is all it takes to drop the listener; there is no call to remove
        // it.
        context.reset();
        signal.dispatch();
        QCOMPARE(calls, 0);
    }

    void aFreshCommandPerDispatch()
    {
        CommandMap map;
        AutoMarqueStartUpSignal signal;
        QList<int> runs;
        int built = 0;
        // The factory runs at each dispatch, so built gives ids 1 and 2. A command built once and
        // kept would log {1, 1}.
        map.map(&signal, [&] { return std::make_unique<CountingCommand>(runs, ++built); });
        signal.dispatch();
        signal.dispatch();
        QCOMPARE(runs, (QList<int>{1, 2}));
    }

    void mainMenuChange_data()
    {
        QTest::addColumn<QString>("selectedMenu");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("new ads") << MainMenuItems::NOUVELLES_ANNONCES << ViewNames::AnnoncesView
                                 << u"LES NOUVELLES ANNONCES"_s;
        QTest::newRow("top ads") << MainMenuItems::TOP_OCASIONS << ViewNames::AnnoncesView
                                 << u"TOP OCCASIONS"_s;
        QTest::newRow("search") << MainMenuItems::SEARCH << ViewNames::AnnonceSearchView
                                << QString();
        // A known name that the command does not act on, treated like the unknown one below: the
        // stack stays on the home view and no title is set.
        QTest::newRow("brand list is no menu item")
            << MainMenuItems::ANNONCES_PAR_MARQUE << ViewNames::HomeView << QString();
        QTest::newRow("unknown") << u"AUTRE"_s << ViewNames::HomeView << QString();
    }
    void mainMenuChange()
    {
        QFETCH(QString, selectedMenu);
        AppSignals s;
        MemoryViewStack stack;
        NavigatorManager navigator(stack, s);
        CommandMap map;
        // The dispatched text reaches the factory, which hands it to the command at construction,
        // as execute() takes no arguments.
        map.map(&s.mainMenuChangeSignal, [&](const QString &text) {
            return std::make_unique<MainMenuChangeCommand>(navigator, text);
        });
        s.mainMenuChangeSignal.dispatch(selectedMenu);
        // QTEST reads the expected value from the row's column of that name, which is why screen
        // and title are not fetched above.
        QTEST(stack.activeViewName(), "screen");
        QTEST(stack.lastData.title, "title");
        // Only a pushed screen has data to check: depth 1 means the menu text led nowhere. Search
        // is left out of this check.
        if (stack.depth() > 1 && selectedMenu != MainMenuItems::SEARCH)
            QCOMPARE(stack.lastData.itemTitle, selectedMenu);
    }

    void gotoViewOrder()
    {
        AppSignals s;
        MemoryViewStack stack;
        NavigatorManager navigator(stack, s);
        // Set to a name so that the empty text in the first changing step proves gotoView clears
        // it before that signal goes out.
        navigator.lastActiveViewName = u"AnnonceDetailsView"_s;
        QObject owner;
        // In goBackRules an overlay like this one stops a pop. Here canPopView() has to be true by
        // the time the changed signal is sent.
        navigator.openOverlay(&owner, Overlay::OnBack::Wait);
        QStringList steps;
        // Depth is still 1 in this step and 2 in the changed step, so listeners here run while the
        // old screen is on top.
        s.viewChangingSignal.listen(this, [&] {
            steps.append(u"changing:%1:%2"_s.arg(stack.depth()).arg(navigator.lastActiveViewName));
        });
        s.viewChangedSignal.listen(this, [&] {
            steps.append(u"changed:%1:%2"_s.arg(stack.depth()).arg(navigator.canPopView()));
        });
        navigator.gotoView(ViewNames::AnnoncesView);
        QTRY_VERIFY(!navigator.isChanging());
        navigator.gotoView(ViewNames::AnnoncesView); // a second screen of the same class
        // No event loop runs between the second gotoView and this comparison, so its changed
        // signal must have been sent before the call returned.
        QCOMPARE(steps, (QStringList{u"changing:1:"_s, u"changed:2:1"_s, u"changing:2:"_s,
                                     u"changed:3:1"_s}));
    }

    void goBackRules()
    {
        Navigation n;
        auto &[s, stack, navigator, backCalled, changing] = n;
        navigator.gotoView(ViewNames::AnnoncesView);
        QTRY_VERIFY(!navigator.isChanging());
        navigator.gotoView(ViewNames::AnnonceDetailsView);
        QTRY_VERIFY(!navigator.isChanging());

        navigator.goBack();
        QCOMPARE(stack.activeViewName(), ViewNames::AnnoncesView);
        QCOMPARE(navigator.lastActiveViewName, ViewNames::AnnonceDetailsView);
        QCOMPARE(backCalled.count(), 1);
        // Still the two gotoView calls: going back sends the back signal but not the changing one.
        QCOMPARE(changing.count(), 2);
        // Going back is a change too; without this wait the next goBack would be ignored and its
        // signal not counted.
        QTRY_VERIFY(!navigator.isChanging());

        // A screen holding a question: nothing is popped, the signal still goes out.
        QObject owner;
        navigator.openOverlay(&owner, Overlay::OnBack::Wait);
        navigator.goBack();
        QCOMPARE(stack.activeViewName(), ViewNames::AnnoncesView);
        QCOMPARE(navigator.lastActiveViewName, ViewNames::AnnonceDetailsView);
        QCOMPARE(backCalled.count(), 2);

        // Home goes whatever is open, and closes it.
        navigator.goHome();
        QCOMPARE(stack.names(), QStringList{ViewNames::HomeView});
        // True with the home view alone on the stack, so this speaks of the overlay being gone,
        // not of a screen left to pop.
        QVERIFY(navigator.canPopView());
        QVERIFY(navigator.lastActiveViewName.isEmpty());
        QCOMPARE(changing.count(), 3);
    }

    void requestsWhileTheStackChangesAreIgnored()
    {
        Navigation n;
        auto &[s, stack, navigator, backCalled, changing] = n;
        QSignalSpy changed(&stack, &ViewStack::changed);
        navigator.gotoView(ViewNames::AnnoncesView);
        QVERIFY(navigator.isChanging());
        // These three calls follow with no turn of the event loop between them, so all fall within
        // the first change. They must leave the stack and both signal counts alone, and are not
        // replayed later.
        navigator.gotoView(ViewNames::AproposView);
        navigator.goBack();
        navigator.goHome();
        QCOMPARE(stack.names(), (QStringList{ViewNames::HomeView, ViewNames::AnnoncesView}));
        QCOMPARE(changing.count(), 1);
        QCOMPARE(backCalled.count(), 0);

        QTRY_VERIFY(!navigator.isChanging());
        QCOMPARE(changed.count(), 1);
        navigator.goBack();
        QCOMPARE(stack.names(), QStringList{ViewNames::HomeView});
        QCOMPARE(backCalled.count(), 1);
        // The names are right as soon as goBack() returns, but the stack's own changed signal is
        // polled for, since it may come on a later turn.
        QTRY_COMPARE(changed.count(), 2);
    }

    void mediatorLivesWithItsView()
    {
        MediatorMap map;
        QStringList log;
        map.map<SomeView>([&](SomeView *) { return std::make_unique<RecordingMediator>(log); });
        DerivedView view;
        QObject unmapped;
        map.viewAdded(&unmapped);
        QVERIFY(!map.mediatorOf(&unmapped));
        map.viewAdded(&view);
        // Adding the same view twice keeps the one mediator: the log below holds a single
        // register.
        map.viewAdded(&view);
        QVERIFY(map.mediatorOf(&view));
        map.viewRemoved(&view);
        QVERIFY(!map.mediatorOf(&view));
        // Compared while the map is still alive, so it was viewRemoved() that deleted the
        // mediator, not the map's own end.
        QCOMPARE(log, (QStringList{u"register"_s, u"remove"_s, u"destroyed"_s}));
    }
};

// Runs on a QCoreApplication: the views here are plain QObjects, and the tests need an event loop
// but no display.
QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
