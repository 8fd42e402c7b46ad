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
#include "support/FeedsFixture.h"
#include "support/GatewayProcess.h"
#include "utils/AnnonceUtils.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// The gateway listens before the feeds take its address.
struct Gateway
{
    explicit Gateway(const QStringList &arguments) : started(gateway.start(arguments)) {}

    GatewayProcess gateway;
    const bool started;
};

/// The feeds, the search and their models, talking to one demo gateway.
struct Feeds : Gateway, FeedsFixture
{
    explicit Feeds(const QStringList &gatewayArguments = {})
        : Gateway(gatewayArguments), FeedsFixture(gateway.gatewayUrl())
    {
    }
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
            top ? f.annoncesService.loadTopOccasion() : f.annoncesService.loadNewAnnonces();
        };
        const auto busy = [&] {
            return top ? f.annoncesService.isLoadingTopAnnonces()
                       : f.annoncesService.isLoadingNewAnnonces();
        };
        const QString method = top ? u"Top.getTopAnnonces"_s : u"Nouvelles.getNewAnnonces"_s;
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);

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
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        QSignalSpy noMore(&f.appSignals.noMoreAnnoncesFoundSignal, &Signal::dispatched);
        QSignalSpy none(&f.appSignals.noAnnoncesFoundSignal, &Signal::dispatched);
        int pages = 0;
        while (noMore.isEmpty() && pages < 100) {
            f.annoncesService.loadTopOccasion();
            QTRY_VERIFY_WITH_TIMEOUT(!f.annoncesService.isLoadingTopAnnonces(), 10000);
            ++pages;
        }
        QCOMPARE(noMore.count(), 1);
        QCOMPARE(none.count(), 0);
        QCOMPARE(complete.count(), pages - 1);
        const qsizetype size = f.topOccasion.entries()->size();
        QVERIFY(size >= 200);
        // The empty answer left the model as it was.
        f.annoncesService.loadTopOccasion();
        QVERIFY(noMore.wait(10000));
        QCOMPARE(f.topOccasion.entries()->size(), size);
    }

    void faultClearsTheBusyFlagFirst()
    {
        Feeds f({u"--fail"_s, u"Nouvelles"_s});
        QVERIFY(f.started);
        bool busyWhenReported = true;
        f.appSignals.annoncesErrorSignal.listen(
            this, [&] { busyWhenReported = f.annoncesService.isLoadingNewAnnonces(); });
        QSignalSpy error(&f.appSignals.annoncesErrorSignal, &Signal::dispatched);
        f.annoncesService.loadNewAnnonces();
        QVERIFY(error.wait(10000));
        QVERIFY(!busyWhenReported);
        QVERIFY(!f.newAnnonces.notFirstAcces());
    }

    void brandFeedFirstAndLaterPages()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        const MarquePtr a = marque(1);
        f.annoncesParMarqueService.load(a);
        QVERIFY(complete.wait(10000));
        QCOMPARE(f.gateway.calls().value(0), u"Marques.getAnnoncesByMarqueId [1,16]"_s);
        const std::shared_ptr<AnnonceList> first = f.annoncesParMarque.entries();
        QVERIFY(first->size() > 0);
        QCOMPARE(f.annoncesParMarqueService.marque(), a);

        // The same brand again, after its first page: a later page with the cursor.
        const int last = first->last()->id;
        first->append(Annonce::loadingRow());
        f.annoncesParMarqueService.load(marque(1));
        QTRY_VERIFY_WITH_TIMEOUT(f.gateway.calls().size() == 2, 10000);
        QCOMPARE(f.gateway.calls().value(1),
                 u"Marques.getAnnoncesByMarqueId [1,16,%1]"_s.arg(last));
        QVERIFY(f.annoncesParMarqueService.loadingMore());

        // Another brand: its first page replaces the list.
        complete.clear();
        f.annoncesParMarqueService.load(marque(2));
        QVERIFY(!f.annoncesParMarqueService.loadingMore());
        QTRY_VERIFY_WITH_TIMEOUT(f.annoncesParMarque.entries() != first, 10000);
        QCOMPARE(f.gateway.calls().last(), u"Marques.getAnnoncesByMarqueId [2,16]"_s);
    }

    void failedFirstBrandPageIsAskedAgain()
    {
        Feeds f({u"--fail"_s, u"Marques.getAnnoncesByMarqueId"_s});
        QVERIFY(f.started);
        QSignalSpy error(&f.appSignals.annoncesErrorSignal, &Signal::dispatched);
        f.annoncesParMarqueService.load(marque(3));
        QVERIFY(error.wait(10000));
        QVERIFY(!f.annoncesParMarqueService.marque());
        f.annoncesParMarqueService.load(marque(3));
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
        f.annonceSearchService.submitSearch(query);
        QTRY_VERIFY_WITH_TIMEOUT(!f.gateway.calls().isEmpty(), 10000);
        QCOMPARE(f.gateway.calls().value(0),
                 u"Search.submitSearch [{\"marque\":12,\"energie\":2,\"ville\":\"5\","
                 u"\"budgetMin\":20000,\"budgetMax\":150000},16]"_s);
    }

    void searchPagesAndEmptyAnswers()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy complete(&f.appSignals.annonceSearchCompleteSignal, &Signal::dispatched);
        QSignalSpy none(&f.appSignals.noAnnoncesFoundSignal, &Signal::dispatched);
        SearchQuery everything;
        everything.budget = Budget{0, 100000000, {}};
        f.annonceSearchService.submitSearch(everything);
        QVERIFY(complete.wait(10000));
        QCOMPARE(f.annonceSearch.entries()->size(), 25);
        const QString firstCall = f.gateway.calls().value(0);
        QVERIFY2(firstCall.startsWith(u"Search.submitSearch [{"_s) &&
                     firstCall.endsWith(u"},16]"_s),
                 qPrintable(firstCall));

        const int last = f.annonceSearch.entries()->last()->id;
        f.annonceSearch.entries()->append(Annonce::loadingRow());
        f.annonceSearchService.loadMore();
        QVERIFY(complete.wait(10000));
        QVERIFY(f.gateway.calls().value(1).endsWith(u",16,%1]"_s.arg(last)));
        QCOMPARE(f.annonceSearch.entries()->size(), 51);

        // A query nothing matches: no ads, and the previous results stay.
        const std::shared_ptr<AnnonceList> shown = f.annonceSearch.entries();
        SearchQuery nothing;
        nothing.budget = Budget{1, 2, {}};
        f.annonceSearchService.submitSearch(nothing);
        QVERIFY(none.wait(10000));
        QCOMPARE(f.annonceSearch.entries(), shown);
    }

    void searchListsOfChoices()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy marques(&f.appSignals.annonceSearchMarqueCompleteSignal, &Signal::dispatched);
        QSignalSpy villes(&f.appSignals.annonceSearchVilleCompleteSignal, &Signal::dispatched);
        f.annonceSearchService.loadMarques();
        f.annonceSearchService.loadVille();
        QTRY_VERIFY_WITH_TIMEOUT(marques.count() == 1 && villes.count() == 1, 10000);
        QVERIFY(f.annonceSearch.marqueResult()->size() >= 30);
        QVERIFY(!f.annonceSearch.marqueResult()->first()->models.isEmpty());
        QVERIFY(f.annonceSearch.villeResult()->size() >= 40);

        f.annonceSearchService.loadEnergie();
        f.annonceSearchService.loadEnergie();
        QCOMPARE(f.annonceSearch.energieResult()->size(), 5);
        QCOMPARE(f.annonceSearch.energieResult()->at(3).name, u"Electricité"_s);
        f.annonceSearchService.loadCategory();
        QCOMPARE(f.annonceSearch.categoryResult()->last().name, u"Véhicule Ancien"_s);
    }

    void failedCityListIsReported()
    {
        Feeds f({u"--fail"_s, u"Search.getVilles"_s});
        QVERIFY(f.started);
        QSignalSpy error(&f.appSignals.annonceSearchErrorSignal, &Signal::dispatched);
        f.annonceSearchService.loadVille();
        QVERIFY(error.wait(10000));
        QVERIFY(!f.annonceSearch.villeResult());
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
        SendMailService toAnnonceur(f.calls, f.appSignals);
        SendMailToFriendService toFriend(f.calls, f.appSignals);
        QSignalSpy toAnnonceurSent(&f.appSignals.sendMailCompleteSignal, &Signal::dispatched);
        QSignalSpy toFriendSent(&f.appSignals.sendMailToFriendCompleteSignal, &Signal::dispatched);
        QSignalSpy failed(&f.appSignals.annoncesErrorSignal, &Signal::dispatched);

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
