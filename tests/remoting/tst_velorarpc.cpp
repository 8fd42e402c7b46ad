// The command-line client, run as a process against a loopback gateway.

#include "support/AmfTestHelpers.h"
#include "support/RawHttpServer.h"

#include "wire/amf/FlexMessaging.h"

#include <QProcess>

using namespace Qt::StringLiterals;

// Each test decides what the gateway answers, either through m_reply or by replacing the handler,
// lets run() start the client, and then checks the exit code, the two output streams and often the
// requests the server recorded.
class TestVeloraRpc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void runs_data();
    void runs();
    void argumentsTravelAsTyped();
    void droppedCallIsSentOnce();
    void silentGatewayTimesOut();

private:
    struct Run
    {
        // Stays -1 for a client that crashed or had to be killed. No test expects -1, so such an
        // end fails the exit code comparison.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &arguments);

    std::unique_ptr<RawHttpServer> m_server;
    QByteArray m_reply;
};

// Qt Test calls this before each test and each data row, so request counts start from a new server
// and a handler replaced by one test does not reach the next. The handler reads m_reply when a
// request arrives, which is why a test may set it later.
void TestVeloraRpc::init()
{
    m_server = std::make_unique<RawHttpServer>();
    m_server->handler = [this](const RawHttpServer::Request &request) {
        // The tests give the client only the server's root address, so a successful call also
        // shows that the client added this path itself.
        if (request.path != "/amfphp/gateway.php")
            return RawHttpServer::Response{404, "absent", RawHttpServer::Ending::ContentLength,
                                           "text/plain"};
        return RawHttpServer::Response{200, m_reply};
    };
}

TestVeloraRpc::Run TestVeloraRpc::run(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(VELORA_RPC_BIN), arguments);
    // The gateway runs in this process: keep its event loop turning while the client works.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000))
        process.kill();
    // After kill() this waits until the process has really ended, so that the exit status read
    // below is final.
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The output column is the expected start of standard error and is used for the failing rows only.
// Exit code 1 stands for a fault reported by the gateway, 2 for a command line refused by the
// client.
void TestVeloraRpc::runs_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("result") << u"resp_search_getAllMarques.amf"_s
                            << QStringList{u"Search"_s, u"getAllMarques"_s} << 0 << QByteArray();
    QTest::newRow("fault") << u"resp_fault.amf"_s
                           << QStringList{u"Nouvelles"_s, u"getNewAnnonces"_s, u"14"_s} << 1
                           << "fault 42: Panne du serveur de test\n"_ba;
    // JSON arguments are counted from 1 after the service and method names, so the third word here
    // is argument 1.
    QTest::newRow("argument not JSON")
        << u"resp_ping.amf"_s << QStringList{u"Nouvelles"_s, u"getNewAnnonces"_s, u"{x"_s} << 2
        << "velora-rpc: argument 1 is not JSON"_ba;
    QTest::newRow("no method") << u"resp_ping.amf"_s << QStringList{u"Nouvelles"_s} << 2
                               << "velora-rpc: usage"_ba;
}

void TestVeloraRpc::runs()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    m_reply = amfVector(reply);
    const Run r = run(QStringList{u"--gateway"_s, m_server->url(u"/"_s).toString()} + arguments);
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode == 0) {
        const AmfValue expected = Flex::decodeReply(m_reply, u"/1"_s)->result;
        // Both sides go through the JSON reader, so spacing and line breaks in the client's output
        // do not matter here; the next check is on the raw text and does depend on spacing.
        QCOMPARE(*Amf::fromJson(r.out), *Amf::fromJson(Amf::toJson(expected)));
        QVERIFY(r.out.contains("\"_class\": \"vo.Marque\""));
    } else {
        QVERIFY2(r.err.startsWith(output), r.err.constData());
    }
}

void TestVeloraRpc::argumentsTravelAsTyped()
{
    m_reply = amfVector(u"resp_getNewAnnonces_end.amf"_s);
    const Run r =
        run({u"--gateway"_s, m_server->url({}).toString(), u"Search"_s, u"submitSearch"_s,
             uR"({"marque": 3, "budgetMin": 5e4, "avecPhoto": true})"_s, u"14"_s, u"2.5"_s});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, "[]\n"_ba);
    QCOMPARE(m_server->requests.size(), 1);
    const auto calls = Flex::decodeRequest(m_server->requests.first().body);
    QVERIFY(calls);
    QCOMPARE(calls->first().request.source, u"Search"_s);
    // The way a number is written decides its wire type: 3 and 14 travel as integers, while 5e4
    // stays a double although its value is whole.
    QCOMPARE(
        calls->first().request.arguments,
        (QList<AmfValue>{AmfValue::anonymousObject({{u"marque"_s, AmfValue::integer(3)},
                                                    {u"budgetMin"_s, AmfValue::number(5e4)},
                                                    {u"avecPhoto"_s, AmfValue::boolean(true)}}),
                         AmfValue::integer(14), AmfValue::number(2.5)}));
}

void TestVeloraRpc::droppedCallIsSentOnce()
{
    m_server->handler = [](const RawHttpServer::Request &) {
        return RawHttpServer::Response{200, {}, RawHttpServer::Ending::DropBeforeAnswer};
    };
    // Arguments are JSON, so a text must carry its own quotes.
    const Run r = run({u"--gateway"_s, m_server->url({}).toString(), u"Mail"_s, u"envoyerAUnAmi"_s,
                       u"\"Clio\""_s});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "fault Client.Error.MessageSend: connection closed by the gateway before it "
                    "answered\n"_ba);
    // The gateway may have acted on the call before the connection closed, so the client must
    // report the failure and not send again; a retry would make this 2.
    QCOMPARE(m_server->requests.size(), 1);
}

void TestVeloraRpc::silentGatewayTimesOut()
{
    m_server->handler = [](const RawHttpServer::Request &) {
        // The last value holds the answer back far beyond the 300 ms given to the client. That
        // limit is also well below the 20 seconds run() allows, so the exit code 1 comes from the
        // client itself and not from a kill, which would give -1.
        return RawHttpServer::Response{
            200, {}, RawHttpServer::Ending::ContentLength, "application/x-amf", 3'600'000};
    };
    const Run r = run({u"--gateway"_s, m_server->url({}).toString(), u"--timeout"_s, u"300"_s,
                       u"Top"_s, u"getTopAnnonces"_s, u"14"_s});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "fault Client.Error.MessageSend: no answer within 300 ms\n"_ba);
    QCOMPARE(m_server->requests.size(), 1);
}

QTEST_GUILESS_MAIN(TestVeloraRpc)
#include "tst_velorarpc.moc"
