// Faults of the demo gateway: the argument count checked per method, unknown methods, and
// every fault injected from the command line, over real HTTP; the command line itself.

#include "gateway/GatewayClient.h"
#include "support/GatewayProcess.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The font size that feed methods take. It also serves as a surplus or wrongly typed argument in
// the rows that expect a refusal.
const AmfValue font = AmfValue::integer(16);

// Arguments for the Mail methods, where these tests care about how many there are and not what
// they say.
QList<AmfValue> strings(int count)
{
    QList<AmfValue> list;
    for (int i = 0; i < count; ++i)
        list.append(AmfValue::string(u"x"_s));
    return list;
}

// False for a missing reply as well, so a broken exchange cannot pass for an empty list.
bool isList(const std::optional<Flex::Reply> &reply)
{
    return reply && !reply->isFault && reply->result.isArray();
}

// Stricter than the flag alone: the fault must carry a numeric code and a text. A missing reply is
// not a fault, which keeps a dropped connection apart from a refusal.
bool isFault(const std::optional<Flex::Reply> &reply)
{
    return reply && reply->isFault && reply->faultCode.isNumber() && !reply->faultString.isEmpty();
}

} // namespace

// One gateway without options serves the argument checks. Tests of injected faults start their
// own, since the options are fixed at start and would spoil the other calls. Where the decoded
// reply is enough they use amfCall(); where the status, headers, timing or raw bytes matter they
// build the body with callBody() and send it with httpRequest(). The last tests run the gateway
// program directly and look at its exit code and output.
class FaultsTest : public QObject
{
    Q_OBJECT

private:
    GatewayProcess m_gateway;

private Q_SLOTS:
    // Qt Test runs this once before the other tests and skips them if it fails.
    void initTestCase() { QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString())); }

    // A feed takes its own leading arguments, then the font size, then an optional cursor. For
    // getNewAnnonces that means 1 or 2 arguments pass while 0 and 3 are refused; a brand id or
    // search criteria in front moves the limits up by one.
    void argumentCount_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<AmfValue>>("arguments");
        QTest::addColumn<bool>("accepted");
        const auto id = AmfValue::integer(1300);
        const auto criteria = AmfValue::anonymousObject({});
        const auto ids = AmfValue::array({id});
        QTest::newRow("new, none")
            << u"Nouvelles"_s << u"getNewAnnonces"_s << QList<AmfValue>{} << false;
        QTest::newRow("new, font") << u"Nouvelles"_s << u"getNewAnnonces"_s << QList{font} << true;
        QTest::newRow("new, cursor")
            << u"Nouvelles"_s << u"getNewAnnonces"_s << QList{font, id} << true;
        QTest::newRow("new, three")
            << u"Nouvelles"_s << u"getNewAnnonces"_s << QList{font, id, id} << false;
        QTest::newRow("top, cursor") << u"Top"_s << u"getTopAnnonces"_s << QList{font, id} << true;
        QTest::newRow("top, three")
            << u"Top"_s << u"getTopAnnonces"_s << QList{font, id, id} << false;
        QTest::newRow("brand, one")
            << u"Marques"_s << u"getAnnoncesByMarqueId"_s << QList{font} << false;
        QTest::newRow("brand, cursor") << u"Marques"_s << u"getAnnoncesByMarqueId"_s
                                       << QList{AmfValue::integer(3), font, id} << true;
        QTest::newRow("brands, one") << u"Marques"_s << u"getAllMarques"_s << QList{font} << false;
        QTest::newRow("deals, none")
            << u"BonnesAffaires"_s << u"getBonnesAffaires"_s << QList<AmfValue>{} << false;
        QTest::newRow("sync, one")
            << u"BonnesAffaires"_s << u"synchBonnesAffaires"_s << QList{ids} << false;
        // Two arguments is the right count here, so the refusal comes from the type of the first.
        // The search row with criteria that are not a map works the same way.
        QTest::newRow("sync, ids not a list")
            << u"BonnesAffaires"_s << u"synchBonnesAffaires"_s << QList{font, font} << false;
        QTest::newRow("search, criteria only")
            << u"Search"_s << u"submitSearch"_s << QList{criteria} << false;
        QTest::newRow("search, cursor")
            << u"Search"_s << u"submitSearch"_s << QList{criteria, font, id} << true;
        QTest::newRow("search, criteria not a map")
            << u"Search"_s << u"submitSearch"_s << QList{font, font} << false;
        QTest::newRow("cities, one") << u"Search"_s << u"getVilles"_s << QList{font} << false;
        // One below and one above the 10 arguments the method takes; the envoyerAUnAmi rows do the
        // same around 7.
        QTest::newRow("contact, 9") << u"Mail"_s << u"contacterAnnonceur"_s << strings(9) << false;
        QTest::newRow("contact, 11")
            << u"Mail"_s << u"contacterAnnonceur"_s << strings(11) << false;
        QTest::newRow("friend, 6") << u"Mail"_s << u"envoyerAUnAmi"_s << strings(6) << false;
        QTest::newRow("friend, 8") << u"Mail"_s << u"envoyerAUnAmi"_s << strings(8) << false;
        // A null does not stand for "no cursor": to ask for the first page the argument has to be
        // left out.
        QTest::newRow("cursor null")
            << u"Nouvelles"_s << u"getNewAnnonces"_s << QList{font, AmfValue::null()} << false;
        // One font argument would suit a feed, so only the unknown name can cause the refusal. The
        // next row pairs a method that exists with a service that does not.
        QTest::newRow("unknown method") << u"Nouvelles"_s << u"getAll"_s << QList{font} << false;
        QTest::newRow("unknown service")
            << u"Occasions"_s << u"getNewAnnonces"_s << QList{font} << false;
    }

    void argumentCount()
    {
        QFETCH(QString, service);
        QFETCH(QString, method);
        QFETCH(QList<AmfValue>, arguments);
        QFETCH(bool, accepted);
        QString error;
        const auto reply = amfCall(m_gateway.gatewayUrl(), service, method, arguments, &error);
        // amfCall() gives nothing unless the status is 200 and the body decodes, so a refused call
        // must still arrive as a well-formed answer.
        QVERIFY2(reply, qPrintable(error));
        if (accepted)
            QVERIFY2(isList(reply), qPrintable(reply->faultString));
        else
            QVERIFY(isFault(reply));
    }

    // The outcome text picks the branch in injected(): "dropped" and "garbage" look at the HTTP
    // result, "fault" and "list" at the decoded reply.
    void injected_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<AmfValue>>("arguments");
        QTest::addColumn<QString>("outcome");
        const QList<AmfValue> none;
        QTest::newRow("fail service") << QStringList{u"--fail"_s, u"Top"_s} << u"Top"_s
                                      << u"getTopAnnonces"_s << QList{font} << u"fault"_s;
        // Calls a service the option does not name, to show that a fault stays within its target.
        // A target is either a whole service or Service.method.
        QTest::newRow("fail spares other services")
            << QStringList{u"--fail"_s, u"Top"_s} << u"Nouvelles"_s << u"getNewAnnonces"_s
            << QList{font} << u"list"_s;
        QTest::newRow("fail method") << QStringList{u"--fail"_s, u"Search.getVilles"_s}
                                     << u"Search"_s << u"getVilles"_s << none << u"fault"_s;
        QTest::newRow("fail spares other methods")
            << QStringList{u"--fail"_s, u"Search.getVilles"_s} << u"Search"_s << u"getAllMarques"_s
            << none << u"list"_s;
        QTest::newRow("drop") << QStringList{u"--drop"_s, u"Marques"_s} << u"Marques"_s
                              << u"getAllMarques"_s << none << u"dropped"_s;
        // Seven strings are a valid call, so the lost answer is due to the option and not to the
        // arguments.
        QTest::newRow("drop method")
            << QStringList{u"--drop"_s, u"Mail.envoyerAUnAmi"_s} << u"Mail"_s << u"envoyerAUnAmi"_s
            << strings(7) << u"dropped"_s;
        QTest::newRow("garbage") << QStringList{u"--garbage"_s, u"BonnesAffaires"_s}
                                 << u"BonnesAffaires"_s << u"getBonnesAffaires"_s << QList{font}
                                 << u"garbage"_s;
        // The call matches the second --fail, so the row breaks if a repeated option does not add
        // to the first.
        QTest::newRow("several options")
            << QStringList{u"--fail"_s, u"Top"_s, u"--fail"_s, u"Nouvelles.getNewAnnonces"_s}
            << u"Nouvelles"_s << u"getNewAnnonces"_s << QList{font} << u"fault"_s;
    }

    void injected()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, service);
        QFETCH(QString, method);
        QFETCH(QList<AmfValue>, arguments);
        QFETCH(QString, outcome);

        GatewayProcess gateway;
        QVERIFY2(gateway.start(options), qPrintable(gateway.errorString()));
        const QByteArray body = callBody(service, method, arguments);
        const HttpResult http = httpRequest(gateway.gatewayUrl(), &body);
        // httpRequest() aborts a reply that takes too long, which also sets an error. Without this
        // check a gateway that hangs would look like one that drops the connection.
        QVERIFY(!http.timedOut);
        if (outcome == u"dropped"_s) {
            QVERIFY(http.error != QNetworkReply::NoError);
            // The status attribute is absent and reads as 0: the connection closed before any
            // status line came.
            QCOMPARE(http.status, 0);
        } else if (outcome == u"garbage"_s) {
            // HTTP itself succeeds; only the content is spoilt, so the failure has to show up in
            // the decoder.
            QCOMPARE(http.status, 200);
            QVERIFY(http.body.size() > 100);
            // "/1" matches the number 1 that callBody() passes to encodeRequest().
            QVERIFY(!Flex::decodeReply(http.body, u"/1"_s));
            // The same bytes every time, so a failing client test can be replayed.
            QCOMPARE(httpRequest(gateway.gatewayUrl(), &body).body, http.body);
        } else {
            QCOMPARE(http.status, 200);
            const auto reply = Flex::decodeReply(http.body, u"/1"_s);
            QVERIFY(outcome == u"fault"_s ? isFault(reply) : isList(reply));
        }
        // The call is logged even when its answer is spoilt.
        QVERIFY(gateway.waitForCalls(1));
        // The garbage branch sends its call twice, so the first entry is checked and not the size
        // of the log.
        QVERIFY(gateway.calls().constFirst().startsWith(service + u'.' + method + u" ["_s));
    }

    // The limit counts calls across services: getVilles and getNewAnnonces use up the 2, then the
    // same getVilles fails as the third call and getTopAnnonces as the fourth.
    void failAfter()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--fail-after"_s, u"2"_s}), qPrintable(gateway.errorString()));
        QVERIFY(isList(amfCall(gateway.gatewayUrl(), u"Search"_s, u"getVilles"_s, {})));
        QVERIFY(isList(amfCall(gateway.gatewayUrl(), u"Nouvelles"_s, u"getNewAnnonces"_s, {font})));
        QVERIFY(isFault(amfCall(gateway.gatewayUrl(), u"Search"_s, u"getVilles"_s, {})));
        QVERIFY(isFault(amfCall(gateway.gatewayUrl(), u"Top"_s, u"getTopAnnonces"_s, {font})));
    }

    void latency()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--latency"_s, u"600"_s}), qPrintable(gateway.errorString()));
        const QByteArray body = callBody(u"Search"_s, u"getVilles"_s, {});
        const HttpResult http = httpRequest(gateway.gatewayUrl(), &body);
        QCOMPARE(http.status, 200);
        // The clock in httpRequest() runs from before the request is sent until the body is read,
        // so it covers the delay. There is only a lower bound, since a busy machine may add any
        // amount.
        QVERIFY2(http.elapsedMs >= 600, qPrintable(QString::number(http.elapsedMs)));
        QVERIFY(isList(Flex::decodeReply(http.body, u"/1"_s)));
        // Pictures wait as well.
        const HttpResult logo = httpGet(QUrl(gateway.url().toString() + u"/marques/dacia.png"_s));
        QCOMPARE(logo.status, 200);
        QVERIFY(logo.elapsedMs >= 600);
    }

    void withoutContentLength()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--no-content-length"_s}), qPrintable(gateway.errorString()));
        const QByteArray body = callBody(u"Marques"_s, u"getAllMarques"_s, {});
        const HttpResult http = httpRequest(gateway.gatewayUrl(), &body);
        QCOMPARE(http.status, 200);
        QVERIFY(!http.hasContentLength);
        // Having all 30 brands shows the body was read to its end although no header announced its
        // size.
        QCOMPARE(resultList(Flex::decodeReply(http.body, u"/1"_s)).size(), 30);
    }

    void badOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("latency not a number") << QStringList{u"--latency"_s, u"soon"_s};
        QTest::newRow("negative fail-after") << QStringList{u"--fail-after"_s, u"-1"_s};
        // A misspelt option must stop the program; if it were ignored, a test would run with no
        // fault injected.
        QTest::newRow("unknown option") << QStringList{u"--fial"_s, u"Top"_s};
        QTest::newRow("stray argument") << QStringList{u"Top"_s};
    }

    void badOptions()
    {
        QFETCH(QStringList, options);
        QProcess process;
        process.start(QStringLiteral(VELORA_GATEWAY_BIN), options);
        // The program has to end by itself. One that accepted the options and went on serving
        // would fail here.
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(!process.readAllStandardError().isEmpty());
    }

    void help()
    {
        QProcess process;
        process.start(QStringLiteral(VELORA_GATEWAY_BIN), {u"--help"_s});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray text = process.readAllStandardOutput();
        // The option is also the failure message, so the output names the one missing from the
        // help.
        for (const char *option : {"--port", "--latency", "--fail", "--drop", "--garbage",
                                   "--fail-after", "--no-content-length"})
            QVERIFY2(text.contains(option), option);
    }
};

QTEST_GUILESS_MAIN(FaultsTest)
#include "tst_faults.moc"
