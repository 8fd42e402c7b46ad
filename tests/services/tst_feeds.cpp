#include "controllers/signals/Signals.h"
#include "device/ScreenMetrics.h"
#include "models/AnnonceSearchModel.h"
#include "models/AnnoncesParMarqueModel.h"
#include "models/NewAnnoncesModel.h"
#include "models/TopOccasionModel.h"
#include "services/AnnonceSearchService.h"
#include "services/AnnoncesParMarqueService.h"
#include "services/AnnoncesService.h"
#include "services/SendMailService.h"
#include "services/SendMailToFriendService.h"
#include "support/GatewayProcess.h"
#include "utils/AnnonceUtils.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// The feeds with their models and signals, talking to one demo gateway. The device is a
/// dpi240 phone, so every request for ads carries the list font size 16.
struct Feeds
{
    // The gateway listens before the services take its address.
    explicit Feeds(const QStringList &gatewayArguments = {})
        : started(gateway.start(gatewayArguments))
    {
    }

    GatewayCalls calls() { return {&network, gateway.gatewayUrl()}; }

    GatewayProcess gateway;
    bool started;
    QNetworkAccessManager network;
    ScreenMetrics metrics{480, 240, QSizeF(480, 800), u"AND 6.4.2"_s};
    AnnonceUtils utils{metrics};
    AppSignals signals_;
    NewAnnoncesModel newAnnonces{signals_.annoncesCompleteSignal};
    TopOccasionModel topOccasion{signals_.annoncesCompleteSignal};
    AnnoncesParMarqueModel parMarque{signals_.annoncesCompleteSignal};
    AnnonceSearchModel search{signals_};
    AnnoncesService annonces{calls(), newAnnonces, topOccasion, utils, signals_};
    AnnoncesParMarqueService marques{calls(), parMarque, utils, signals_};
    AnnonceSearchService searchService{calls(), search, utils, signals_};
};

MarquePtr marque(int id)
{
    auto m = std::make_shared<Marque>();
    m->id = id;
    return m;
}

} // namespace

/// The ad feeds, the search and the mail services against a running demo gateway.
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
        QVERIFY2(f.started, qPrintable(f.gateway.errorString()));
        GrowingAnnoncesModel &model =
            top ? static_cast<GrowingAnnoncesModel &>(f.topOccasion) : f.newAnnonces;
        const auto load = [&] {
            top ? f.annonces.loadTopOccasion() : f.annonces.loadNewAnnonces();
        };
        const auto busy = [&] {
            return top ? f.annonces.isLoadingTopAnnonces() : f.annonces.isLoadingNewAnnonces();
        };
        const QString method = top ? u"Top.getTopAnnonces"_s : u"Nouvelles.getNewAnnonces"_s;
        QSignalSpy complete(&f.signals_.annoncesCompleteSignal, &Signal::dispatched);

        load();
        QVERIFY(busy());
        QVERIFY(complete.wait(10000));
        QVERIFY(!busy());
        QCOMPARE(model.entries()->size(), 25);
        QCOMPARE(f.gateway.calls().value(0), method + u" [16]"_s);

        // The screen puts its loading row at the end before it asks for the next page.
        const int last = model.entries()->last()->id;
        model.entries()->append(Annonce::loadingRow());
        load();
        QVERIFY(complete.wait(10000));
        QCOMPARE(f.gateway.calls().value(1), u"%1 [16,%2]"_s.arg(method).arg(last));
        QCOMPARE(model.entries()->size(), 51);
        QVERIFY(model.entries()->at(25)->isLoadingRow());
        QVERIFY(model.entries()->at(26)->id != last);
    }

    void endOfTheList()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy complete(&f.signals_.annoncesCompleteSignal, &Signal::dispatched);
        QSignalSpy noMore(&f.signals_.noMoreAnnoncesFoundSignal, &Signal::dispatched);
        QSignalSpy none(&f.signals_.noAnnoncesFoundSignal, &Signal::dispatched);
        int pages = 0;
        while (noMore.isEmpty() && pages < 100) {
            f.annonces.loadTopOccasion();
            QTRY_VERIFY_WITH_TIMEOUT(!f.annonces.isLoadingTopAnnonces(), 10000);
            ++pages;
        }
        QCOMPARE(noMore.count(), 1);
        QCOMPARE(none.count(), 0);
        QCOMPARE(complete.count(), pages - 1);
        const qsizetype size = f.topOccasion.entries()->size();
        QVERIFY(size >= 200);
        // The empty answer left the model as it was.
        f.annonces.loadTopOccasion();
        QVERIFY(noMore.wait(10000));
        QCOMPARE(f.topOccasion.entries()->size(), size);
    }

    void faultClearsTheBusyFlagFirst()
    {
        Feeds f({u"--fail"_s, u"Nouvelles"_s});
        QVERIFY(f.started);
        bool busyWhenReported = true;
        f.signals_.annoncesErrorSignal.listen(
            this, [&] { busyWhenReported = f.annonces.isLoadingNewAnnonces(); });
        QSignalSpy error(&f.signals_.annoncesErrorSignal, &Signal::dispatched);
        f.annonces.loadNewAnnonces();
        QVERIFY(error.wait(10000));
        QVERIFY(!busyWhenReported);
        QVERIFY(!f.newAnnonces.notFirstAcces());
    }

    void brandFeedFirstAndLaterPages()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy complete(&f.signals_.annoncesCompleteSignal, &Signal::dispatched);
        const MarquePtr a = marque(1);
        f.marques.load(a);
        QVERIFY(complete.wait(10000));
        QCOMPARE(f.gateway.calls().value(0), u"Marques.getAnnoncesByMarqueId [1,16]"_s);
        const std::shared_ptr<AnnonceList> first = f.parMarque.entries();
        QVERIFY(first->size() > 0);
        QCOMPARE(f.marques.marque(), a);

        // The same brand again, after its first page: a later page with the cursor.
        const int last = first->last()->id;
        first->append(Annonce::loadingRow());
        f.marques.load(marque(1));
        QTRY_VERIFY_WITH_TIMEOUT(f.gateway.calls().size() == 2, 10000);
        QCOMPARE(f.gateway.calls().value(1),
                 u"Marques.getAnnoncesByMarqueId [1,16,%1]"_s.arg(last));
        QVERIFY(f.marques.loadingMore());

        // Another brand: its first page replaces the list.
        complete.clear();
        f.marques.load(marque(2));
        QVERIFY(!f.marques.loadingMore());
        QTRY_VERIFY_WITH_TIMEOUT(f.parMarque.entries() != first, 10000);
        QCOMPARE(f.gateway.calls().last(), u"Marques.getAnnoncesByMarqueId [2,16]"_s);
    }

    void failedFirstBrandPageIsAskedAgain()
    {
        Feeds f({u"--fail"_s, u"Marques.getAnnoncesByMarqueId"_s});
        QVERIFY(f.started);
        QSignalSpy error(&f.signals_.annoncesErrorSignal, &Signal::dispatched);
        f.marques.load(marque(3));
        QVERIFY(error.wait(10000));
        QVERIFY(!f.marques.marque());
        f.marques.load(marque(3));
        QVERIFY(error.wait(10000));
        QCOMPARE(f.gateway.calls(), (QStringList{u"Marques.getAnnoncesByMarqueId [3,16]"_s,
                                                 u"Marques.getAnnoncesByMarqueId [3,16]"_s}));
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
        query.marque = Marque{12, {}, u"Dacia"_s, {}};
        query.energie = Energie{u"Diesel"_s, 2};
        query.ville = Ville{u"5"_s, u"Rabat"_s};
        query.avecPhoto = avecPhoto;
        query.budget = Budget{20000, 150000, {}};
        const AmfValue map = AnnonceSearchService::criteria(query);
        QStringList keys;
        for (const AmfMember &member : map.members())
            keys.append(member.name);
        QTEST(keys, "keys");
        QVERIFY(map.className().isEmpty());
        QCOMPARE(map.value(u"marque"), AmfValue::integer(12));
        QCOMPARE(map.value(u"energie"), AmfValue::integer(2));
        QCOMPARE(map.value(u"ville"), AmfValue::string(u"5"_s));
        QCOMPARE(map.value(u"budgetMin").toDouble(), 20000.0);
        QCOMPARE(map.value(u"budgetMax").toDouble(), 150000.0);
        if (avecPhoto)
            QCOMPARE(map.value(u"avecPhoto"), AmfValue::boolean(true));
        QVERIFY(AnnonceSearchService::criteria(SearchQuery{}).members().isEmpty());
    }

    void criteriaMapOnTheWire()
    {
        Feeds f;
        QVERIFY(f.started);
        SearchQuery query;
        query.marque = Marque{12, {}, u"Alfa Romeo"_s, {}};
        query.energie = Energie{u"Diesel"_s, 2};
        query.ville = Ville{u"5"_s, u"Rabat"_s};
        query.budget = Budget{20000, 150000, {}};
        f.searchService.submitSearch(query);
        QTRY_VERIFY_WITH_TIMEOUT(!f.gateway.calls().isEmpty(), 10000);
        QCOMPARE(f.gateway.calls().value(0),
                 u"Search.submitSearch [{\"marque\":12,\"energie\":2,\"ville\":\"5\","
                 u"\"budgetMin\":20000,\"budgetMax\":150000},16]"_s);
    }

    void searchPagesAndEmptyAnswers()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy complete(&f.signals_.annonceSearchCompleteSignal, &Signal::dispatched);
        QSignalSpy none(&f.signals_.noAnnoncesFoundSignal, &Signal::dispatched);
        SearchQuery everything;
        everything.budget = Budget{0, 100000000, {}};
        f.searchService.submitSearch(everything);
        QVERIFY(complete.wait(10000));
        QCOMPARE(f.search.entries()->size(), 25);
        const QString firstCall = f.gateway.calls().value(0);
        QVERIFY2(firstCall.startsWith(u"Search.submitSearch [{"_s) &&
                     firstCall.endsWith(u"},16]"_s),
                 qPrintable(firstCall));

        const int last = f.search.entries()->last()->id;
        f.search.entries()->append(Annonce::loadingRow());
        f.searchService.loadMore();
        QVERIFY(complete.wait(10000));
        QVERIFY(f.gateway.calls().value(1).endsWith(u",16,%1]"_s.arg(last)));
        QCOMPARE(f.search.entries()->size(), 51);

        // A query nothing matches: no ads, and the previous results stay.
        const std::shared_ptr<AnnonceList> shown = f.search.entries();
        SearchQuery nothing;
        nothing.budget = Budget{1, 2, {}};
        f.searchService.submitSearch(nothing);
        QVERIFY(none.wait(10000));
        QCOMPARE(f.search.entries(), shown);
    }

    void searchListsOfChoices()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy marques(&f.signals_.annonceSearchMarqueCompleteSignal, &Signal::dispatched);
        QSignalSpy villes(&f.signals_.annonceSearchVilleCompleteSignal, &Signal::dispatched);
        f.searchService.loadMarques();
        f.searchService.loadVille();
        QTRY_VERIFY_WITH_TIMEOUT(marques.count() == 1 && villes.count() == 1, 10000);
        QVERIFY(f.search.marqueResult()->size() >= 30);
        QVERIFY(!f.search.marqueResult()->first()->models.isEmpty());
        QVERIFY(f.search.villeResult()->size() >= 40);

        f.searchService.loadEnergie();
        f.searchService.loadEnergie();
        QCOMPARE(f.search.energieResult()->size(), 5);
        QCOMPARE(f.search.energieResult()->at(3).name, u"Electricité"_s);
        f.searchService.loadCategory();
        QCOMPARE(f.search.categoryResult()->last().name, u"Véhicule Ancien"_s);
    }

    void failedCityListIsReported()
    {
        Feeds f({u"--fail"_s, u"Search.getVilles"_s});
        QVERIFY(f.started);
        QSignalSpy error(&f.signals_.annonceSearchErrorSignal, &Signal::dispatched);
        f.searchService.loadVille();
        QVERIFY(error.wait(10000));
        QVERIFY(!f.search.villeResult());
    }

    void friendMailResult_data()
    {
        QTest::addColumn<AmfValue>("result");
        QTest::addColumn<bool>("sent");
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
        QTEST(SendMailToFriendService::isSent(result), "sent");
    }

    void mailsOverTheGateway_data()
    {
        QTest::addColumn<QStringList>("gatewayArguments");
        QTest::addColumn<bool>("sent");
        QTest::newRow("answered") << QStringList{} << true;
        QTest::newRow("failing") << QStringList{u"--fail"_s, u"Mail"_s} << false;
    }
    void mailsOverTheGateway()
    {
        QFETCH(QStringList, gatewayArguments);
        QFETCH(bool, sent);
        Feeds f(gatewayArguments);
        QVERIFY(f.started);
        SendMailService toAnnonceur(f.calls(), f.signals_);
        SendMailToFriendService toFriend(f.calls(), f.signals_);
        QSignalSpy toAnnonceurSent(&f.signals_.sendMailCompleteSignal, &Signal::dispatched);
        QSignalSpy toFriendSent(&f.signals_.sendMailToFriendCompleteSignal, &Signal::dispatched);
        QSignalSpy failed(&f.signals_.annoncesErrorSignal, &Signal::dispatched);

        toAnnonceur.send({u"Amine"_s, u"amine@example.ma"_s, u"Rabat"_s, u"0612345678"_s,
                          u"Bonjour"_s, true, u"http://h/a/1"_s, u"Clio"_s, u"90 000 DH"_s, 1});
        toFriend.send({u"Clio"_s, u"http://h/a/1"_s, u"Amine"_s, u"amine@example.ma"_s, u"Sara"_s,
                       u"sara@example.ma"_s, false});
        QTRY_VERIFY_WITH_TIMEOUT(
            toAnnonceurSent.count() + toFriendSent.count() + failed.count() == 2, 10000);
        QCOMPARE(toAnnonceurSent.count(), sent ? 1 : 0);
        QCOMPARE(toFriendSent.count(), sent ? 1 : 0);
        QCOMPARE(failed.count(), sent ? 0 : 2);
    }
};

QTEST_GUILESS_MAIN(TestFeeds)
#include "tst_feeds.moc"
