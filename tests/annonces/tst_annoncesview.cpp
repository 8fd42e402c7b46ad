/*
 * Runs the ads list view together with its mediator, without a window, and checks paging,
 * reloading, failures and what happens when a page lands after the user has moved on. Building a
 * ListScreen registers a mediator, which looks up the list for the screen's data and asks its feed
 * for a page; the answer fills a shared model whose list the view then shows. Since that first
 * request can leave during construction, a test scripts the gateway's answers beforehand. hold()
 * and release() then decide when and in what order answers land. The models belong to the Rig and
 * outlive a screen, which is why a list can be shown again without a request.
 */
#include "core/controllers/MainMenuItems.h"
#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/AnnoncesRubriques.h"
#include "core/services/VeloraTracker.h"
#include "support/FeedsFixture.h"
#include "support/MemoryViewStack.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingGateway.h"
#include "ui/views/AnnoncesView.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/Messages.h"
#include "ui/views/components/Toaster.h"
#include "ui/views/mediators/AnnoncesViewMediator.h"

#include <QQmlEngine>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The ids appear in the recorded requests: a brand's first page for Opel is asked with [15,16],
// the id followed by the font size.
constexpr int Renault = 1;
constexpr int Volkswagen = 5;
constexpr int Opel = 15;

/// The screen's world without a window: real models, signals and feeds over the recording
/// gateway, the navigator on an in-memory stack, the tracker on a recording analytics client
/// and the toaster. A dpi240 phone: requests carry the font size 16.
struct Rig : Recorded, FeedsFixture
{
    // Bases are built in the order they are named, so Recorded is complete before FeedsFixture is
    // set up over the gateway.
    Rig() : FeedsFixture(gateway) {}

    AnnoncesViewMediator::Dependencies dependencies()
    {
        return {rubriques, navigator, tracker, toaster};
    }

    /// The page views and events reported so far, one text each.
    QStringList tracked() const { return analytics.texts(); }

    /// Lets the stack settle: a user's next tap comes after the transition.
    void settle() { QTRY_VERIFY(!navigator.isChanging()); }

    /// The toast on the display, then those waiting.
    QStringList toasts() const
    {
        // The text on display comes first, then the queue, so a single comparison covers both how
        // many toasts were raised and their order.
        return toaster.isShowing() ? QStringList{toaster.text()} + toaster.pending()
                                   : QStringList{};
    }

    // The members below are built in the order of declaration, and later ones take earlier ones by
    // reference: the navigator takes the stack, the tracker the analytics client, the toaster the
    // engine. Moving one above what it uses would hand over an object that is not built yet.
    AnnoncesRubriques rubriques{
        annoncesService,   newAnnonces,          topOccasion,  annoncesParMarqueService,
        annoncesParMarque, annonceSearchService, annonceSearch};
    MemoryViewStack stack;
    NavigatorManager navigator{stack, appSignals};
    RecordingAnalytics analytics;
    VeloraTracker tracker{analytics, u"AND 6.4.2"_s, 240};
    QQmlEngine engine;
    Toaster toaster{engine, utils};
};

/// One ads list screen: the view and its mediator, registered as the mediator map does.
struct ListScreen
{
    // The data must be in the view before show(), because registering the mediator already acts on
    // it: after construction a screen without a loaded list is in the LOADING state.
    ListScreen(Rig &rig, const ScreenData &data) : rig(rig)
    {
        view.setScreenData(data);
        show();
    }

    /// The screen comes on the display (again): a new mediator registers.
    void show()
    {
        // The new mediator is built before the assignment destroys the old one. Calling hide()
        // first keeps two mediators from existing side by side on one view.
        mediator = std::make_unique<AnnoncesViewMediator>(&view, rig.dependencies());
        mediator->onRegister();
    }
    /// The screen leaves the display, covered or popped: its mediator goes.
    void hide() { mediator.reset(); }
    /// The user opens the ad of `row`, then comes back with the back navigation.
    void openAndComeBack(int row)
    {
        // Only the mediator is replaced on the way; the view object stays the same, so the test
        // sees how a kept view is taken up again. The stack has to settle before going back, or
        // the back navigation would fall into the running transition.
        view.selectRow(row);
        hide();
        rig.settle();
        rig.navigator.goBack();
        show();
    }

    // -1 means that the view has no list yet, which differs from an empty list with 0 rows. A
    // QTRY_COMPARE on this can therefore start before the first page has come.
    qsizetype rows() const { return view.shownList() ? view.shownList()->size() : -1; }
    /// Scrolls until the last row is in view, the first one out of it.
    void scrollToEnd() { view.listScrolled(1, int(rows()) - 1); }
    // Needs a shown list, as does distinctIds(): both read through the pointer without a check, so
    // tests first wait for rows().
    bool hasLoadingRow() const
    {
        for (const AnnoncePtr &annonce : view.shownList()->records()) {
            if (annonce->isLoadingRow())
                return true;
        }
        return false;
    }
    // A set keeps each id once, so a size equal to rows() proves that no ad is listed twice.
    QSet<int> distinctIds() const
    {
        QSet<int> ids;
        for (const AnnoncePtr &annonce : view.shownList()->records())
            ids.insert(annonce->id);
        return ids;
    }

    Rig &rig;
    AnnoncesView view;
    // Declared after the view, so it is destroyed first, while the view it points to still exists.
    std::unique_ptr<AnnoncesViewMediator> mediator;
};

// Each call makes a new record, so two calls with one id give equal brands in different objects. A
// test that needs the very same object twice keeps the pointer.
MarquePtr marque(int id)
{
    auto record = std::make_shared<Marque>();
    record->id = id;
    record->name = u"Marque %1"_s.arg(id);
    return record;
}

// Only the brand is set. In the recorded request such a query reads {"marque":15} for Opel,
// without the fields left at their defaults.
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

// The request takes its brand from `selectedMarque`; the name only goes into the title. `selected`
// must not be null, since its name is read here.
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

/// The gateway method of a screen's rubric.
QString methodOf(const ScreenData &data)
{
    if (data.itemTitle == MainMenuItems::NOUVELLES_ANNONCES)
        return u"Nouvelles.getNewAnnonces"_s;
    if (data.itemTitle == MainMenuItems::TOP_OCASIONS)
        return u"Top.getTopAnnonces"_s;
    if (data.itemTitle == MainMenuItems::ANNONCES_PAR_MARQUE)
        return u"Marques.getAnnoncesByMarqueId"_s;
    // Whatever is none of the three titles above ends here, so this also answers for data that
    // belongs to no list. Callers use it only with data that has one.
    return u"Search.submitSearch"_s;
}

} // namespace

/// The ads list screen and its mediator without a window, over the recording gateway.
class TestAnnoncesView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    /// The table of lists: each screen's data finds its own feed and model, under the
    /// tracker's name of its list; data that lacks what a list needs finds none.
    void eachScreenFindsItsList_data()
    {
        // An empty list name marks the rows in which no list may be found.
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<bool>("reportsPageView");
        QTest::newRow("new ads") << nouvelles() << u"nouvelles_annonces"_s << true;
        QTest::newRow("top ads") << top() << u"top_occasions"_s << true;
        QTest::newRow("a brand's ads")
            << parMarque(marque(Renault)) << u"annonces_par_marque"_s << true;
        QTest::newRow("search results") << search(queryOf(Opel)) << u"rechercher"_s << false;
        QTest::newRow("a brand's list without a brand")
            << ScreenData::list(u"Les annonces"_s, MainMenuItems::ANNONCES_PAR_MARQUE) << QString()
            << false;
        QTest::newRow("results without a query")
            << ScreenData::list(u"Resultas"_s, MainMenuItems::SEARCH) << QString() << false;
        QTest::newRow("no list") << ScreenData::list(u"Autre"_s, u"AUTRE"_s) << QString() << false;
    }
    void eachScreenFindsItsList()
    {
        QFETCH(ScreenData, data);
        QFETCH(QString, listName);
        QFETCH(bool, reportsPageView);
        Rig rig;
        const AnnoncesRubrique *rubrique = rig.rubriques.find(data);
        // A single comparison covers both directions: a list that is missing and a list found for
        // incomplete data. Rows without a list have nothing more to check and stop here.
        QCOMPARE(rubrique != nullptr, !listName.isEmpty());
        if (!rubrique)
            return;
        QCOMPARE(rubrique->listName, listName);
        QCOMPARE(rubrique->reportsPageView, reportsPageView);
        using Parts = std::pair<const PagedFeed *, const AnnoncePagesModel *>;
        // Addresses are compared, not contents, because the entry must refer to the very feed and
        // model that the services fill. A copy would never see a page arrive.
        const Parts expected =
            data.itemTitle == MainMenuItems::NOUVELLES_ANNONCES
                ? Parts{&rig.annoncesService.nouvellesFeed(), &rig.newAnnonces}
            : data.itemTitle == MainMenuItems::TOP_OCASIONS
                ? Parts{&rig.annoncesService.topFeed(), &rig.topOccasion}
            : data.itemTitle == MainMenuItems::ANNONCES_PAR_MARQUE
                ? Parts{&rig.annoncesParMarqueService.feed(), &rig.annoncesParMarque}
                : Parts{&rig.annonceSearchService.feed(), &rig.annonceSearch};
        QCOMPARE(&rubrique->feed, expected.first);
        QCOMPARE(&rubrique->model, expected.second);
        // Its first page goes to its own gateway method.
        rubrique->ask(data, true);
        // The call is recorded as soon as ask() returns, so no waiting is needed here.
        QCOMPARE(rig.gateway.callTexts().size(), 1);
        QVERIFY(rig.gateway.callTexts().first().startsWith(methodOf(data)));
    }

    void firstPage_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("more");
        QTest::addColumn<QString>("pageView");
        // A full page of 25 means there may be more; the short pages of 9 below mean the list is
        // complete.
        QTest::newRow("new ads, a full page") << nouvelles() << u"Nouvelles.getNewAnnonces [16]"_s
                                              << 25 << true << u"/AND240::nouvelles_annonces"_s;
        QTest::newRow("top ads") << top() << u"Top.getTopAnnonces [16]"_s << 25 << true
                                 << u"/AND240::top_occasions"_s;
        QTest::newRow("a brand, one short page")
            << parMarque(marque(Opel)) << u"Marques.getAnnoncesByMarqueId [15,16]"_s << 9 << false
            << u"/AND240::annonces_par_marque"_s;
        // A search is the one list here that reports no page view, which the empty text stands
        // for.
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
        rig.gateway.answerPages(methodOf(data), {rows});
        ListScreen screen(rig, data);
        // No event has been processed since construction, so the answer cannot have arrived: this
        // is the state the user sees while the first page loads.
        QCOMPARE(screen.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!screen.view.isListShown());
        QVERIFY(screen.mediator->isWaiting());

        QTRY_COMPARE(screen.rows(), rows);
        QCOMPARE(rig.gateway.callTexts(), QStringList{call});
        QCOMPARE(screen.view.messagesState(), QString());
        QCOMPARE(screen.view.isThereMoreAnnoncesToLoad(), more);
        QVERIFY(screen.view.isScrollTriggerArmed());
        QVERIFY(!screen.mediator->isWaiting());
        QCOMPARE(rig.tracked(), pageView.isEmpty() ? QStringList() : QStringList{pageView});
    }

    // The same rule decides about a later page as about the first one: 25 rows promise more, 8 or
    // 5 end the list.
    void laterPage_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<int>("later");
        QTest::addColumn<bool>("more");
        QTest::newRow("new ads, a full later page") << nouvelles() << 25 << true;
        QTest::newRow("brand, a later page of 8") << parMarque(marque(Renault)) << 8 << false;
        QTest::newRow("brand, a later page of 5") << parMarque(marque(Volkswagen)) << 5 << false;
        QTest::newRow("search, a later page of 8") << search(queryOf(Renault)) << 8 << false;
    }
    void laterPage()
    {
        QFETCH(ScreenData, data);
        QFETCH(int, later);
        QFETCH(bool, more);
        Rig rig;
        rig.gateway.answerPages(methodOf(data), {25, later});
        ListScreen screen(rig, data);
        QTRY_COMPARE(screen.rows(), 25);
        // The list object is kept to prove later that the view still shows the same one, extended
        // in place.
        const std::shared_ptr<AnnonceList> list = screen.view.shownList();
        // The id of the last ad tells the gateway where the next page starts. Scripted ids count
        // from 1, so it is 25 here and the second request must end in ",25]".
        const int cursor = list->last()->id;
        // The spies start after the first page, so they count only the changes made for the second
        // one.
        QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(list.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);

        // Reaching the end adds the loading row at once, at index 25 behind the ads 0 to 24, and
        // disarms the trigger until the answer is in.
        screen.scrollToEnd();
        QCOMPARE(screen.rows(), 26);
        QVERIFY(list->at(25)->isLoadingRow());
        QVERIFY(!screen.view.isScrollTriggerArmed());
        // Neither the trigger nor the mediator asks twice for one page.
        screen.scrollToEnd();
        // This sends the view's request directly, past the disarmed trigger, to show that the
        // mediator itself also ignores it while a page is on its way.
        Q_EMIT screen.view.annoncesEvent(AnnoncesEvent{AnnoncesEvent::LOAD_NEXT});
        QCOMPARE(screen.rows(), 26);

        QTRY_COMPARE(screen.rows(), 25 + later);
        QCOMPARE(rig.gateway.calls().size(), 2);
        QVERIFY(rig.gateway.callTexts().last().endsWith(u",%1]"_s.arg(cursor)));
        QVERIFY(!screen.hasLoadingRow());
        // The model's own list object, changed row by row: the view keeps its place.
        QCOMPARE(screen.view.shownList(), list);
        QCOMPARE(reset.count(), 0);
        // One insertion is the loading row, the other the whole page as a single block. The one
        // removal is the loading row, first and last index both 25.
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 25);
        QCOMPARE(removed.first().at(2).toInt(), 25);
        QCOMPARE(screen.view.isThereMoreAnnoncesToLoad(), more);
        QVERIFY(screen.view.isScrollTriggerArmed());
        QCOMPARE(rig.toasts(), QStringList());
    }

    void pullingPastTheTopReloadsTheFirstPage_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<QString>("listName");
        QTest::newRow("new ads") << nouvelles() << u"nouvelles_annonces"_s;
        QTest::newRow("top ads") << top() << u"top_occasions"_s;
        QTest::newRow("a brand's ads") << parMarque(marque(Volkswagen)) << u"annonces_par_marque"_s;
        QTest::newRow("search results") << search(queryOf(Opel)) << u"rechercher"_s;
    }
    void pullingPastTheTopReloadsTheFirstPage()
    {
        QFETCH(ScreenData, data);
        QFETCH(QString, listName);
        Rig rig;
        // The three pages carry the ids 1 to 25, 26 to 50 and 51 to 75, so the ids tell which
        // answer is on the screen.
        rig.gateway.answerPages(methodOf(data), {25, 25, 25});
        ListScreen screen(rig, data);
        QTRY_COMPARE(screen.rows(), 25);
        const QString firstCall = rig.gateway.callTexts().first();
        screen.scrollToEnd();
        QTRY_COMPARE(screen.rows(), 50);

        // Short of the distance, or while the screen shows a message, a pull does nothing.
        screen.view.pulledDown(screen.view.refreshDistance() - 1);
        QCOMPARE(screen.view.messagesState(), QString());
        QCOMPARE(rig.gateway.calls().size(), 2);

        screen.view.pulledDown(screen.view.refreshDistance());
        QCOMPARE(screen.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!screen.view.isListShown());
        // The screen is loading by now, so this second pull is ignored although it goes far
        // enough: the count stays at three calls.
        screen.view.pulledDown(screen.view.refreshDistance() * 2);
        QCOMPARE(rig.gateway.calls().size(), 3);
        // A reload repeats the very first request, without the id of a last ad; otherwise it would
        // fetch the page after row 50.
        QCOMPARE(rig.gateway.callTexts().last(), firstCall);

        // The first page takes the place of the two: no row kept, none twice.
        QTRY_COMPARE(screen.rows(), 25);
        QCOMPARE(screen.view.messagesState(), QString());
        QCOMPARE(screen.distinctIds().size(), 25);
        // Id 51 opens the third scripted page, so the rows come from the reload and not from what
        // was loaded before.
        QCOMPARE(screen.view.shownList()->at(0)->id, 51);
        QVERIFY(screen.view.isThereMoreAnnoncesToLoad());
        // The reload is reported under the tracker's name of the list, which differs from row to
        // row.
        QVERIFY(rig.tracked().contains(listName + u" actualiser  0"_s));
        QCOMPARE(rig.gateway.unscripted(), QStringList());
    }

    // With 9 rows the first page is also the last. The end counts as reached only if the first
    // visible row is above 0: the calls with 0 and -1 must leave the trigger armed and raise no
    // toast.
    void endOfListReached()
    {
        Rig rig;
        rig.gateway.answerPages(methodOf(parMarque(marque(Opel))), {9});
        ListScreen screen(rig, parMarque(marque(Opel)));
        QTRY_COMPARE(screen.rows(), 9);

        // Rows that all fit on the screen: the first one is still in view.
        screen.view.listScrolled(0, 8);
        QVERIFY(screen.view.isScrollTriggerArmed());
        QCOMPARE(rig.toasts(), QStringList());
        // No row object at the top of the viewport.
        screen.view.listScrolled(-1, 8);
        QVERIFY(screen.view.isScrollTriggerArmed());

        // The end is reached twice, but only the first time may tell the user that there are no
        // more ads.
        screen.scrollToEnd();
        screen.scrollToEnd();
        QCOMPARE(rig.toasts(), QStringList{Messages::PLUS_D_ANNONCES});
        QCOMPARE(screen.rows(), 9);
        // A request sent by mistake from the event loop gets time to show up before the calls are
        // counted.
        QTest::qWait(20);
        QCOMPARE(rig.gateway.calls().size(), 1);
    }

    void emptyLaterPage()
    {
        Rig rig;
        // Eight full pages give 200 ads. Since the eighth is full too, the list cannot know that
        // it is complete, and only the empty ninth answer tells it.
        rig.gateway.answerPages(methodOf(top()), {25, 25, 25, 25, 25, 25, 25, 25, 0});
        ListScreen screen(rig, top());
        // Each round waits for its page before it scrolls on, because the trigger is disarmed
        // while a page is loading. The last round, at 200 rows, asks for the ninth page.
        for (int rows = 25; rows <= 200; rows += 25) {
            QTRY_COMPARE(screen.rows(), rows);
            QVERIFY(screen.view.isThereMoreAnnoncesToLoad());
            screen.scrollToEnd();
        }
        // 200 ads and the loading row, which the empty answer then takes away again.
        QCOMPARE(screen.rows(), 201);
        QTRY_COMPARE(rig.toasts(), QStringList{Messages::PLUS_D_ANNONCES});
        QCOMPARE(screen.rows(), 200);
        QVERIFY(!screen.hasLoadingRow());
        // After an empty page the trigger stays disarmed, so scrolling on neither asks again nor
        // repeats the toast.
        QVERIFY(!screen.view.isScrollTriggerArmed());
        QCOMPARE(rig.gateway.calls().size(), 9);
        QCOMPARE(rig.gateway.unscripted(), QStringList());
    }

    void failedLaterPage()
    {
        Rig rig;
        rig.gateway.answerPages(methodOf(nouvelles()), {25});
        // Answers for one method are used up in the order they are scripted: the first page, the
        // fault, then a page whose ids continue at 26.
        rig.gateway.fault(methodOf(nouvelles()));
        rig.gateway.answerPages(methodOf(nouvelles()), {25}, 26);
        // Held by pointer so that the test can replace the whole screen, view included, and not
        // just its mediator.
        auto screen = std::make_unique<ListScreen>(rig, nouvelles());
        QTRY_COMPARE(screen->rows(), 25);
        screen->scrollToEnd();
        QTRY_COMPARE(rig.toasts(), QStringList{Messages::ERREUR_CHARGEMENT_ANNONCES});
        QCOMPARE(screen->rows(), 25);
        QVERIFY(!screen->hasLoadingRow());
        QCOMPARE(screen->view.messagesState(), QString());
        // No further page on this screen.
        screen->scrollToEnd();
        // The wait gives a wrongly sent third request the time to appear.
        QTest::qWait(20);
        QCOMPARE(rig.gateway.calls().size(), 2);

        // Leaving and showing the list again pages again.
        screen = std::make_unique<ListScreen>(rig, nouvelles());
        // The model still holds the 25 ads, so they are there at once and without a request. The
        // halt after the fault belonged to the earlier screen; the new one starts with its trigger
        // armed.
        QCOMPARE(screen->rows(), 25);
        QVERIFY(screen->view.isScrollTriggerArmed());
        screen->scrollToEnd();
        QCOMPARE(rig.gateway.calls().size(), 3);
        QTRY_COMPARE(screen->rows(), 50);
    }

    void aLaterPageThatIsNoList()
    {
        // Nothing changes, but the loading row goes and the end of the list may ask again.
        Rig rig;
        rig.gateway.answerPages(methodOf(nouvelles()), {25});
        // The call itself succeeds, but the value is no list. On a later page that is milder than
        // a fault: no toast, and the same screen may ask again.
        rig.gateway.answer(methodOf(nouvelles()), AmfValue::boolean(false));
        rig.gateway.answerPages(methodOf(nouvelles()), {25}, 26);
        ListScreen screen(rig, nouvelles());
        QTRY_COMPARE(screen.rows(), 25);
        screen.scrollToEnd();
        QCOMPARE(screen.rows(), 26);
        // Waiting for 25 means waiting for the loading row to go, since the line above has just
        // seen 26 rows.
        QTRY_COMPARE(screen.rows(), 25);
        QVERIFY(!screen.hasLoadingRow());
        QVERIFY(screen.view.isScrollTriggerArmed());
        QCOMPARE(rig.toasts(), QStringList());
        screen.scrollToEnd();
        QTRY_COMPARE(screen.rows(), 50);
        QCOMPARE(rig.gateway.calls().size(), 3);
    }

    void failedFirstPageAndRetry_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<QString>("call");
        // Absent: the call faults.
        QTest::addColumn<std::optional<AmfValue>>("answer");
        // An empty optional, which tells the test to script a fault instead of an answer.
        const std::optional<AmfValue> fault;
        QTest::newRow("new ads, fault")
            << nouvelles() << u"Nouvelles.getNewAnnonces [16]"_s << fault;
        QTest::newRow("brand, fault")
            << parMarque(marque(Renault)) << u"Marques.getAnnoncesByMarqueId [1,16]"_s << fault;
        QTest::newRow("search, fault")
            << search(queryOf(Renault)) << u"Search.submitSearch [{\"marque\":1},16]"_s << fault;
        // From here on the call succeeds with something that is no list: a boolean, a text, null
        // or an object. On a first page these must end in the same state as a fault.
        QTest::newRow("new ads, no list") << nouvelles() << u"Nouvelles.getNewAnnonces [16]"_s
                                          << std::optional(AmfValue::boolean(false));
        QTest::newRow("top ads, a text") << top() << u"Top.getTopAnnonces [16]"_s
                                         << std::optional(AmfValue::string(u"maintenance"_s));
        QTest::newRow("brand, null")
            << parMarque(marque(Renault)) << u"Marques.getAnnoncesByMarqueId [1,16]"_s
            << std::optional(AmfValue::null());
        QTest::newRow("search, an object")
            << search(queryOf(Renault)) << u"Search.submitSearch [{\"marque\":1},16]"_s
            << std::optional(AmfValue::anonymousObject({{u"id"_s, AmfValue::integer(1)}}));
    }
    void failedFirstPageAndRetry()
    {
        QFETCH(ScreenData, data);
        QFETCH(QString, call);
        QFETCH(std::optional<AmfValue>, answer);
        Rig rig;
        // The failure is scripted ahead of the good page, so the first request meets it and the
        // retry gets the 25 ads.
        if (answer)
            rig.gateway.answer(methodOf(data), *answer);
        else
            rig.gateway.fault(methodOf(data));
        rig.gateway.answerPages(methodOf(data), {25});
        ListScreen screen(rig, data);
        QTRY_COMPARE(screen.view.messagesState(), AnnoncesContentsMessages::NO_INTERNET);
        QVERIFY(screen.view.isRetryArmed());
        QVERIFY(!screen.view.isListShown());
        QCOMPARE(rig.toasts(), QStringList());

        QSignalSpy events(&screen.view, &AnnoncesView::annoncesEvent);
        screen.view.tapped();
        QCOMPARE(screen.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!screen.view.isRetryArmed());
        // The first tap has disarmed the retry, so a second one during loading must not ask again:
        // the spy still counts one event.
        screen.view.tapped();
        QCOMPARE(events.count(), 1);
        QCOMPARE(events.first().first().value<AnnoncesEvent>().type, AnnoncesEvent::RETRY);

        QTRY_COMPARE(screen.rows(), 25);
        // The first page again, the same request.
        QCOMPARE(rig.gateway.callTexts(), (QStringList{call, call}));
        QCOMPARE(screen.view.messagesState(), QString());
    }

    void emptyFirstPage()
    {
        Rig rig;
        // The empty query only serves to look up the method's name; the request itself is made
        // with the query below.
        rig.gateway.answerPages(methodOf(search({})), {0});
        SearchQuery query = queryOf(Opel);
        query.budget = Budget{1, 2, {}};
        ListScreen screen(rig, search(query));
        QTRY_COMPARE(screen.view.messagesState(), AnnoncesContentsMessages::NO_ANNONCES);
        QVERIFY(!screen.view.isListShown());
        QVERIFY(!screen.view.isRetryArmed());
        QSignalSpy events(&screen.view, &AnnoncesView::annoncesEvent);
        // An empty result is an answer, not a failure. The retry is not armed, so a tap emits
        // nothing and the gateway keeps its single call.
        screen.view.tapped();
        QCOMPARE(events.count(), 0);
        QCOMPARE(rig.gateway.calls().size(), 1);
    }

    void choosingARow()
    {
        Rig rig;
        rig.gateway.answerPages(methodOf(nouvelles()), {25, 25});
        ListScreen screen(rig, nouvelles());
        QTRY_COMPARE(screen.rows(), 25);
        // The one entry so far is the page view of the list; the checks below count from there.
        QCOMPARE(rig.tracked().size(), 1);
        // Holding the second page back keeps the loading row at index 25 in place while the test
        // taps on it.
        rig.gateway.hold();
        screen.scrollToEnd();

        // The loading row is no ad: it opens nothing, reports nothing and is not chosen.
        screen.view.selectRow(25);
        QCOMPARE(rig.stack.depth(), 1);
        QCOMPARE(screen.view.selectedIndex(), -1);
        QCOMPARE(rig.tracked().size(), 1);

        // The pointer is kept so that the details screen can be shown to get this very ad object
        // and not a copy.
        const AnnoncePtr chosen = screen.view.shownList()->at(3);
        screen.view.selectRow(3);
        QCOMPARE(screen.view.selectedIndex(), 3);
        QCOMPARE(rig.stack.names().last(), ViewNames::AnnonceDetailsView);
        QCOMPARE(rig.stack.lastData.annonce, chosen);
        QCOMPARE(rig.tracked().size(), 2);
        QCOMPARE(rig.tracked().last(),
                 u"nouvelles_annonces selection-annonce annonce_id %1"_s.arg(chosen->id));

        // Back from the ad, no row is shown chosen.
        screen.hide();
        rig.settle();
        rig.navigator.goBack();
        screen.show();
        QCOMPARE(screen.view.selectedIndex(), -1);
    }

    void pageArrivesWhileTheScreenIsGone_data()
    {
        QTest::addColumn<bool>("backBeforeTheAnswer");
        QTest::newRow("back after the answer") << false;
        QTest::newRow("back before the answer") << true;
    }
    // The second page is on its way when the user opens an ad. It may land with no mediator
    // present or after the return, and in both cases the list must end with 50 rows from two
    // calls.
    void pageArrivesWhileTheScreenIsGone()
    {
        QFETCH(bool, backBeforeTheAnswer);
        Rig rig;
        rig.gateway.answerPages(methodOf(nouvelles()), {25, 25});
        ListScreen screen(rig, nouvelles());
        QTRY_COMPARE(screen.rows(), 25);
        rig.gateway.hold();
        screen.scrollToEnd();
        screen.view.selectRow(0);
        screen.hide();
        // With the screen gone, the page still has to reach the model, which the feed fills on its
        // own.
        if (!backBeforeTheAnswer) {
            rig.gateway.releaseAll();
            QTRY_COMPARE(rig.newAnnonces.entries()->size(), 50);
        }
        rig.settle();
        rig.navigator.goBack();
        screen.show();
        // The returning mediator must find out by itself whether a page is still on its way: it
        // waits if the answer is held back and does not if the page is already in the model.
        QVERIFY(screen.mediator->isWaiting() == backBeforeTheAnswer);
        rig.gateway.releaseAll();

        QTRY_COMPARE(screen.rows(), 50);
        QVERIFY(!screen.hasLoadingRow());
        QVERIFY(screen.view.isThereMoreAnnoncesToLoad());
        // Coming back has sent nothing: the rows come from the first request and the one made
        // before leaving.
        QCOMPARE(rig.gateway.calls().size(), 2);
    }

    void aPageAskedBeforeLeavingComesOnce_data()
    {
        QTest::addColumn<ScreenData>("data");
        QTest::addColumn<bool>("emptyPage");
        QTest::newRow("brand, a page") << parMarque(marque(Renault)) << false;
        QTest::newRow("search, a page") << search(queryOf(Renault)) << false;
        QTest::newRow("new ads, a page") << nouvelles() << false;
        QTest::newRow("brand, an empty page") << parMarque(marque(Renault)) << true;
        QTest::newRow("search, an empty page") << search(queryOf(Renault)) << true;
        QTest::newRow("new ads, an empty page") << nouvelles() << true;
    }
    void aPageAskedBeforeLeavingComesOnce()
    {
        // The next page is on its way when the user opens an ad; back on the list, the end
        // of the list is reached again before the page lands.
        QFETCH(ScreenData, data);
        QFETCH(bool, emptyPage);
        Rig rig;
        // The second answer is either a full page or an empty one. Only two are scripted, so a
        // third request would be listed as unscripted.
        rig.gateway.answerPages(methodOf(data), {25, emptyPage ? 0 : 25});
        ListScreen screen(rig, data);
        QTRY_COMPARE(screen.rows(), 25);
        rig.gateway.hold();
        screen.scrollToEnd();
        QCOMPARE(rig.gateway.calls().size(), 2);

        screen.openAndComeBack(3);
        // The loading row is still in the model's list, so the screen shows 25 ads and that row on
        // return. Reaching the end again must not add another row or another request.
        QCOMPARE(screen.rows(), 26);
        QVERIFY(screen.hasLoadingRow());
        screen.scrollToEnd();
        QCOMPARE(rig.gateway.calls().size(), 2);

        rig.gateway.releaseAll();
        QTRY_VERIFY(!screen.hasLoadingRow());
        // Gives the event loop time to handle anything that would arrive twice before the rows are
        // counted.
        QTest::qWait(20);
        QCOMPARE(screen.rows(), emptyPage ? 25 : 50);
        QCOMPARE(screen.distinctIds().size(), screen.rows());
        // The new mediator has to report the empty page although an earlier one asked for it, and
        // must do so once.
        QCOMPARE(rig.toasts(), emptyPage ? QStringList{Messages::PLUS_D_ANNONCES} : QStringList());
        QCOMPARE(rig.gateway.calls().size(), 2);
        QCOMPARE(rig.gateway.unscripted(), QStringList());
    }

    void anotherBrandNeverShowsTheEarlierBrandsPage_data()
    {
        QTest::addColumn<bool>("earlierPageFirst");
        QTest::newRow("brand A's page lands first") << true;
        QTest::newRow("brand B's page lands first") << false;
    }
    void anotherBrandNeverShowsTheEarlierBrandsPage()
    {
        QFETCH(bool, earlierPageFirst);
        Rig rig;
        const QString method = methodOf(parMarque(marque(Renault)));
        // Both brands use one gateway method, so the answers go by the order of the calls: two
        // pages for brand A, then brand B's page of 9, whose ids start at 700 to tell it apart.
        rig.gateway.answerPages(method, {25, 25});
        rig.gateway.answerPages(method, {9}, 700);
        auto screen = std::make_unique<ListScreen>(rig, parMarque(marque(Renault)));
        QTRY_COMPARE(screen->rows(), 25);
        rig.gateway.hold();
        screen->scrollToEnd();

        // Home, then brand B.
        screen->hide();
        rig.settle();
        rig.navigator.goHome();
        screen = std::make_unique<ListScreen>(rig, parMarque(marque(Opel)));
        QCOMPARE(rig.gateway.callTexts().last(), u"Marques.getAnnoncesByMarqueId [15,16]"_s);
        // Calls are numbered from 0: 0 is brand A's first page, 1 its second and 2 brand B's
        // first. The two rows of data release 1 and 2 in opposite orders.
        rig.gateway.release(earlierPageFirst ? 1 : 2);
        QTest::qWait(20);
        rig.gateway.release(earlierPageFirst ? 2 : 1);
        QTRY_COMPARE(screen->rows(), 9);
        // In the second row brand A's page lands last. After this wait it must have neither
        // replaced brand B's 9 ads nor been added to them.
        QTest::qWait(20);
        QCOMPARE(screen->rows(), 9);
        QCOMPARE(screen->view.shownList()->at(0)->id, 700);
        QVERIFY(!screen->hasLoadingRow());
        QCOMPARE(screen->view.messagesState(), QString());
    }

    void theSameBrandAgainWhileItsFirstPageComes()
    {
        Rig rig;
        const MarquePtr renault = marque(Renault);
        // Only one page is scripted, and the same record is chosen both times, as when the user
        // taps the same brand in the grid again.
        rig.gateway.answerPages(methodOf(parMarque(renault)), {25});
        rig.gateway.hold();
        auto screen = std::make_unique<ListScreen>(rig, parMarque(renault));
        // Home, and the same brand of the grid again before its first page has come.
        screen->hide();
        rig.navigator.goHome();
        screen = std::make_unique<ListScreen>(rig, parMarque(renault));
        QCOMPARE(screen->view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(screen->mediator->isWaiting());
        rig.gateway.releaseAll();
        QTRY_COMPARE(screen->rows(), 25);
        // The second screen has joined the request that was already on its way: one call, and its
        // answer reaches a mediator that did not exist when it was sent.
        QCOMPARE(rig.gateway.calls().size(), 1);
    }

    void aLoadingRowLeftByAnotherRubricGoes()
    {
        // New ads ask for page 2; the user leaves for the top ads before it arrives. Showing
        // the new ads again must not keep the loading row.
        Rig rig;
        rig.gateway.answerPages(methodOf(nouvelles()), {25, 25});
        rig.gateway.answerPages(methodOf(top()), {25});
        auto screen = std::make_unique<ListScreen>(rig, nouvelles());
        QTRY_COMPARE(screen->rows(), 25);
        rig.gateway.hold();
        screen->scrollToEnd();
        // The new screen is built completely before the assignment destroys the old one, so the
        // request for the top ads is call 2, after the two for the new ads.
        screen = std::make_unique<ListScreen>(rig, top());
        rig.gateway.release(1);
        QTRY_COMPARE(rig.newAnnonces.entries()->size(), 50);
        // The new ads' page has gone into its own model. The screen waits for the top ads and must
        // not take that completion for its own.
        QCOMPARE(screen->view.messagesState(), AnnoncesContentsMessages::LOADING);
        rig.gateway.release(2);
        QTRY_COMPARE(screen->rows(), 25);

        screen = std::make_unique<ListScreen>(rig, nouvelles());
        // Both pages are shown from the model at once. The loading row was removed when its page
        // landed, even though no screen was showing that list.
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
        Rig rig;
        const QString brands = methodOf(parMarque(marque(Renault)));
        rig.gateway.answerPages(brands, {25});
        rig.gateway.answerPages(brands, {9}, 300);
        rig.gateway.answerPages(methodOf(nouvelles()), {25});
        // In this row brand A's list is already in the model when the screen for brand B opens, so
        // there are old rows that another feed's completion could wrongly bring up.
        if (brandWaits) {
            rig.annoncesParMarqueService.load(marque(Renault));
            QTRY_VERIFY(rig.annoncesParMarque.hasEntries());
        }

        // The screen's own feed answers late; another feed's answer comes first.
        rig.gateway.hold();
        ListScreen screen(rig, brandWaits ? parMarque(marque(Opel)) : nouvelles());
        // The feeds of the new ads and of a brand share this signal. The mediator therefore hears
        // completions that are not meant for it and has to tell them apart.
        QSignalSpy completions(&rig.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        if (brandWaits)
            rig.annoncesService.loadNewAnnonces();
        else
            rig.annoncesParMarqueService.load(marque(Renault));
        // The latest call is the one the other feed has just made; the screen's own request stays
        // held back.
        rig.gateway.release(int(rig.gateway.calls().size()) - 1);
        // The foreign completion must have been sent before the checks below, or they would pass
        // simply because nothing had happened yet.
        QTRY_COMPARE(completions.count(), 1);
        QCOMPARE(screen.view.messagesState(), AnnoncesContentsMessages::LOADING);
        QVERIFY(!screen.view.isListShown());
        QVERIFY(screen.mediator->isWaiting());

        rig.gateway.releaseAll();
        // The screen then gets its own page: 9 ads for brand B, with none of brand A's 25 left, or
        // 25 new ads.
        QTRY_COMPARE(screen.rows(), brandWaits ? 9 : 25);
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
        // In both rows of data the two lists use the same gateway method, so one script serves
        // them: 9 ads for the first, 25 for the next.
        rig.gateway.answerPages(methodOf(first), {9, 25});
        ListScreen screen(rig, first);
        QTRY_COMPARE(screen.rows(), 9);
        const std::shared_ptr<AnnonceList> list = screen.view.shownList();

        // An ad, then back: the same list, without a request.
        screen.openAndComeBack(2);
        QCOMPARE(screen.view.shownList(), list);
        QCOMPARE(screen.rows(), 9);
        QVERIFY(!screen.mediator->isWaiting());
        // The wait lets a late request show itself, so that the single call below proves that
        // coming back asked for nothing.
        QTest::qWait(20);
        QCOMPARE(rig.gateway.calls().size(), 1);

        // Another brand or search, chosen after that return, asks for its first page.
        rig.settle();
        rig.navigator.goHome();
        rig.settle();
        // The navigation goes through the navigator as in the app, while the screen for it is
        // built by hand on the next line, since the stack here is only in memory.
        rig.navigator.gotoView(ViewNames::AnnoncesView, next);
        ListScreen nextScreen(rig, next);
        QTRY_COMPARE(nextScreen.rows(), 25);
        QCOMPARE(rig.gateway.calls().size(), 2);
        // `list` still holds the earlier object, so its address cannot have been used again and a
        // different pointer really means a new list.
        QVERIFY(nextScreen.view.shownList() != list);
    }
};

QTEST_MAIN(TestAnnoncesView)
#include "tst_annoncesview.moc"
