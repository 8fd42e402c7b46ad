#include "analytics/AnalyticsFixture.h"
#include "annonces/GatewayRelay.h"
#include "controllers/MainMenuItems.h"
#include "controllers/signals/Signals.h"
#include "device/ScreenMetrics.h"
#include "models/AnnonceSearchModel.h"
#include "models/AnnoncesParMarqueModel.h"
#include "models/NewAnnoncesModel.h"
#include "models/TopOccasionModel.h"
#include "services/AnnonceSearchService.h"
#include "services/AnnoncesParMarqueService.h"
#include "services/AnnoncesService.h"
#include "services/VeloraTracker.h"
#include "support/FeedsFixture.h"
#include "support/GatewayProcess.h"
#include "support/MemoryViewStack.h"
#include "utils/AnnonceUtils.h"
#include "views/AnnoncesView.h"
#include "views/NavigatorManager.h"
#include "views/ViewNames.h"
#include "views/components/AnnoncesContentsMessages.h"
#include "views/components/Messages.h"
#include "views/components/Toaster.h"
#include "views/mediators/AnnoncesViewMediator.h"

#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 10000;

// Facts of the demo gateway's catalogue: pages of 25; the top feed holds 200 ads; Renault
// (brand 1) has 33 ads, Volkswagen (5) 30, Opel (15) 9.
constexpr int Renault = 1;
constexpr int Volkswagen = 5;
constexpr int Opel = 15;

/// The screen's world without a window: real models, signals, feeds talking to a demo
/// gateway over loopback HTTP, the navigator on an in-memory stack, the tracker posting
/// to a loopback collector and the toaster. A dpi240 phone: requests carry the font size 16.
/// The gateway and the analytics collector listen before the feeds take their addresses.
struct Servers
{
    Servers(const QStringList &gatewayArguments)
        : started(gateway.start(gatewayArguments) && analytics.start())
    {
    }

    GatewayProcess gateway;
    GatewayRelay relay;
    AnalyticsRig analytics;
    const bool started;
};

struct Rig : Servers, FeedsFixture
{
    enum class Route
    {
        Direct,
        Relay
    };

    explicit Rig(const QStringList &gatewayArguments = {}, Route route = Route::Direct)
        : Servers(gatewayArguments),
          FeedsFixture(route == Route::Relay ? relay.gatewayUrl() : gateway.gatewayUrl())
    {
        AnnoncesView::resetAnnonceIdToRemove();
        AnnoncesView::currentAnnoncesRubrique.clear();
    }

    AnnoncesViewMediator::Dependencies dependencies()
    {
        return {appSignals,
                newAnnonces,
                topOccasion,
                annoncesParMarque,
                annonceSearch,
                annoncesService,
                annoncesParMarqueService,
                annonceSearchService,
                navigator,
                tracker,
                toaster};
    }

    /// The page views and events reported so far, one text each.
    QStringList tracked() const { return analytics.receiver.reports(); }

    /// The toast on the display, then those waiting.
    QStringList toasts() const
    {
        return toaster.isShowing() ? QStringList{toaster.text()} + toaster.pending()
                                   : QStringList{};
    }

    MemoryViewStack stack;
    NavigatorManager navigator{stack, appSignals};
    VeloraTracker tracker{analytics.client, u"AND 6.4.2"_s, 240};
    QQmlEngine engine;
    Toaster toaster{engine, utils};
};

/// One ads list screen: the view and its mediator, registered as the mediator map does.
struct ListScreen
{
    ListScreen(Rig &rig, const ScreenData &data) : rig(rig)
    {
        view.setScreenData(data);
        show();
    }

    /// The screen comes on the display (again): a new mediator registers.
    void show()
    {
        mediator = std::make_unique<AnnoncesViewMediator>(&view, rig.dependencies());
        mediator->onRegister();
    }
    /// The screen leaves the display, covered or popped: its mediator goes.
    void hide() { mediator.reset(); }

    qsizetype rows() const { return view.shownList() ? view.shownList()->size() : -1; }
    /// Scrolls until the last row is in view, the first one out of it.
    void scrollToEnd() { view.listScrolled(1, int(rows()) - 1); }
    bool hasLoadingRow() const
    {
        for (const AnnoncePtr &annonce : view.shownList()->records()) {
            if (annonce->isLoadingRow())
                return true;
        }
        return false;
    }

    Rig &rig;
    AnnoncesView view;
    std::unique_ptr<AnnoncesViewMediator> mediator;
};

MarquePtr marque(int id)
{
    auto record = std::make_shared<Marque>();
    record->id = id;
    record->name = u"Marque %1"_s.arg(id);
    return record;
}

SearchQuery queryOf(int marqueId)
{
    SearchQuery query;
    query.marque = *marque(marqueId);
    return query;
}

ScreenData nouvelles()
{
    return ScreenData::list(u"LES NOUVELLES ANNONCES"_s, MainMenuItems::NOUVELLES_ANNONCES);
}

ScreenData top()
{
    return ScreenData::list(u"TOP OCCASIONS"_s, MainMenuItems::TOP_OCASIONS);
}

ScreenData parMarque(const MarquePtr &selected)
{
    ScreenData data = ScreenData::list(u"Les annonces de la marque "_s + selected->name,
                                       MainMenuItems::ANNONCES_PAR_MARQUE);
    data.selectedMarque = selected;
    return data;
}

ScreenData search(const SearchQuery &query)
{
    ScreenData data = ScreenData::list(u"Resultas de votre recherche"_s, MainMenuItems::SEARCH);
    data.query = query;
    return data;
}

} // namespace

/// The ads list screen and its mediator without a window, against the demo gateway.
class TestAnnoncesView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstPage_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("more");
        QTest::addColumn<QString>("pageView");
        QTest::newRow("new ads, a full page") << nouvelles() << u"Nouvelles.getNewAnnonces [16]"_s
                                              << 25 << true << u"/AND240::nouvelles_annonces"_s;
        QTest::newRow("top ads") << top() << u"Top.getTopAnnonces [16]"_s << 25 << true
                                 << u"/AND240::top_occasions"_s;
        QTest::newRow("a brand, one short page")
            << parMarque(marque(Opel)) << u"Marques.getAnnoncesByMarqueId [15,16]"_s << 9 << false
            << u"/AND240::annonces_par_marque"_s;
        QTest::newRow("search, one short page")
            << search(queryOf(Opel)) << u"Search.submitSearch [{\"marque\":15},16]"_s << 9 << false
            << QString();
    }
    void firstPage()
    {
        QFETCH(ScreenData, data);
        QFETCH(QString, call);
        QFETCH(int, rows);
        QFETCH(bool, more);
        QFETCH(QString, pageView);
        Rig rig;
        QVERIFY(rig.started);
        ListScreen screen(rig, data);
        QCOMPARE(screen.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!screen.view.isListShown());
        QVERIFY(screen.mediator->isWaiting());

        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), rows, Timeout);
        QCOMPARE(rig.gateway.calls(), QStringList{call});
        QCOMPARE(screen.view.messagesState(), QString());
        QCOMPARE(screen.view.isThereMoreAnnoncesToLoad(), more);
        QVERIFY(screen.view.isScrollTriggerArmed());
        QVERIFY(!screen.mediator->isWaiting());
        if (pageView.isEmpty()) {
            QTest::qWait(200);
            QCOMPARE(rig.tracked(), QStringList());
        } else {
            QTRY_COMPARE(rig.tracked(), QStringList{pageView});
        }
    }

    void laterPage_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("more");
        QTest::newRow("new ads, a full later page") << nouvelles() << 50 << true;
        QTest::newRow("brand, a later page of 8") << parMarque(marque(Renault)) << 33 << false;
        QTest::newRow("brand, a later page of 5") << parMarque(marque(Volkswagen)) << 30 << false;
        QTest::newRow("search, a later page of 8") << search(queryOf(Renault)) << 33 << false;
    }
    void laterPage()
    {
        QFETCH(ScreenData, data);
        QFETCH(int, rows);
        QFETCH(bool, more);
        Rig rig;
        QVERIFY(rig.started);
        ListScreen screen(rig, data);
        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, Timeout);
        const std::shared_ptr<AnnonceList> list = screen.view.shownList();
        const int cursor = list->last()->id;
        QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(list.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);

        screen.scrollToEnd();
        QCOMPARE(screen.rows(), 26);
        QVERIFY(list->last()->isLoadingRow());
        QCOMPARE(AnnoncesView::annonceIdToRemove, 25);
        QVERIFY(!screen.view.isScrollTriggerArmed());
        // Neither the trigger nor the mediator asks twice for one page.
        screen.scrollToEnd();
        Q_EMIT screen.view.annoncesEvent(AnnoncesEvent{AnnoncesEvent::LOAD_NEXT});
        QCOMPARE(screen.rows(), 26);

        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), rows, Timeout);
        QCOMPARE(rig.gateway.calls().size(), 2);
        QVERIFY(rig.gateway.calls().last().endsWith(u",%1]"_s.arg(cursor)));
        QVERIFY(!screen.hasLoadingRow());
        // The model's own list object, changed row by row: the view keeps its place.
        QCOMPARE(screen.view.shownList(), list);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 25);
        QCOMPARE(removed.first().at(2).toInt(), 25);
        QCOMPARE(AnnoncesView::annonceIdToRemove, -1);
        QCOMPARE(screen.view.isThereMoreAnnoncesToLoad(), more);
        QVERIFY(screen.view.isScrollTriggerArmed());
        QCOMPARE(rig.toasts(), QStringList());
    }

    void endOfListReached()
    {
        Rig rig;
        QVERIFY(rig.started);
        ListScreen screen(rig, parMarque(marque(Opel)));
        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 9, Timeout);

        // Rows that all fit on the screen: the first one is still in view.
        screen.view.listScrolled(0, 8);
        QVERIFY(screen.view.isScrollTriggerArmed());
        QCOMPARE(rig.toasts(), QStringList());
        // No row object at the top of the viewport.
        screen.view.listScrolled(-1, 8);
        QVERIFY(screen.view.isScrollTriggerArmed());

        screen.scrollToEnd();
        screen.scrollToEnd();
        QCOMPARE(rig.toasts(), QStringList{Messages::PLUS_D_ANNONCES});
        QCOMPARE(screen.rows(), 9);
        QTest::qWait(200);
        QCOMPARE(rig.gateway.calls().size(), 1);
    }

    void emptyLaterPage()
    {
        Rig rig;
        QVERIFY(rig.started);
        ListScreen screen(rig, top());
        for (int rows = 25; rows <= 200; rows += 25) {
            QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), rows, Timeout);
            QVERIFY(screen.view.isThereMoreAnnoncesToLoad());
            screen.scrollToEnd();
        }
        QCOMPARE(screen.rows(), 201);
        QTRY_COMPARE_WITH_TIMEOUT(rig.toasts(), QStringList{Messages::PLUS_D_ANNONCES}, Timeout);
        QCOMPARE(screen.rows(), 200);
        QVERIFY(!screen.hasLoadingRow());
        QCOMPARE(AnnoncesView::annonceIdToRemove, -1);
        QVERIFY(!screen.view.isScrollTriggerArmed());
        QCOMPARE(rig.gateway.calls().size(), 9);
    }

    void failedLaterPage()
    {
        Rig rig({u"--fail-after"_s, u"1"_s});
        QVERIFY(rig.started);
        auto screen = std::make_unique<ListScreen>(rig, nouvelles());
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows(), 25, Timeout);
        screen->scrollToEnd();
        QTRY_COMPARE_WITH_TIMEOUT(rig.toasts(), QStringList{Messages::ERREUR_CHARGEMENT_ANNONCES},
                                  Timeout);
        QCOMPARE(screen->rows(), 25);
        QVERIFY(!screen->hasLoadingRow());
        QCOMPARE(screen->view.messagesState(), QString());
        QCOMPARE(AnnoncesView::annonceIdToRemove, -1);
        // No further page on this screen.
        screen->scrollToEnd();
        QTest::qWait(200);
        QCOMPARE(rig.gateway.calls().size(), 2);

        // Leaving and showing the list again pages again.
        screen = std::make_unique<ListScreen>(rig, nouvelles());
        QCOMPARE(screen->rows(), 25);
        QVERIFY(screen->view.isScrollTriggerArmed());
        screen->scrollToEnd();
        QTRY_COMPARE_WITH_TIMEOUT(rig.gateway.calls().size(), 3, Timeout);
    }

    void failedFirstPageAndRetry_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<QString>("call");
        QTest::newRow("new ads") << nouvelles() << u"Nouvelles.getNewAnnonces [16]"_s;
        QTest::newRow("brand") << parMarque(marque(Renault))
                               << u"Marques.getAnnoncesByMarqueId [1,16]"_s;
        QTest::newRow("search") << search(queryOf(Renault))
                                << u"Search.submitSearch [{\"marque\":1},16]"_s;
    }
    void failedFirstPageAndRetry()
    {
        QFETCH(ScreenData, data);
        QFETCH(QString, call);
        // Nothing answers on the endpoint until the relay opens.
        Rig rig({}, Rig::Route::Relay);
        QVERIFY(rig.started);
        ListScreen screen(rig, data);
        QTRY_COMPARE_WITH_TIMEOUT(screen.view.messagesState(),
                                  AnnoncesContentsMessages::NO_INTERNET, Timeout);
        QVERIFY(screen.view.isRetryArmed());
        QVERIFY(!screen.view.isListShown());
        QCOMPARE(rig.toasts(), QStringList());

        QVERIFY(rig.relay.open(rig.gateway.url()));
        QSignalSpy events(&screen.view, &AnnoncesView::annoncesEvent);
        screen.view.tapped();
        QCOMPARE(screen.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!screen.view.isRetryArmed());
        screen.view.tapped();
        QCOMPARE(events.count(), 1);
        QCOMPARE(events.first().first().value<AnnoncesEvent>().type, AnnoncesEvent::RETRY);

        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, Timeout);
        QCOMPARE(rig.gateway.calls(), QStringList{call});
        QCOMPARE(screen.view.messagesState(), QString());
    }

    void emptyFirstPage()
    {
        Rig rig;
        QVERIFY(rig.started);
        SearchQuery query = queryOf(Opel);
        query.budget = Budget{1, 2, {}};
        ListScreen screen(rig, search(query));
        QTRY_COMPARE_WITH_TIMEOUT(screen.view.messagesState(),
                                  AnnoncesContentsMessages::NO_ANNONCES, Timeout);
        QVERIFY(!screen.view.isListShown());
        QVERIFY(!screen.view.isRetryArmed());
        QSignalSpy events(&screen.view, &AnnoncesView::annoncesEvent);
        screen.view.tapped();
        QCOMPARE(events.count(), 0);
        QCOMPARE(rig.gateway.calls().size(), 1);
    }

    void choosingARow()
    {
        Rig rig;
        QVERIFY(rig.started);
        ListScreen screen(rig, nouvelles());
        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, Timeout);
        QTRY_COMPARE(rig.tracked().size(), 1);
        screen.scrollToEnd();

        // The loading row is no ad: it opens nothing and reports nothing.
        screen.view.selectRow(25);
        QCOMPARE(rig.stack.depth(), 1);

        const AnnoncePtr chosen = screen.view.shownList()->at(3);
        screen.view.selectRow(3);
        QCOMPARE(screen.view.selectedIndex(), 3);
        QCOMPARE(rig.stack.names().last(), ViewNames::AnnonceDetailsView);
        QCOMPARE(rig.stack.lastData.annonce, chosen);
        QTRY_COMPARE(rig.tracked().size(), 2);
        QCOMPARE(rig.tracked().last(),
                 u"nouvelles_annonces selection-annonce annonce_id %1"_s.arg(chosen->id));
    }

    void pageArrivesWhileTheScreenIsGone_data()
    {
        QTest::addColumn<bool>("backBeforeTheAnswer");
        QTest::newRow("back after the answer") << false;
        QTest::newRow("back before the answer") << true;
    }
    void pageArrivesWhileTheScreenIsGone()
    {
        QFETCH(bool, backBeforeTheAnswer);
        Rig rig({u"--latency"_s, u"300"_s});
        QVERIFY(rig.started);
        ListScreen screen(rig, nouvelles());
        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, Timeout);
        screen.scrollToEnd();
        screen.view.selectRow(0);
        screen.hide();
        if (!backBeforeTheAnswer)
            QTRY_COMPARE_WITH_TIMEOUT(rig.newAnnonces.entries()->size(), 51, Timeout);
        QTRY_VERIFY(!rig.navigator.isChanging());
        rig.navigator.goBack();
        screen.show();
        QVERIFY(screen.mediator->isWaiting() == backBeforeTheAnswer);

        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 50, Timeout);
        QVERIFY(!screen.hasLoadingRow());
        QVERIFY(screen.view.isThereMoreAnnoncesToLoad());
        QCOMPARE(rig.gateway.calls().size(), 2);
    }

    void aLoadingRowLeftByAnotherRubricGoes()
    {
        // New ads ask for page 2; the user leaves for the top ads before it arrives, which
        // forgets the waiting loading row. Showing the new ads again must not keep it.
        Rig rig({u"--latency"_s, u"300"_s});
        QVERIFY(rig.started);
        auto screen = std::make_unique<ListScreen>(rig, nouvelles());
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows(), 25, Timeout);
        screen->scrollToEnd();
        screen = std::make_unique<ListScreen>(rig, top());
        QCOMPARE(AnnoncesView::annonceIdToRemove, -1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.newAnnonces.entries()->size(), 51, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows(), 25, Timeout);

        screen = std::make_unique<ListScreen>(rig, nouvelles());
        QCOMPARE(screen->rows(), 50);
        QVERIFY(!screen->hasLoadingRow());
        QVERIFY(screen->view.isThereMoreAnnoncesToLoad());
    }

    void anotherFeedsCompletionIsIgnored_data()
    {
        QTest::addColumn<bool>("brandWaits");
        QTest::newRow("new ads wait, a brand answers") << false;
        QTest::newRow("brand B waits over brand A's list, new ads answer") << true;
    }
    void anotherFeedsCompletionIsIgnored()
    {
        QFETCH(bool, brandWaits);
        // The screen's own feed answers slowly; another feed, on another gateway, quickly.
        Rig rig({u"--latency"_s, u"1500"_s});
        GatewayProcess fast;
        QVERIFY(rig.started && fast.start());
        const GatewayCalls fastCalls{&rig.network, fast.gatewayUrl()};
        AnnoncesService otherAnnonces(fastCalls, rig.newAnnonces, rig.topOccasion, rig.utils,
                                      rig.appSignals);
        AnnoncesParMarqueService otherMarques(fastCalls, rig.annoncesParMarque, rig.utils,
                                              rig.appSignals);
        if (brandWaits) {
            otherMarques.load(marque(Renault));
            QTRY_VERIFY_WITH_TIMEOUT(rig.annoncesParMarque.hasEntries(), Timeout);
        }

        ListScreen screen(rig, brandWaits ? parMarque(marque(Opel)) : nouvelles());
        QSignalSpy completions(&rig.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        if (brandWaits)
            otherAnnonces.loadNewAnnonces();
        else
            otherMarques.load(marque(Renault));
        QTRY_COMPARE_WITH_TIMEOUT(completions.count(), 1, Timeout);
        QCOMPARE(screen.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!screen.view.isListShown());
        QVERIFY(screen.mediator->isWaiting());

        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), brandWaits ? 9 : 25, Timeout);
        QCOMPARE(screen.view.messagesState(), QString());
    }

    void shownAgainAfterTheDetails_data()
    {
        QTest::addColumn<ScreenData>("first");
        QTest::addColumn<ScreenData>("next");
        QTest::newRow("brand A, then brand B")
            << parMarque(marque(Opel)) << parMarque(marque(Renault));
        QTest::newRow("a search, then a new search")
            << search(queryOf(Opel)) << search(queryOf(Renault));
    }
    void shownAgainAfterTheDetails()
    {
        QFETCH(ScreenData, first);
        QFETCH(ScreenData, next);
        Rig rig;
        QVERIFY(rig.started);
        ListScreen screen(rig, first);
        QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 9, Timeout);
        const std::shared_ptr<AnnonceList> list = screen.view.shownList();

        // An ad, then back: the same list, without a request.
        screen.view.selectRow(2);
        screen.hide();
        QTRY_VERIFY(!rig.navigator.isChanging());
        rig.navigator.goBack();
        screen.show();
        QCOMPARE(screen.view.shownList(), list);
        QCOMPARE(screen.rows(), 9);
        QVERIFY(!screen.mediator->isWaiting());
        QTest::qWait(200);
        QCOMPARE(rig.gateway.calls().size(), 1);

        // Another brand or search, chosen after that return, asks for its first page.
        QTRY_VERIFY(!rig.navigator.isChanging());
        rig.navigator.goHome();
        QTRY_VERIFY(!rig.navigator.isChanging());
        rig.navigator.gotoView(ViewNames::AnnoncesView, next);
        ListScreen nextScreen(rig, next);
        QTRY_COMPARE_WITH_TIMEOUT(nextScreen.rows(), 25, Timeout);
        QCOMPARE(rig.gateway.calls().size(), 2);
        QVERIFY(nextScreen.view.shownList() != list);
    }
};

QTEST_MAIN(TestAnnoncesView)
#include "tst_annoncesview.moc"
