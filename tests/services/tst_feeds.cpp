/*
 * Checks what the feed, search and mail services send and what signals, flags and lists follow
 * from their answers. A test first scripts the answers of a gateway method, in the order they are
 * to be used, then calls a service and waits for a signal or a state, since answers come through
 * the event loop. hold() and release() decide when each answer lands, which is how late and
 * overlapping pages are made. Results are read from the fixture's models, and requests from
 * callTexts(), one text for each call in the order sent.
 */
#include "core/controllers/signals/Signals.h"
#include "core/services/SendMailService.h"
#include "core/services/SendMailToFriendService.h"
#include "support/FeedsFixture.h"
#include "support/RecordingGateway.h"
#include "wire/remoting/VoMapping.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// The feeds, the search and their models over the recording gateway.
struct Feeds : Recorded, FeedsFixture
{
    // Base classes are built in the order they are listed, so Recorded's gateway exists by the
    // time FeedsFixture receives it. Swapping the two bases would hand over a gateway that is not
    // built yet.
    Feeds() : FeedsFixture(gateway) {}
};

// Makes a new object at each call with nothing but the id set. Two calls with one id thus show
// that a service knows a brand by its id and not by its pointer.
MarquePtr marque(int id)
{
    auto m = std::make_shared<Marque>();
    m->id = id;
    return m;
}

// idRange(900, 25) gives 900 to 924; a count of 0 gives an empty list.
QList<int> idRange(int first, int count)
{
    QList<int> ids;
    for (int id = first; id < first + count; ++id)
        ids.append(id);
    return ids;
}

// Keeps the order of the records, so a comparison with idRange() finds doubled, missing and
// misplaced ads, which a check of the size would not.
QList<int> idsOf(const AnnonceList &list)
{
    QList<int> ids;
    for (const AnnoncePtr &annonce : list.records())
        ids.append(annonce->id);
    return ids;
}

} // namespace

/// The ad feeds, the search and the mail services: what they ask the gateway and what they
/// make of its answers, late, overlapping or odd.
class TestFeeds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newAndTopFeedsPageWithTheCursor_data()
    {
        QTest::addColumn<bool>("top");
        QTest::newRow("new ads") << false;
        QTest::newRow("top ads") << true;
    }
    void newAndTopFeedsPageWithTheCursor()
    {
        QFETCH(bool, top);
        Feeds f;
        // The cast to the base class gives both branches one type, so a single body can test
        // either feed.
        GrowingAnnoncesModel &model =
            top ? static_cast<GrowingAnnoncesModel &>(f.topOccasion) : f.newAnnonces;
        // Attached before the first load, it watches the row signals of this list while pages and
        // the loading row come and go, and fails the test when they do not match the rows.
        QAbstractItemModelTester tester(model.entries().get());
        const auto load = [&] {
            top ? f.annoncesService.loadTopOccasion() : f.annoncesService.loadNewAnnonces();
        };
        const auto busy = [&] {
            return top ? f.annoncesService.isLoadingTopAnnonces()
                       : f.annoncesService.isLoadingNewAnnonces();
        };
        const QString method = top ? u"Top.getTopAnnonces"_s : u"Nouvelles.getNewAnnonces"_s;
        // Two answers of 25 ads, with ids that run on from 100: the first page has 100 to 124, the
        // second 125 to 149.
        f.gateway.answerPages(method, {25, 25}, 100);
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);

        load();
        // The flag is up as soon as load() returns, before any answer can have come.
        QVERIFY(busy());
        QVERIFY(complete.wait());
        QVERIFY(!busy());
        QCOMPARE(model.entries()->size(), 25);
        // The first request carries no cursor, only the 16; the later one adds the id of the last
        // ad held.
        QCOMPARE(f.gateway.callTexts().value(0), method + u" [16]"_s);

        // The later page: the feed puts its loading row at the end while the page comes.
        const int last = model.entries()->last()->id;
        // Read before the next load, which puts the loading row behind this ad. Here it is 124, so
        // the second request ends in [16,124].
        load();
        QCOMPARE(model.entries()->size(), 26);
        QVERIFY(model.entries()->showsLoadingRow());
        QVERIFY(complete.wait());
        QCOMPARE(f.gateway.callTexts().value(1), u"%1 [16,%2]"_s.arg(method).arg(last));
        QCOMPARE(model.entries()->size(), 50);
        QVERIFY(!model.entries()->showsLoadingRow());
        QCOMPARE(model.entries()->at(25)->id, 125);
        // Empty when the service made no call beyond the ones the test had scripted.
        QCOMPARE(f.gateway.unscripted(), QStringList());
    }

    void endOfTheList()
    {
        Feeds f;
        // Eight pages of 25 make 200 ads; the empty ninth is what tells the feed that the list has
        // ended.
        f.gateway.answerPages(u"Top.getTopAnnonces"_s, {25, 25, 25, 25, 25, 25, 25, 25, 0});
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        QSignalSpy noMore(&f.appSignals.noMoreAnnoncesFoundSignal, &Signal::dispatched);
        QSignalSpy none(&f.appSignals.noAnnoncesFoundSignal, &Signal::dispatched);
        int pages = 0;
        // The limit of 100 pages stops the loop if the end is never reported; the counts below
        // then fail instead of the test hanging.
        while (noMore.isEmpty() && pages < 100) {
            f.annoncesService.loadTopOccasion();
            // Waits on the busy flag and not on `complete`, because the last load ends with
            // another signal.
            QTRY_VERIFY(!f.annoncesService.isLoadingTopAnnonces());
            ++pages;
        }
        QCOMPARE(noMore.count(), 1);
        QCOMPARE(none.count(), 0);
        // Nine loads, eight of them with ads: the empty page raises noMoreAnnoncesFoundSignal
        // alone. noAnnoncesFoundSignal is kept for an empty first page.
        QCOMPARE(complete.count(), pages - 1);
        QCOMPARE(f.topOccasion.entries()->size(), 200);
        QVERIFY(!f.topOccasion.entries()->showsLoadingRow());
        QVERIFY(!f.annoncesService.topFeed().hasMore());

        // The list has ended: asking again sends nothing and changes nothing.
        f.annoncesService.loadTopOccasion();
        QVERIFY(!f.annoncesService.isLoadingTopAnnonces());
        // Gives a request or answer that should not exist time to turn up before the counts are
        // read again.
        QTest::qWait(20);
        QCOMPARE(f.gateway.calls().size(), 9);
        QCOMPARE(noMore.count(), 1);
        QCOMPARE(f.topOccasion.entries()->size(), 200);
    }

    void faultClearsTheBusyFlagFirst()
    {
        Feeds f;
        f.gateway.fault(u"Nouvelles.getNewAnnonces"_s);
        // Starts as true, so the test also fails if the listener never runs.
        bool busyWhenReported = true;
        // The flag is read inside the listener, which is the moment a screen hears of the error.
        // Read after the wait, it would be down even if it had been cleared too late.
        f.appSignals.annoncesErrorSignal.listen(
            this, [&] { busyWhenReported = f.annoncesService.isLoadingNewAnnonces(); });
        QSignalSpy error(&f.appSignals.annoncesErrorSignal, &Signal::dispatched);
        f.annoncesService.loadNewAnnonces();
        QVERIFY(error.wait());
        QVERIFY(!busyWhenReported);
        // A failed first page does not count as a first access, so the feed is still as if it had
        // never been opened.
        QVERIFY(!f.newAnnonces.notFirstAcces());
    }

    void aLaterPageIsAskedOnce_data()
    {
        QTest::addColumn<int>("rubric");
        QTest::newRow("new ads") << 0;
        QTest::newRow("a brand") << 1;
        QTest::newRow("a search") << 2;
    }
    void aLaterPageIsAskedOnce()
    {
        QFETCH(int, rubric);
        Feeds f;
        const QString method =
            QStringList{u"Nouvelles.getNewAnnonces"_s, u"Marques.getAnnoncesByMarqueId"_s,
                        u"Search.submitSearch"_s}[rubric];
        const MarquePtr brand = marque(4);
        SearchQuery query;
        query.marque = *brand;
        // Only the search has separate calls for its first and later pages. The other two services
        // work out from their own state which page is due, so they ignore `first`.
        const auto load = [&](bool first) {
            if (rubric == 0)
                f.annoncesService.loadNewAnnonces();
            else if (rubric == 1)
                f.annoncesParMarqueService.load(brand);
            else if (first)
                f.annonceSearchService.submitSearch(query);
            else
                f.annonceSearchService.loadMore();
        };
        // Fetched anew at each use, because a first page can put another list object into the
        // model.
        const auto entries = [&] {
            return rubric == 0   ? f.newAnnonces.entries()
                   : rubric == 1 ? f.annoncesParMarque.entries()
                                 : f.annonceSearch.entries();
        };
        f.gateway.answerPages(method, {25, 25});
        load(true);
        // A model may have no list before its first page has come, so a null list counts as 0 rows
        // here.
        QTRY_COMPARE(entries() ? entries()->size() : 0, 25);

        // Asked again and again while the page comes, as a screen shown again would.
        f.gateway.hold();
        // The first of these sends the request for the later page; the other two find it under way
        // and must do nothing. That makes two calls in all and one loading row, 25 + 1 = 26.
        load(false);
        load(false);
        load(false);
        QCOMPARE(f.gateway.calls().size(), 2);
        QCOMPARE(entries()->size(), 26);
        f.gateway.releaseAll();
        QTRY_COMPARE(entries()->size(), 50);
        // A page that was asked for twice would arrive in this time and push the list past 50.
        QTest::qWait(20);
        QCOMPARE(entries()->size(), 50);
        QCOMPARE(idsOf(*entries()), idRange(1, 50));
        QCOMPARE(f.gateway.unscripted(), QStringList());
    }

    void brandFeedFirstAndLaterPages()
    {
        Feeds f;
        const QString method = u"Marques.getAnnoncesByMarqueId"_s;
        // Scripts for one method queue up: brand 1 uses the pages of 25 and 8, and brand 2 then
        // gets the one whose ids start at 500.
        f.gateway.answerPages(method, {25, 8});
        f.gateway.answerPages(method, {25}, 500);
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        const MarquePtr a = marque(1);
        f.annoncesParMarqueService.load(a);
        QVERIFY(complete.wait());
        QCOMPARE(f.gateway.callTexts().value(0), u"Marques.getAnnoncesByMarqueId [1,16]"_s);
        const std::shared_ptr<AnnonceList> first = f.annoncesParMarque.entries();
        QVERIFY(first->size() > 0);
        QCOMPARE(f.annoncesParMarqueService.marque(), a);

        // The same brand again, after its first page: a later page with the cursor.
        const int last = first->last()->id;
        // A new object with the same id: it has to count as the same brand and therefore ask for
        // the next page.
        f.annoncesParMarqueService.load(marque(1));
        QCOMPARE(f.gateway.calls().size(), 2);
        QCOMPARE(f.gateway.callTexts().value(1),
                 u"Marques.getAnnoncesByMarqueId [1,16,%1]"_s.arg(last));
        QVERIFY(f.annoncesParMarqueService.loadingMore());
        QVERIFY(complete.wait());
        // The later page grows the list already held, 25 + 8 = 33, rather than putting a new one
        // in its place.
        QCOMPARE(first->size(), 33);

        // Another brand: its first page replaces the list.
        complete.clear();
        f.annoncesParMarqueService.load(marque(2));
        // A first page is not "more", even while its request is under way.
        QVERIFY(!f.annoncesParMarqueService.loadingMore());
        // `first` keeps the old list alive, so the new one cannot be given the same address and
        // the comparison of pointers is sound.
        QTRY_VERIFY(f.annoncesParMarque.entries() != first);
        QCOMPARE(f.gateway.callTexts().last(), u"Marques.getAnnoncesByMarqueId [2,16]"_s);
        QCOMPARE(idsOf(*f.annoncesParMarque.entries()).first(), 500);
    }

    void anotherBrandDropsTheLatePage()
    {
        // Brand A's later page is on its way when brand B is asked for: B never shows A's ads.
        Feeds f;
        const QString method = u"Marques.getAnnoncesByMarqueId"_s;
        // Brand A takes both of these pages, ids 1 to 25 and 26 to 50; brand B's page below starts
        // at 900, so a stray ad of A would show by its id.
        f.gateway.answerPages(method, {25, 25});
        f.gateway.answerPages(method, {25}, 900);
        f.annoncesParMarqueService.load(marque(1));
        QTRY_VERIFY(f.annoncesParMarque.hasEntries());
        const std::shared_ptr<AnnonceList> listOfA = f.annoncesParMarque.entries();
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        QSignalSpy noMore(&f.appSignals.noMoreAnnoncesFoundSignal, &Signal::dispatched);
        QSignalSpy answered(&f.annoncesParMarqueService.feed(), &PagedFeed::answered);

        // From here answers wait until released by the number of their call, counted from 0: A's
        // first page was 0, its later page is 1 and B's first page is 2.
        f.gateway.hold();
        f.annoncesParMarqueService.load(marque(1));
        QVERIFY(listOfA->showsLoadingRow());
        f.annoncesParMarqueService.load(marque(2));
        // The loading row goes as soon as B is asked for. A's answer will be dropped, so nothing
        // would take the row away later.
        QVERIFY(!listOfA->showsLoadingRow());
        // B's first page lands first, A's later page after it.
        f.gateway.release(2);
        QTRY_COMPARE(complete.count(), 1);
        f.gateway.release(1);
        QTest::qWait(20);
        QCOMPARE(complete.count(), 1);
        // The dropped page is not even reported as answered, so whoever waits on that signal hears
        // of B's page alone.
        QCOMPARE(answered.count(), 1);
        QCOMPARE(noMore.count(), 0);
        QCOMPARE(idsOf(*f.annoncesParMarque.entries()), idRange(900, 25));
        QCOMPARE(listOfA->size(), 25);
        QVERIFY(!f.annoncesParMarqueService.loadingMore());
    }

    void failedFirstBrandPageIsAskedAgain_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::newRow("fault") << true;
        QTest::newRow("no list") << false;
    }
    void failedFirstBrandPageIsAskedAgain()
    {
        QFETCH(bool, fault);
        // Another brand's ads are still in the model: asking brand 3 again must not page on
        // after them.
        Feeds f;
        const QString method = u"Marques.getAnnoncesByMarqueId"_s;
        f.gateway.answerPages(method, {25});
        // The two ways to fail: the call itself fails, or it succeeds with something that is no
        // list.
        if (fault)
            f.gateway.fault(method);
        else
            f.gateway.answer(method, AmfValue::string(u"maintenance"_s));
        f.gateway.answerPages(method, {25}, 100);
        QSignalSpy answered(&f.annoncesParMarqueService.feed(), &PagedFeed::answered);
        f.annoncesParMarqueService.load(marque(2));
        // answered() is raised for failed requests as well as for pages, so the same wait serves
        // every step here.
        QVERIFY(answered.wait());
        f.annoncesParMarqueService.load(marque(3));
        QVERIFY(answered.wait());
        // The failure makes the service forget brand 3. Were it kept, the next load would take it
        // for the same brand and ask for a later page.
        QVERIFY(!f.annoncesParMarqueService.marque());
        f.annoncesParMarqueService.load(marque(3));
        QVERIFY(answered.wait());
        // The last two requests are alike: the repeated one carries no cursor, although the model
        // still holds 25 ads of brand 2.
        QCOMPARE(f.gateway.callTexts(), (QStringList{u"Marques.getAnnoncesByMarqueId [2,16]"_s,
                                                     u"Marques.getAnnoncesByMarqueId [3,16]"_s,
                                                     u"Marques.getAnnoncesByMarqueId [3,16]"_s}));
        QCOMPARE(idsOf(*f.annoncesParMarque.entries()), idRange(100, 25));
    }

    void pagesWithOddElements_data()
    {
        const auto adWithId = [](int id) {
            Annonce annonce;
            annonce.id = id;
            return VoMapping::toAmf(annonce);
        };
        Marque brand;
        brand.id = 9;
        QTest::addColumn<AmfValue>("answer");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("signal");
        // Elements that are not ads are skipped, and the ads around them keep their order.
        QTest::newRow("a null among ads")
            << AmfValue::array({adWithId(1), AmfValue::null(), adWithId(2)}) << QList<int>{1, 2}
            << u"complete"_s;
        QTest::newRow("a brand among ads")
            << AmfValue::array({VoMapping::toAmf(brand), adWithId(3)}) << QList<int>{3}
            << u"complete"_s;
        // An object without a class name is still read as an ad, by its field names.
        QTest::newRow("an anonymous ad")
            << AmfValue::array({AmfValue::anonymousObject({{u"id"_s, AmfValue::integer(4)}})})
            << QList<int>{4} << u"complete"_s;
        // A list that holds something but no ad is an error, unlike the empty list in the next
        // row, which means that there are no ads.
        QTest::newRow("no element is an ad")
            << AmfValue::array({AmfValue::null(), AmfValue::string(u"x"_s)}) << QList<int>{}
            << u"error"_s;
        QTest::newRow("an empty list") << AmfValue::array({}) << QList<int>{} << u"none"_s;
        // None of the three counted signals may come for an answer that is no list; only
        // answered() tells that it arrived.
        QTest::newRow("no list") << AmfValue::boolean(false) << QList<int>{} << QString();
    }
    void pagesWithOddElements()
    {
        QFETCH(AmfValue, answer);
        QFETCH(QList<int>, ids);
        QFETCH(QString, signal);
        Feeds f;
        f.gateway.answer(u"Nouvelles.getNewAnnonces"_s, answer);
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        QSignalSpy error(&f.appSignals.annoncesErrorSignal, &Signal::dispatched);
        QSignalSpy none(&f.appSignals.noAnnoncesFoundSignal, &Signal::dispatched);
        QSignalSpy answered(&f.annoncesService.nouvellesFeed(), &PagedFeed::answered);
        f.annoncesService.loadNewAnnonces();
        // The one signal common to all rows, so the wait ends whichever outcome the answer leads
        // to.
        QVERIFY(answered.wait());
        QCOMPARE(idsOf(*f.newAnnonces.entries()), ids);
        QCOMPARE(complete.count(), signal == u"complete"_s ? 1 : 0);
        QCOMPARE(error.count(), signal == u"error"_s ? 1 : 0);
        QCOMPARE(none.count(), signal == u"none"_s ? 1 : 0);
        QVERIFY(!f.annoncesService.isLoadingNewAnnonces());
    }

    void criteriaMap_data()
    {
        QTest::addColumn<bool>("avecPhoto");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("without pictures")
            << false
            << QStringList{u"marque"_s, u"energie"_s, u"ville"_s, u"budgetMin"_s, u"budgetMax"_s};
        QTest::newRow("with pictures")
            << true << QStringList{u"marque"_s,    u"energie"_s,   u"ville"_s,
                                   u"avecPhoto"_s, u"budgetMin"_s, u"budgetMax"_s};
    }
    void criteriaMap()
    {
        QFETCH(bool, avecPhoto);
        SearchQuery query;
        // Three structures, of which just the key goes out: 12 for the brand, 2 for the energy and
        // the text "5" for the city. The names stay behind.
        query.marque = Marque{12, {}, u"Dacia"_s, {}};
        query.energie = Energie{u"Diesel"_s, 2};
        query.ville = Ville{u"5"_s, u"Rabat"_s};
        query.avecPhoto = avecPhoto;
        query.budget = Budget{20000, 150000, {}};
        const AmfValue map = AnnonceSearchService::criteria(query);
        // Collected in the map's own order, so the comparison with the row's list checks the order
        // of the keys too.
        QStringList keys;
        for (const AmfMember &member : map.members())
            keys.append(member.name);
        QTEST(keys, "keys");
        // The criteria travel as a plain map, not as an object of a named class.
        QVERIFY(map.className().isEmpty());
        QCOMPARE(map.value(u"marque"), AmfValue::integer(12));
        QCOMPARE(map.value(u"energie"), AmfValue::integer(2));
        QCOMPARE(map.value(u"ville"), AmfValue::string(u"5"_s));
        // Compared as doubles, so it does not matter which numeric type the map uses for the
        // budget.
        QCOMPARE(map.value(u"budgetMin").toDouble(), 20000.0);
        QCOMPARE(map.value(u"budgetMax").toDouble(), 150000.0);
        if (avecPhoto)
            QCOMPARE(map.value(u"avecPhoto"), AmfValue::boolean(true));
        // What was not chosen is left out and not sent as a default: an empty query has no
        // members, not even a budget. For the same reason avecPhoto is missing above instead of
        // being false.
        QVERIFY(AnnonceSearchService::criteria(SearchQuery{}).members().isEmpty());
    }

    void searchPagesAndEmptyAnswers()
    {
        Feeds f;
        const QString method = u"Search.submitSearch"_s;
        // Two full pages, an empty later page for the same search, and an empty first page for the
        // search at the end.
        f.gateway.answerPages(method, {25, 25, 0, 0});
        QSignalSpy complete(&f.appSignals.annonceSearchCompleteSignal, &Signal::dispatched);
        QSignalSpy none(&f.appSignals.noAnnoncesFoundSignal, &Signal::dispatched);
        QSignalSpy noMore(&f.appSignals.noMoreAnnoncesFoundSignal, &Signal::dispatched);
        SearchQuery everything;
        everything.budget = Budget{0, 100000000, {}};
        f.annonceSearchService.submitSearch(everything);
        QVERIFY(complete.wait());
        QCOMPARE(f.annonceSearch.entries()->size(), 25);
        QCOMPARE(f.gateway.callTexts().value(0),
                 u"Search.submitSearch [{\"budgetMin\":0,\"budgetMax\":100000000},16]"_s);

        const int last = f.annonceSearch.entries()->last()->id;
        f.annonceSearchService.loadMore();
        QVERIFY(f.annonceSearchService.loadingMore());
        QVERIFY(complete.wait());
        // The criteria are sent again with the later page, and the last ad's id follows them: the
        // text ends in ",16,25]".
        QVERIFY(f.gateway.callTexts().value(1).endsWith(u",16,%1]"_s.arg(last)));
        QCOMPARE(f.annonceSearch.entries()->size(), 50);

        // An empty later page ends the list and leaves it as it was.
        f.annonceSearchService.loadMore();
        QVERIFY(noMore.wait());
        QCOMPARE(f.annonceSearch.entries()->size(), 50);
        QCOMPARE(none.count(), 0);

        // A query nothing matches: no ads, and the previous results stay.
        const std::shared_ptr<AnnonceList> shown = f.annonceSearch.entries();
        SearchQuery nothing;
        nothing.budget = Budget{1, 2, {}};
        f.annonceSearchService.submitSearch(nothing);
        // An empty first page raises noAnnoncesFoundSignal; the empty later page above raised
        // noMoreAnnoncesFoundSignal, whose count stays at 1.
        QVERIFY(none.wait());
        // Compares the pointers: the model keeps the very same list object, not an equal copy.
        QCOMPARE(f.annonceSearch.entries(), shown);
        QCOMPARE(noMore.count(), 1);
    }

    void aNewSearchDropsTheEarlierAnswer()
    {
        Feeds f;
        f.gateway.hold();
        SearchQuery opel;
        opel.marque = *marque(15);
        SearchQuery renault;
        renault.marque = *marque(1);
        // Answers are matched to calls in the order sent: the Opel search gets 9 ads, the Renault
        // search 25 with ids from 100.
        f.gateway.answerPages(u"Search.submitSearch"_s, {9});
        f.gateway.answerPages(u"Search.submitSearch"_s, {25}, 100);
        f.annonceSearchService.submitSearch(opel);
        f.annonceSearchService.submitSearch(renault);
        QSignalSpy complete(&f.appSignals.annonceSearchCompleteSignal, &Signal::dispatched);
        // Call 1 is the second search. Its answer lands before that of call 0, which then arrives
        // for a search no longer wanted and must change nothing.
        f.gateway.release(1);
        QVERIFY(complete.wait());
        f.gateway.release(0);
        QTest::qWait(20);
        QCOMPARE(complete.count(), 1);
        QCOMPARE(f.annonceSearch.entries()->size(), 25);
        QCOMPARE(f.annonceSearch.entries()->at(0)->id, 100);
        QCOMPARE(f.annonceSearchService.searchQuery()->marque->id, 1);
    }

    void searchListsOfChoices()
    {
        Feeds f;
        Marque dacia{4, {}, u"Dacia"_s, {}};
        dacia.models.append(Modele{{}, u"41"_s, u"Logan"_s, {}});
        f.gateway.answer(u"Search.getAllMarques"_s, AmfValue::array({VoMapping::toAmf(dacia)}));
        f.gateway.answer(u"Search.getVilles"_s,
                         AmfValue::array({VoMapping::toAmf(Ville{u"5"_s, u"Rabat"_s})}));
        QSignalSpy marques(&f.appSignals.annonceSearchMarqueCompleteSignal, &Signal::dispatched);
        QSignalSpy villes(&f.appSignals.annonceSearchVilleCompleteSignal, &Signal::dispatched);
        f.annonceSearchService.loadMarques();
        f.annonceSearchService.loadVille();
        // Neither signal may come from within the call itself, so a caller still has time to
        // listen after asking.
        QCOMPARE(marques.count() + villes.count(), 0);
        QTRY_VERIFY(marques.count() == 1 && villes.count() == 1);
        QCOMPARE(f.gateway.callTexts(),
                 (QStringList{u"Search.getAllMarques []"_s, u"Search.getVilles []"_s}));
        QCOMPARE(f.annonceSearch.marqueResult()->first()->models.first().name, u"Logan"_s);
        QCOMPARE(f.annonceSearch.villeResult()->first().name, u"Rabat"_s);

        f.annonceSearchService.loadEnergie();
        f.annonceSearchService.loadEnergie();
        // Read without a wait, so loadEnergie() fills the list itself before it returns. Asking
        // twice must leave 5 entries and not 10.
        QCOMPARE(f.annonceSearch.energieResult()->size(), 5);
        QCOMPARE(f.annonceSearch.energieResult()->at(3).name, u"Electricité"_s);
        f.annonceSearchService.loadCategory();
        QCOMPARE(f.annonceSearch.categoryResult()->last().name, u"Véhicule Ancien"_s);
    }

    void failedCityListIsReported()
    {
        Feeds f;
        f.gateway.fault(u"Search.getVilles"_s);
        QSignalSpy error(&f.appSignals.annonceSearchErrorSignal, &Signal::dispatched);
        f.annonceSearchService.loadVille();
        QVERIFY(error.wait());
        // No list at all after a failure, which differs from a list with no cities in it.
        QVERIFY(!f.annonceSearch.villeResult());
    }

    void friendMailResult_data()
    {
        QTest::addColumn<AmfValue>("result");
        QTest::addColumn<bool>("sent");
        // The answer has no fixed type, so isSent() judges it loosely: zero of either number type,
        // empty text, null, an absent value and an empty list mean not sent, while 1 and a text
        // count as sent.
        QTest::newRow("true") << AmfValue::boolean(true) << true;
        QTest::newRow("false") << AmfValue::boolean(false) << false;
        QTest::newRow("zero") << AmfValue::integer(0) << false;
        QTest::newRow("zero double") << AmfValue::number(0.0) << false;
        QTest::newRow("one") << AmfValue::integer(1) << true;
        QTest::newRow("empty text") << AmfValue::string({}) << false;
        QTest::newRow("text") << AmfValue::string(u"ok"_s) << true;
        QTest::newRow("null") << AmfValue::null() << false;
        QTest::newRow("absent") << AmfValue::undefined() << false;
        QTest::newRow("empty list") << AmfValue::array({}) << false;
    }
    void friendMailResult()
    {
        QFETCH(AmfValue, result);
        QTEST(MailService::isSent(result), "sent");
    }

    void mails_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::newRow("answered") << true;
        QTest::newRow("failing") << false;
    }
    void mails()
    {
        QFETCH(bool, sent);
        Feeds f;
        if (sent) {
            f.gateway.answer(u"Mail.contacterAnnonceur"_s, AmfValue::boolean(true));
            f.gateway.answer(u"Mail.envoyerAUnAmi"_s, AmfValue::boolean(true));
        } // else nothing is scripted: both calls fail
        // Both services work on the same gateway and signals, so the order of the two send() calls
        // below fixes the order of the recorded calls.
        SendMailService toAnnonceur(f.gateway, f.appSignals);
        SendMailToFriendService toFriend(f.gateway, f.appSignals);
        QSignalSpy toAnnonceurSent(&f.appSignals.sendMailCompleteSignal, &Signal::dispatched);
        QSignalSpy toFriendSent(&f.appSignals.sendMailToFriendCompleteSignal, &Signal::dispatched);
        // The mail services report failures through the signal that the feeds use too, so two
        // failing mails give a count of 2.
        QSignalSpy failed(&f.appSignals.annoncesErrorSignal, &Signal::dispatched);

        toAnnonceur.send({u"Amine"_s, u"amine@example.ma"_s, u"Rabat"_s, u"0612345678"_s,
                          u"Bonjour"_s, true, u"http://127.0.0.1/a/1"_s, u"Clio"_s, u"90 000 DH"_s,
                          1});
        toFriend.send({u"Clio"_s, u"http://127.0.0.1/a/1"_s, u"Amine"_s, u"amine@example.ma"_s,
                       u"Sara"_s, u"sara@example.ma"_s, false});
        // Each mail ends in one signal, sent or failed, so a sum of 2 means both are done in
        // either row.
        QTRY_VERIFY(toAnnonceurSent.count() + toFriendSent.count() + failed.count() == 2);
        QCOMPARE(toAnnonceurSent.count(), sent ? 1 : 0);
        QCOMPARE(toFriendSent.count(), sent ? 1 : 0);
        QCOMPARE(failed.count(), sent ? 0 : 2);
        // Checked in both rows, as a call is recorded even when it fails. The fields go out as
        // separate arguments in the order given to send(), with true and 1 kept as a boolean and a
        // number.
        QCOMPARE(
            f.gateway.callTexts().value(0),
            u"Mail.contacterAnnonceur [\"Amine\",\"amine@example.ma\",\"Rabat\","
            u"\"0612345678\",\"Bonjour\",true,\"http://127.0.0.1/a/1\",\"Clio\",\"90 000 DH\",1]"_s);
        QCOMPARE(
            f.gateway.callTexts().value(1),
            u"Mail.envoyerAUnAmi [\"Clio\",\"http://127.0.0.1/a/1\",\"Amine\",\"amine@example.ma\","
            u"\"Sara\",\"sara@example.ma\",false]"_s);
    }
};

// Sets up an application without a window system: the services and models need an event loop for
// their answers but no screen.
QTEST_GUILESS_MAIN(TestFeeds)
#include "tst_feeds.moc"
