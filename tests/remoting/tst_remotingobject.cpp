// The remoting client over real HTTP on loopback: a raw server answers with captured bytes,
// or with what goes wrong on networks (no Content-Length, errors, garbage, dropped lines).

#include "support/AmfTestHelpers.h"
#include "support/LogCapture.h"
#include "support/RawHttpServer.h"

#include "core/services/ImageURLLoader.h"
#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/RemotingObject.h"
#include "wire/remoting/VoMapping.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using Ending = RawHttpServer::Ending;

// Makes the response type known to the meta-type system, so that the data tables below can hold it
// in a column and QFETCH can take it out again.
Q_DECLARE_METATYPE(RawHttpServer::Response)

namespace {

// The redirect rows of movedGatewayGetsTheCallOnce_data() spell this path out again, and their
// handler compares against this constant, so the two must change together.
const QString gatewayPath = u"/amfphp/gateway.php"_s;

/// The outcome of one call, waited for.
struct Outcome
{
    // Set by whichever handler runs. Check it first: after a timeout isFault is still false, which
    // alone would look like a success.
    bool answered = false;
    bool isFault = false;
    // Stays undefined unless the result signal came; results() relies on that to tell an answer
    // given as a page from one given as a value.
    AmfValue result;
    QString code;
    QString text;
    std::optional<VoMapping::AnnoncePage> page; // of a call for ads
};

// Which way callOnce() asks: Value goes through call() and is answered by the result signal,
// Annonces through callForAnnonces() and the annonces signal. Faults come by the same signal for
// both.
enum class Asking
{
    Value,
    Annonces,
};

// Makes one call and runs the event loop until one of the three signals has filled the outcome.
// The handlers are connected before the call is made, and the only shared pointer held here is
// dropped before the wait, so each use also checks that a call in progress needs no owner.
Outcome callOnce(QNetworkAccessManager *network, const QUrl &endpoint, const QString &service,
                 const QString &method, const QList<AmfValue> &arguments,
                 Asking asking = Asking::Value)
{
    Outcome outcome;
    {
        const std::shared_ptr<RemotingObject> call =
            RemotingObject::create(network, endpoint, service);
        RemotingObject *remote = call.get();
        QObject::connect(remote, &RemotingObject::result, remote, [&](const AmfValue &result) {
            // The braces here and in the two handlers below follow the order of Outcome's members,
            // so a member added in the middle changes what they set. The whole outcome is
            // replaced, and a second signal would overwrite the first.
            outcome = {true, false, result, {}, {}, {}};
        });
        QObject::connect(remote, &RemotingObject::fault, remote,
                         [&](const QString &code, const QString &text) {
                             outcome = {true, true, {}, code, text, {}};
                         });
        // An empty page is still an answer: it stands for a reply that was read but maps to no
        // list of ads, and isFault stays false.
        QObject::connect(remote, &RemotingObject::annonces, remote,
                         [&](const std::optional<VoMapping::AnnoncePage> &page) {
                             outcome = {true, false, {}, {}, {}, page};
                         });
        if (asking == Asking::Annonces)
            remote->callForAnnonces(method, arguments);
        else
            remote->call(method, arguments);
    } // the call object goes; its answer must still come
    // Well above the 2000 ms transfer timeout that faults() sets, so that there the client's own
    // fault arrives before this wait gives up.
    if (!QTest::qWaitFor([&] { return outcome.answered; }, 10000))
        qWarning("no answer within 10 s");
    return outcome;
}

} // namespace

// The slots ending in _data fill the table for the slot of the same name, which then runs once per
// row. Tests that need a server make their own, so the requests it has recorded are those of one
// row alone.
class TestRemotingObject : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void faults_data();
    void faults();
    void requestIsAFlexCall();
    void droppedCallIsSentOnce_data();
    void droppedCallIsSentOnce();
    void callGoesBeforeQueuedPictures();
    void movedGatewayGetsTheCallOnce_data();
    void movedGatewayGetsTheCallOnce();
    void refusedConnectionIsAFault();
    void noNetworkIsAFaultLater();
    void overlappingCallsKeepTheirHandlers();

private:
    // Shared by the tests for which connections left over from earlier ones make no difference.
    // Those that need a timeout of their own, or that depend on which connections are open, make
    // their own manager.
    QNetworkAccessManager m_network;
};

void TestRemotingObject::results_data()
{
    QTest::addColumn<RawHttpServer::Response>("response");
    // The expected value as compact JSON; left empty, results() compares with the decoded bytes of
    // the response instead.
    QTest::addColumn<QByteArray>("json");
    // An answer captured from another method than the one results() calls. That does not matter to
    // the client, which matches a reply by its response address, not by the kind of value in it.
    const QByteArray ack = amfVector(u"resp_contacterAnnonceur_true.amf"_s);
    QTest::newRow("with Content-Length") << RawHttpServer::Response{200, ack} << "true"_ba;
    // With no length announced, the close of the connection is the only sign that the body is
    // complete, so here it must count as success.
    QTest::newRow("ended by connection close")
        << RawHttpServer::Response{200, ack, Ending::CloseDelimited} << "true"_ba;
    QTest::newRow("chunked") << RawHttpServer::Response{200, ack, Ending::Chunked} << "true"_ba;
    QTest::newRow("25 ads without Content-Length")
        << RawHttpServer::Response{200, amfVector(u"resp_getNewAnnonces.amf"_s),
                                   Ending::CloseDelimited}
        << QByteArray();
    QTest::newRow("empty list")
        << RawHttpServer::Response{200, amfVector(u"resp_getNewAnnonces_end.amf"_s)} << "[]"_ba;
}

// Asks the same server twice, for the value and then for the page. The same bytes answer both, so
// each new call object must send its first call under the response address "/1".
void TestRemotingObject::results()
{
    QFETCH(RawHttpServer::Response, response);
    QFETCH(QByteArray, json);
    RawHttpServer server;
    server.handler = [&](const RawHttpServer::Request &) { return response; };
    const Outcome outcome = callOnce(&m_network, server.url(gatewayPath), u"Nouvelles"_s,
                                     u"getNewAnnonces"_s, {AmfValue::integer(14)});
    QVERIFY(outcome.answered);
    QVERIFY2(!outcome.isFault, qPrintable(outcome.text));
    if (json.isEmpty())
        QCOMPARE(outcome.result, Flex::decodeReply(response.body, u"/1"_s)->result);
    else
        QCOMPARE(Amf::toJson(outcome.result, false), json);

    // Asked for ads, the same answer comes as the page its value maps to.
    const Outcome ads = callOnce(&m_network, server.url(gatewayPath), u"Nouvelles"_s,
                                 u"getNewAnnonces"_s, {AmfValue::integer(14)}, Asking::Annonces);
    QVERIFY(ads.answered);
    QVERIFY2(!ads.isFault, qPrintable(ads.text));
    // Shows that the answer came through the annonces signal and not through result.
    QVERIFY(ads.result.isUndefined());
    const std::optional<VoMapping::AnnoncePage> expected = VoMapping::annoncePage(outcome.result);
    // For a reply such as the plain true, the two ways must agree on whether there is a page at
    // all before any ads are compared.
    QCOMPARE(ads.page.has_value(), expected.has_value());
    if (!expected)
        return;
    QCOMPARE(ads.page->annonces.size(), expected->annonces.size());
    // The list holds pointers, and the two pages were built separately, so the ads themselves are
    // compared. The sizes were found equal above, which keeps the index in range for both.
    for (qsizetype i = 0; i < expected->annonces.size(); ++i)
        QVERIFY(*ads.page->annonces[i] == *expected->annonces[i]);
}

// The rows show where each code comes from. A fault sent by the server keeps its own code, such as
// "42". TransportFault means the HTTP exchange failed, and ReplyFault that a body came with status
// 200 but could not be accepted as the answer.
void TestRemotingObject::faults_data()
{
    QTest::addColumn<RawHttpServer::Response>("response");
    QTest::addColumn<QString>("code");
    // A part that the fault's text must contain, not the whole of it.
    QTest::addColumn<QString>("text");
    const QByteArray ack = amfVector(u"resp_getNewAnnonces.amf"_s);
    QTest::newRow("server fault") << RawHttpServer::Response{200, amfVector(u"resp_fault.amf"_s)}
                                  << u"42"_s << u"Panne du serveur de test"_s;
    // The body would decode to 25 ads, but the status decides first and the body is not used.
    QTest::newRow("HTTP 500 with a valid body")
        << RawHttpServer::Response{500, ack} << RemotingObject::TransportFault << u""_s;
    QTest::newRow("HTTP 404") << RawHttpServer::Response{404, "no", Ending::ContentLength,
                                                         "text/html"}
                              << RemotingObject::TransportFault << u""_s;
    // Compare "empty body" below: no body is a transport fault with status 204, but a reply fault
    // with 200, where the decoder finds the data truncated.
    QTest::newRow("HTTP 204 without a body")
        << RawHttpServer::Response{204, {}} << RemotingObject::TransportFault << u"204"_s;
    QTest::newRow("PHP error page") << RawHttpServer::Response{200, "<br />\n<b>Fatal error</b>",
                                                               Ending::ContentLength, "text/html"}
                                    << RemotingObject::ReplyFault << u"undecodable"_s;
    QTest::newRow("empty body") << RawHttpServer::Response{200, {}} << RemotingObject::ReplyFault
                                << u"truncated"_s;
    // Without a length the early close looks like a normal end, so only the decoder can notice the
    // missing 100 bytes. In the next row the announced length gives the loss away, and the fault
    // is one of transport.
    QTest::newRow("cut short, no Content-Length")
        << RawHttpServer::Response{200, ack.left(ack.size() - 100), Ending::CloseDelimited}
        << RemotingObject::ReplyFault << u"exceeds the data left"_s;
    QTest::newRow("cut short of its Content-Length")
        << RawHttpServer::Response{200, ack, Ending::CutShort} << RemotingObject::TransportFault
        << u""_s;
    QTest::newRow("dropped before answering")
        << RawHttpServer::Response{200, {}, Ending::DropBeforeAnswer}
        << RemotingObject::TransportFault
        << u"connection closed by the gateway before it answered"_s;
    // The server holds its answer back for longer than the client waits. The 2000 in the text is
    // the timeout set in faults() and must change with it.
    QTest::newRow("no answer in time")
        << RawHttpServer::Response{200, ack, Ending::ContentLength, "application/x-amf", 10'000}
        << RemotingObject::TransportFault << u"no answer within 2000 ms"_s;
    // A well-formed reply of true, but addressed to "/2" while the call went out as "/1". It must
    // not be taken for this call's answer, and the text names the address that was expected.
    QTest::newRow("answer to another call")
        << RawHttpServer::Response{200, Flex::encodeResult({u"/2"_s, {}, {}, {}, 0},
                                                           AmfValue::boolean(true))}
        << RemotingObject::ReplyFault << u"/1"_s;
    // No length is announced, so the client can find the reply too large only by counting the
    // bytes as they arrive.
    QTest::newRow("too large")
        << RawHttpServer::Response{200, QByteArray(RemotingObject::MaxReplyBytes + 10, '\0'),
                                   Ending::CloseDelimited}
        << RemotingObject::ReplyFault << u"exceeds"_s;
}

void TestRemotingObject::faults()
{
    QFETCH(RawHttpServer::Response, response);
    QFETCH(QString, code);
    QFETCH(QString, text);
    RawHttpServer server;
    server.handler = [&](const RawHttpServer::Request &) { return response; };
    QNetworkAccessManager network;
    // Must stay below both the delay of the "no answer in time" row and the 10 s that callOnce()
    // waits, or that row would end without the client's own fault.
    network.setTransferTimeout(2000);
    for (const Asking asking : {Asking::Value, Asking::Annonces}) {
        // Made anew in each pass, so that the count of lines below is that of one call.
        LogCapture log; // the categories' defaults
        const Outcome outcome = callOnce(&network, server.url(gatewayPath), u"Nouvelles"_s,
                                         u"getNewAnnonces"_s, {AmfValue::integer(14)}, asking);
        QVERIFY(outcome.answered);
        QVERIFY(outcome.isFault);
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.text.contains(text), qPrintable(outcome.text));
        QVERIFY(!outcome.text.isEmpty());

        // Every fault leaves one warning with its call, code and text.
        const QList<LogCapture::Line> lines = log.of(u"velora.gateway"_s);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().type, QtWarningMsg);
        // Passing both texts to one arg() replaces the markers in a single pass, so a percent sign
        // and digit inside the code or the text would not be filled in by mistake.
        QCOMPARE(lines.first().text,
                 u"Nouvelles.getNewAnnonces fault %1: %2"_s.arg(code, outcome.text));
    }
}

// Takes the one part that differs from call to call, the message id, out of the request received,
// encodes the expected request with it and compares the two byte for byte. A change in the order
// of keys, in a number's type or in a default therefore shows.
void TestRemotingObject::requestIsAFlexCall()
{
    RawHttpServer server;
    server.handler = [](const RawHttpServer::Request &) {
        return RawHttpServer::Response{200, amfVector(u"resp_getNewAnnonces_end.amf"_s)};
    };
    // An object with two keys followed by two integers: enough to show a change of order both
    // inside an argument and between arguments.
    const QList<AmfValue> arguments{
        AmfValue::anonymousObject(
            {{u"marque"_s, AmfValue::integer(3)}, {u"modele"_s, AmfValue::string(u"308"_s)}}),
        AmfValue::integer(14), AmfValue::integer(1001)};
    QVERIFY(callOnce(&m_network, server.url(gatewayPath), u"Search"_s, u"submitSearch"_s, arguments)
                .answered);

    QCOMPARE(server.requests.size(), 1);
    const RawHttpServer::Request &request = server.requests.first();
    QCOMPARE(request.method, "POST"_ba);
    QCOMPARE(request.path, gatewayPath.toLatin1());
    QCOMPARE(request.headers.value("content-type"), "application/x-amf"_ba);
    QString error;
    const auto calls = Flex::decodeRequest(request.body, &error);
    QVERIFY2(calls, qPrintable(error));
    const QString messageId = calls->first().request.messageId;
    QCOMPARE(messageId.size(), 36);
    // Apart from its message id the body is what a Flex client sends: destination "amfphp2",
    // response "/1", the arguments in order, the criteria's keys in theirs.
    Flex::Request expected;
    // Only these four members are set; the destination compared is the one that Flex::Request has
    // by default.
    expected.source = u"Search"_s;
    expected.operation = u"submitSearch"_s;
    expected.arguments = arguments;
    expected.messageId = messageId;
    QCOMPARE(request.body, Flex::encodeRequest(expected, 1));
}

void TestRemotingObject::droppedCallIsSentOnce_data()
{
    // How many calls are answered on the connection before the one that is dropped. HTTP clients
    // commonly send a request again when a reused connection closes without an answer, so the rows
    // above 0 are those where a second sending is most likely.
    QTest::addColumn<int>("answeredFirst");
    QTest::newRow("new connection") << 0;
    QTest::newRow("kept-alive connection") << 1;
    QTest::newRow("kept-alive after two calls") << 2;
}

void TestRemotingObject::droppedCallIsSentOnce()
{
    // A mail must never go twice: whatever the connection does after the request left, the
    // call ends as a fault and the gateway has seen it once.
    QFETCH(int, answeredFirst);
    QNetworkAccessManager network; // no connection left over from another test
    RawHttpServer server;
    server.handler = [&](const RawHttpServer::Request &) {
        // The request being handled is already in the list. With answeredFirst at 1, the first
        // call sees a size of 1 and is answered, the second sees 2 and is dropped; with 0 the very
        // first is dropped. The last field, true, keeps the connection open for the next call.
        if (server.requests.size() <= answeredFirst)
            return RawHttpServer::Response{200,
                                           amfVector(u"resp_contacterAnnonceur_true.amf"_s),
                                           Ending::ContentLength,
                                           "application/x-amf",
                                           0,
                                           true};
        return RawHttpServer::Response{200, {}, Ending::DropBeforeAnswer};
    };
    for (int i = 0; i < answeredFirst; ++i) {
        QVERIFY(!callOnce(&network, server.url(gatewayPath), u"Mail"_s, u"contacterAnnonceur"_s,
                          {AmfValue::integer(i)})
                     .isFault);
    }
    const Outcome outcome = callOnce(&network, server.url(gatewayPath), u"Mail"_s,
                                     u"contacterAnnonceur"_s, {AmfValue::integer(answeredFirst)});
    QVERIFY(outcome.answered);
    QVERIFY(outcome.isFault);
    QCOMPARE(outcome.code, RemotingObject::TransportFault);
    QTest::qWait(300); // a resend would come right away
    // After two answered calls the server must have seen three requests; a fourth would be the
    // dropped mail sent again.
    QCOMPARE(server.requests.size(), answeredFirst + 1);
}

void TestRemotingObject::callGoesBeforeQueuedPictures()
{
    // Three rounds of slow pictures hold every connection to the host; the call asked for
    // after them takes the first connection that frees.
    QNetworkAccessManager network;
    // The handler tells pictures from calls by their method: a GET gets a picture after 300 ms,
    // anything else an empty page at once. Both keep their connection open, so what waits in the
    // queue goes out on connections that become free.
    RawHttpServer server;
    server.handler = [](const RawHttpServer::Request &request) {
        if (request.method == "GET")
            return RawHttpServer::Response{200,          "picture", Ending::ContentLength,
                                           "image/jpeg", 300,       true};
        return RawHttpServer::Response{200,
                                       amfVector(u"resp_getNewAnnonces_end.amf"_s),
                                       Ending::ContentLength,
                                       "application/x-amf",
                                       0,
                                       true};
    };
    // Three rounds of the six connections that QNetworkAccessManager opens to one host over
    // HTTP/1.1. The check for fewer than 12 at the end depends on this.
    constexpr int pictureCount = 18;
    std::vector<std::unique_ptr<ImageURLLoader>> loaders;
    int picturesDone = 0;
    for (int i = 0; i < pictureCount; ++i) {
        loaders.push_back(std::make_unique<ImageURLLoader>(&network));
        connect(loaders.back().get(), &ImageURLLoader::completed, this, [&] { ++picturesDone; });
        loaders.back()->loadImage(server.url(u"/photos/%1/1.jpg"_s.arg(i)).toString());
    }
    // Stays at -1 if no result ever comes, which keeps that apart from an answer that came before
    // any picture, where it would be 0.
    int picturesDoneAtAnswer = -1;
    const std::shared_ptr<RemotingObject> call =
        RemotingObject::create(&network, server.url(gatewayPath), u"Nouvelles"_s);
    connect(call.get(), &RemotingObject::result, this,
            [&](const AmfValue &) { picturesDoneAtAnswer = picturesDone; });
    call->call(u"getNewAnnonces"_s, QList<AmfValue>{AmfValue::integer(14)});
    // Waits for the pictures rather than for the call, so that no download is still running when
    // the loaders and the server go.
    QTRY_COMPARE_WITH_TIMEOUT(picturesDone, pictureCount, 20000);
    QVERIFY(picturesDoneAtAnswer >= 0);
    // Served in the order asked, the call would wait until all 18 pictures had a connection, which
    // takes 12 of them to be finished. Fewer than 12 means that it overtook pictures asked for
    // before it.
    QVERIFY2(picturesDoneAtAnswer < 12, qPrintable(QString::number(picturesDoneAtAnswer)));
}

void TestRemotingObject::movedGatewayGetsTheCallOnce_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("answered");
    // How many requests the server must see in all: 2 for the old address and then the new one, 1
    // where the redirect is not followed.
    QTest::addColumn<int>("requests");
    QTest::newRow("307") << 307 << "/amfphp/gateway.php"_ba << true << 2;
    QTest::newRow("308") << 308 << "/amfphp/gateway.php"_ba << true << 2;
    // A call is no page: an address that answers it with another method is not followed.
    QTest::newRow("301") << 301 << "/amfphp/gateway.php"_ba << false << 1;
    QTest::newRow("303") << 303 << "/amfphp/gateway.php"_ba << false << 1;
    // The old address points to itself. The first request and five redirects followed make 6, and
    // then the call ends as a fault.
    QTest::newRow("round in circles") << 307 << "/old/gateway.php"_ba << false << 6;
}

void TestRemotingObject::movedGatewayGetsTheCallOnce()
{
    QFETCH(int, status);
    QFETCH(QByteArray, location);
    QFETCH(bool, answered);
    QFETCH(int, requests);
    RawHttpServer server;
    server.handler = [&](const RawHttpServer::Request &request) {
        // Only the gateway's path gets an answer; any other is sent on to the row's location,
        // which in the circular row is the same path again.
        if (request.path == gatewayPath.toLatin1())
            return RawHttpServer::Response{200, amfVector(u"resp_contacterAnnonceur_true.amf"_s)};
        RawHttpServer::Response moved{status, {}, Ending::ContentLength, "text/plain"};
        // The location is a path without a host, which the client must resolve against the address
        // it called. The header is given as a raw line, so it carries its own line ending.
        moved.headers = "Location: " + location + "\r\n";
        return moved;
    };
    const Outcome outcome = callOnce(&m_network, server.url(u"/old/gateway.php"_s), u"Mail"_s,
                                     u"contacterAnnonceur"_s, {AmfValue::integer(1)});
    QVERIFY(outcome.answered);
    QCOMPARE(!outcome.isFault, answered);
    // Leaves time for a request too many to arrive before they are counted.
    QTest::qWait(100);
    QCOMPARE(server.requests.size(), requests);
    // A redirect must not turn the call into a GET, which would lose its arguments. The list is
    // read as const so that the loop does not detach it.
    for (const RawHttpServer::Request &request : std::as_const(server.requests))
        QCOMPARE(request.method, "POST"_ba);
}

// Nothing listens at this address, so the fault comes from the failed connection itself, with no
// HTTP status or body to go by.
void TestRemotingObject::refusedConnectionIsAFault()
{
    const Outcome outcome = callOnce(&m_network, RawHttpServer::refusedUrl(gatewayPath), u"Top"_s,
                                     u"getTopAnnonces"_s, {AmfValue::integer(14)});
    QVERIFY(outcome.answered);
    QVERIFY(outcome.isFault);
    QCOMPARE(outcome.code, RemotingObject::TransportFault);
}

// With no network manager the call cannot be sent at all, yet its caller learns of it as of any
// other fault: by the signal, once the event loop runs. A caller may thus finish its own work
// after call() before a handler runs.
void TestRemotingObject::noNetworkIsAFaultLater()
{
    const std::shared_ptr<RemotingObject> remote =
        RemotingObject::create(nullptr, QUrl(u"http://127.0.0.1:9/"_s), u"Top"_s);
    QSignalSpy faults(remote.get(), &RemotingObject::fault);
    // The other tests pass their arguments as AMF values; this one goes through the overload that
    // takes variants.
    remote->call(u"getTopAnnonces"_s, QVariantList{14});
    QCOMPARE(faults.size(), 0); // never inside the caller's own call
    QTRY_COMPARE(faults.size(), 1);
    // The failed call must no longer be counted once its fault has been given.
    QCOMPARE(remote->pendingCalls(), 0);
}

void TestRemotingObject::overlappingCallsKeepTheirHandlers()
{
    // The first call is answered last; each handler gets its own answer.
    RawHttpServer server;
    server.handler = [](const RawHttpServer::Request &request) {
        const auto call = Flex::decodeRequest(request.body)->first();
        const bool first = call.request.operation == u"slow"_s;
        // The reply goes to the response address and message id read from the request, so each
        // call is answered under its own, and the value is the name of its operation, which shows
        // whose answer a handler received.
        const QByteArray body =
            Flex::encodeResult({call.responseUri, call.request.messageId, {}, {}, 0},
                               AmfValue::string(call.request.operation));
        return RawHttpServer::Response{200, body, Ending::ContentLength, "application/x-amf",
                                       first ? 300 : 0};
    };
    QStringList answers;
    const auto callMail = [&](const QString &method) {
        const std::shared_ptr<RemotingObject> call =
            RemotingObject::create(&m_network, server.url(gatewayPath), u"Mail"_s);
        // The method's name is copied into both handlers, because they run after this function has
        // returned and its reference may no longer be valid.
        connect(call.get(), &RemotingObject::result, this,
                [&answers, method](const AmfValue &r) { answers << method + u':' + r.toString(); });
        // A fault goes into the same list, so that a failed call shows in the final comparison
        // with its text and not just as a wait that ran out.
        connect(call.get(), &RemotingObject::fault, this,
                [&answers, method](const QString &, const QString &text) {
                    answers << method + u" fault "_s + text;
                });
        call->call(method, QList<AmfValue>{});
        return call;
    };
    const std::shared_ptr<RemotingObject> slow = callMail(u"slow"_s);
    const std::shared_ptr<RemotingObject> fast = callMail(u"fast"_s);
    // Two calls to the same service must get separate objects. On a shared one, both handlers
    // would hear both answers, and the list would grow to four entries.
    QVERIFY(slow != fast);
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers, (QStringList{u"fast:fast"_s, u"slow:slow"_s}));
}

// Runs the tests under a QCoreApplication, whose event loop the network classes need, without any
// GUI. The moc output is included after it because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestRemotingObject)
#include "tst_remotingobject.moc"
