/*
 * Runs the feed, search and mail services against a gateway process over loopback HTTP, then
 * checks the calls that process logged and the signals and models its answers lead to. Each test
 * builds its own Feeds and with it a new process, so index 0 of the log is that test's first call.
 * Answers come through the event loop: a test sends, then waits up to 10 s before it looks at a
 * result.
 */
#include "core/controllers/signals/Signals.h"
#include "core/services/SendMailService.h"
#include "support/FeedsFixture.h"
#include "support/GatewayProcess.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// The gateway listens before the feeds take its address.
struct Started
{
    // Members are initialised in declaration order, so process must stay above started, whose
    // initialiser calls it.
    explicit Started(const QStringList &arguments) : started(process.start(arguments)) {}

    GatewayProcess process;
    const bool started;
};

/// The feeds, the search and their models, talking to one demo gateway over loopback HTTP.
struct Feeds : Started, LoopbackGateway, FeedsFixture
{
    // Bases are built left to right: the process has been started when its URL is read, and calls
    // exists when the feeds take it. Destruction runs in reverse, so the process outlives its
    // users.
    explicit Feeds(const QStringList &gatewayArguments = {})
        : Started(gatewayArguments), LoopbackGateway(process.gatewayUrl()), FeedsFixture(calls)
    {
    }
};

} // namespace

/// The feeds, the search and a mail against the demo gateway: what reaches the wire and what
/// comes back decodes into the models.
class TestFeedsOnline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newAdsPageByPage()
    {
        Feeds f;
        QVERIFY2(f.started, qPrintable(f.process.errorString()));
        QSignalSpy complete(&f.appSignals.annoncesCompleteSignal, &Signal::dispatched);
        f.annoncesService.loadNewAnnonces();
        QVERIFY(complete.wait(10000));
        QCOMPARE(f.newAnnonces.entries()->size(), 25);
        QCOMPARE(f.process.calls().value(0), u"Nouvelles.getNewAnnonces [16]"_s);

        // The next request carries this id as its second argument, so it is read before that page
        // lengthens the list.
        const int last = f.newAnnonces.entries()->last()->id;
        f.annoncesService.loadNewAnnonces();
        QVERIFY(complete.wait(10000));
        QCOMPARE(f.process.calls().value(1), u"Nouvelles.getNewAnnonces [16,%1]"_s.arg(last));
        QCOMPARE(f.newAnnonces.entries()->size(), 50);
        QVERIFY(!f.newAnnonces.entries()->showsLoadingRow());
        // Indexes 0 to 24 hold the first page, so 25 is where the second begins: it must not
        // repeat the ad the request named.
        QVERIFY(f.newAnnonces.entries()->at(25)->id != last);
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
        // Waits for the call to be logged, not for the search's answer.
        QTRY_VERIFY_WITH_TIMEOUT(!f.process.calls().isEmpty(), 10000);
        QCOMPARE(f.process.calls().value(0),
                 u"Search.submitSearch [{\"marque\":12,\"energie\":2,\"ville\":\"5\","
                 u"\"budgetMin\":20000,\"budgetMax\":150000},16]"_s);
    }

    void searchListsOfChoices()
    {
        Feeds f;
        QVERIFY(f.started);
        QSignalSpy marques(&f.appSignals.annonceSearchMarqueCompleteSignal, &Signal::dispatched);
        QSignalSpy villes(&f.appSignals.annonceSearchVilleCompleteSignal, &Signal::dispatched);
        f.annonceSearchService.loadMarques();
        f.annonceSearchService.loadVille();
        // Both loads are under way together; one joint condition accepts their answers in either
        // order.
        QTRY_VERIFY_WITH_TIMEOUT(marques.count() == 1 && villes.count() == 1, 10000);
        QVERIFY(f.annonceSearch.marqueResult()->size() >= 30);
        QVERIFY(!f.annonceSearch.marqueResult()->first()->models.isEmpty());
        QVERIFY(f.annonceSearch.villeResult()->size() >= 40);
    }

    void aFailingServiceIsAFault()
    {
        Feeds f({u"--fail"_s, u"Mail"_s});
        QVERIFY(f.started);
        SendMailService toAnnonceur(f.calls, f.appSignals);
        QSignalSpy sent(&f.appSignals.sendMailCompleteSignal, &Signal::dispatched);
        QSignalSpy failed(&f.appSignals.annoncesErrorSignal, &Signal::dispatched);
        toAnnonceur.send({u"Amine"_s, u"amine@example.ma"_s, u"Rabat"_s, u"0612345678"_s,
                          u"Bonjour"_s, true, u"http://127.0.0.1/a/1"_s, u"Clio"_s, u"90 000 DH"_s,
                          1});
        QVERIFY(failed.wait(10000));
        // Means something only after the failure has arrived; earlier, zero could just be an
        // answer still to come.
        QCOMPARE(sent.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFeedsOnline)
#include "tst_feedsonline.moc"
