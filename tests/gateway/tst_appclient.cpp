// The app's own remoting client and the velora-rpc tool against the demo gateway, end to end:
// records decode from its answers, and each injected fault reaches the client as a fault.

#include "support/GatewayProcess.h"

#include "core/services/GatewayCalls.h"
#include "wire/remoting/VoMapping.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test starts its own GatewayProcess, because faults are chosen by start options and the call
// log has to begin empty. Most go through call(), which turns the asynchronous GatewayCalls into a
// blocking one, then VoMapping makes records of the value; rpcTool() runs the command line tool as
// a separate process instead. Comparing the log with the number of calls made shows whether a
// request was sent twice.
class AppClientTest : public QObject
{
    Q_OBJECT

private:
    /// One call through the app's GatewayCalls; the result, or nothing on a fault.
    static std::optional<AmfValue> call(const GatewayProcess &gateway, const QString &service,
                                        const QString &method, const QList<AmfValue> &arguments)
    {
        QNetworkAccessManager network;
        GatewayCalls calls{&network, gateway.gatewayUrl()};
        // Kept apart from result: a fault ends the wait too, but leaves result empty.
        bool answered = false;
        std::optional<AmfValue> result;
        calls.call(
            service, method, arguments,
            [&](const AmfValue &value) {
                result = value;
                answered = true;
            },
            [&] { answered = true; });
        // qWaitFor() runs the event loop, without which neither callback could fire. After 20
        // seconds the caller gets nothing, just as for a fault; the warning is what tells the two
        // apart.
        if (!QTest::qWaitFor([&] { return answered; }, 20000))
            qWarning("no answer from the gateway");
        return result;
    }

private Q_SLOTS:
    void recordsDecode()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));

        const auto page =
            call(gateway, u"Nouvelles"_s, u"getNewAnnonces"_s, {AmfValue::integer(16)});
        QVERIFY(page);
        const auto annonces = VoMapping::annonces(*page);
        QVERIFY(annonces);
        // A full first page, newest first: ids 1435 down to 1411 make 1435 - 1411 + 1 = 25 ads.
        QCOMPARE(annonces->size(), 25);
        QCOMPARE(annonces->constFirst()->id, 1435);
        QCOMPARE(annonces->constLast()->id, 1411);
        for (const AnnoncePtr &annonce : *annonces) {
            QVERIFY(annonce->prix.endsWith(u" DH"_s));
            // The gateway sends straight quotes; by the time the client hands out a description
            // they must be gone.
            QVERIFY(!annonce->description().contains(u'"'));
        }

        // value_or() lets a failed call reach the mapping as a default value, so the QVERIFY below
        // reports it instead of an empty optional being dereferenced.
        const auto marques = VoMapping::marques(
            call(gateway, u"Search"_s, u"getAllMarques"_s, {}).value_or(AmfValue()));
        QVERIFY(marques);
        QCOMPARE(marques->size(), 30);
        QCOMPARE(marques->at(2)->name, u"Dacia"_s);
        QCOMPARE(marques->at(2)->models.constFirst().id, u"301"_s);

        const auto villes =
            VoMapping::villes(call(gateway, u"Search"_s, u"getVilles"_s, {}).value_or(AmfValue()));
        QVERIFY(villes);
        QCOMPARE(villes->size(), 40);
        QCOMPARE(villes->constFirst(), (Ville{u"1"_s, u"Casablanca"_s}));

        const auto deals = VoMapping::annonces(
            call(gateway, u"BonnesAffaires"_s, u"getBonnesAffaires"_s, {AmfValue::integer(16)})
                .value_or(AmfValue()));
        QVERIFY(deals);
        QList<int> dealIds;
        for (const AnnoncePtr &deal : *deals)
            dealIds.append(deal->id);
        // Compared as a list, so the order counts as well as the choice of ads.
        QCOMPARE(dealIds, (QList<int>{1434, 1431, 1429, 1428, 1425, 1422, 1421, 1420}));
        QVERIFY(deals->constFirst()->images.constFirst().isBonneAffaire);
    }

    // The answered column says whether the client should end up with a value. Missing length and
    // latency only change how the answer travels, so those rows still expect one.
    void faultsReachTheClient_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("answered");
        QTest::newRow("plain") << QStringList{} << true;
        QTest::newRow("no content length") << QStringList{u"--no-content-length"_s} << true;
        QTest::newRow("latency") << QStringList{u"--latency"_s, u"300"_s} << true;
        QTest::newRow("fail") << QStringList{u"--fail"_s, u"Top"_s} << false;
        QTest::newRow("drop") << QStringList{u"--drop"_s, u"Top.getTopAnnonces"_s} << false;
        QTest::newRow("garbage") << QStringList{u"--garbage"_s, u"Top"_s} << false;
        // With 0 calls allowed through, the very first one already fails.
        QTest::newRow("fail after none") << QStringList{u"--fail-after"_s, u"0"_s} << false;
    }

    void faultsReachTheClient()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, answered);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(options), qPrintable(gateway.errorString()));
        const auto result = call(gateway, u"Top"_s, u"getTopAnnonces"_s, {AmfValue::integer(16)});
        QCOMPARE(result.has_value(), answered);
        if (answered)
            QCOMPARE(VoMapping::annonces(*result)->size(), 25);
        // However the answer went wrong, the call reached the gateway once.
        QVERIFY(gateway.waitForCalls(1));
        // waitForCalls(1) is satisfied by the first entry, so a repeated request could still be on
        // its way. The pause gives it time to be logged before the count is compared with 1.
        QTest::qWait(200);
        QCOMPARE(gateway.calls().size(), 1);
    }

    void answersEndedByCloseAreTakenOnce()
    {
        // Whether Qt sees the close that ends a body before or after its last bytes depends on
        // timing: a run of calls meets both orders.
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--no-content-length"_s}), qPrintable(gateway.errorString()));
        // call() creates a new network manager each time, so no run inherits a connection from the
        // one before.
        constexpr int runs = 40;
        for (int i = 0; i < runs; ++i) {
            const auto result =
                call(gateway, u"Top"_s, u"getTopAnnonces"_s, {AmfValue::integer(16)});
            QVERIFY2(result, qPrintable(u"call %1"_s.arg(i)));
            QCOMPARE(VoMapping::annonces(*result)->size(), 25);
        }
        // A single call sent twice would make the log 41 entries long instead of 40.
        QVERIFY(gateway.waitForCalls(runs));
        QTest::qWait(100);
        QCOMPARE(gateway.calls().size(), runs);
    }

    void rpcTool_data()
    {
        // An ads value of -1 marks a row that expects a fault: rpcTool() then reads standard error
        // instead of counting records.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("call");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("ads");
        QTest::newRow("new ads") << QStringList{}
                                 << QStringList{u"Nouvelles"_s, u"getNewAnnonces"_s, u"16"_s} << 0
                                 << 25;
        // The fourth argument is the cursor. So few ads follow 1011 that the page holds 10 instead
        // of 25.
        QTest::newRow("next page")
            << QStringList{} << QStringList{u"Nouvelles"_s, u"getNewAnnonces"_s, u"16"_s, u"1011"_s}
            << 0 << 10;
        QTest::newRow("search") << QStringList{}
                                << QStringList{u"Search"_s, u"submitSearch"_s,
                                               u"{\"marque\": 3, \"avecPhoto\": true}"_s, u"16"_s}
                                << 0 << 25;
        QTest::newRow("fault") << QStringList{u"--fail"_s, u"Nouvelles"_s}
                               << QStringList{u"Nouvelles"_s, u"getNewAnnonces"_s, u"16"_s} << 1
                               << -1;
    }

    void rpcTool()
    {
        QFETCH(QStringList, options);
        // Inside this test the name call means the fetched arguments and hides the class's call()
        // function.
        QFETCH(QStringList, call);
        QFETCH(int, exitCode);
        QFETCH(int, ads);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(options), qPrintable(gateway.errorString()));

        QProcess rpc;
        // VELORA_RPC_BIN must be defined by the build as a string literal. The tool is given
        // url(), not the gatewayUrl() that call() uses.
        rpc.start(QStringLiteral(VELORA_RPC_BIN),
                  QStringList{u"--gateway"_s, gateway.url().toString()} + call);
        QVERIFY(rpc.waitForFinished(30000));
        QCOMPARE(rpc.exitCode(), exitCode);
        if (ads >= 0) {
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(rpc.readAllStandardOutput(), &error);
            QVERIFY2(json.isArray(), qPrintable(error.errorString()));
            QCOMPARE(json.array().size(), ads);
            QCOMPARE(json.array().first()[u"_class"_s].toString(), u"vo.Annonce"_s);
        } else {
            QVERIFY(rpc.readAllStandardError().contains("fault"));
        }
        QVERIFY(gateway.waitForCalls(1));
        // The closing " [" pins the whole method name: a longer name with the same beginning would
        // not match.
        QVERIFY(gateway.calls().constFirst().startsWith(call.at(0) + u'.' + call.at(1) + u" ["_s));
    }
};

// Sockets, timers and processes need an event loop but no display, hence the guiless main.
QTEST_GUILESS_MAIN(AppClientTest)
#include "tst_appclient.moc"
