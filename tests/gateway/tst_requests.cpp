// What anyone who reaches the demo gateway's port may make it do: batches of bounded size,
// answers whose headers hold none of the request's bytes, pipelined requests answered in
// order, and connections that end once the client stops sending and has its answers, or
// leaves them idle. Raw sockets, so that a test sends exactly the
// bytes and half-closes it wants.

#include "DecodedRequest.h"
#include "gateway/GatewayClient.h"
#include "support/GatewayProcess.h"

#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace {

/// One packet batching `count` calls of the first page of new ads.
QByteArray batch(int count)
{
    AmfPacket packet;
    for (int i = 1; i <= count; ++i) {
        Flex::Request request;
        request.source = u"Nouvelles"_s;
        request.operation = u"getNewAnnonces"_s;
        request.arguments = {AmfValue::integer(16)};
        request.messageId = Flex::newMessageId();
        packet.messages.append({u"null"_s, u'/' + QString::number(i),
                                AmfValue::array({Flex::remotingMessage(request)}),
                                AmfEncoding::Amf3Arguments});
    }
    return packet.encode();
}

/// One call of a short page of new ads: the ads that follow `cursor`, the oldest ads.
QByteArray pageAfter(int cursor)
{
    Flex::Request request;
    request.source = u"Nouvelles"_s;
    request.operation = u"getNewAnnonces"_s;
    request.arguments = {AmfValue::integer(16), AmfValue::integer(cursor)};
    request.messageId = Flex::newMessageId();
    return Flex::encodeRequest(request, 1);
}

QByteArray post(const QByteArray &contentType, const QByteArray &body)
{
    return "POST /amfphp/gateway.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

/// A client connection that gathers what the gateway sends until it closes.
struct RawClient
{
    explicit RawClient(const QUrl &url)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                         [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
        socket.waitForConnected(5000);
    }

    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    /// The client says it sends nothing more, and keeps reading.
    void halfClose() { ::shutdown(int(socket.socketDescriptor()), SHUT_WR); }
    bool closedByServer(int timeoutMs)
    {
        return QTest::qWaitFor(
            [this] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    }
    QByteArray head() const { return received.left(received.indexOf("\r\n\r\n") + 2); }
    /// The bodies of the answers received so far, each after a head with its length.
    QList<QByteArray> bodies() const
    {
        QList<QByteArray> found;
        qsizetype at = 0;
        while (true) {
            const qsizetype end = received.indexOf("\r\n\r\n", at);
            const qsizetype length = received.indexOf("\r\nContent-Length: ", at);
            if (end < 0 || length < 0 || length > end)
                return found;
            const qsizetype size =
                received.mid(length + 18, received.indexOf("\r\n", length + 2) - length - 18)
                    .toLongLong();
            if (received.size() < end + 4 + size)
                return found;
            found.append(received.mid(end + 4, size));
            at = end + 4 + size;
        }
    }

    QTcpSocket socket;
    QByteArray received;
};

} // namespace

class RequestsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestIsBounded_data()
    {
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("why"); // in the refusal's text
        QTest::newRow("a few") << 3 << 200 << QString();
        QTest::newRow("at the bound") << int(DecodedRequest::MaxCalls) << 200 << QString();
        QTest::newRow("one over") << int(DecodedRequest::MaxCalls) + 1 << 400 << u"appels"_s;
        QTest::newRow("thousands") << 2000 << 400 << u"appels"_s;
        // Not read at all: the connection is cut while the body comes (no status).
        QTest::newRow("over a mebibyte") << 5000 << 0 << QString();
    }
    void requestIsBounded()
    {
        QFETCH(int, calls);
        QFETCH(int, status);
        QFETCH(QString, why);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        const QByteArray body = batch(calls);
        QCOMPARE(body.size() > DecodedRequest::MaxBodyBytes, status == 0);
        const HttpResult http = httpRequest(gateway.gatewayUrl(), &body);
        QCOMPARE(http.status, status);
        if (status == 200) {
            const auto reply = AmfPacket::decode(http.body);
            QVERIFY(reply);
            QCOMPARE(reply->messages.size(), calls);
            QVERIFY(gateway.waitForCalls(calls));
        } else {
            QVERIFY(http.body.size() < 1000);
            QVERIFY2(QString::fromUtf8(http.body).contains(why), http.body.constData());
            QTest::qWait(100);
            QCOMPARE(gateway.calls().size(), 0); // refused before any call is answered
        }
    }

    void answerHeadersHoldNoRequestBytes_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("bare CR, answer")
            << "application/x-amf\rX-Injected: yes"_ba << QStringList();
        QTest::newRow("bare CR, garbage") << "application/x-amf\rX-Injected: yes"_ba
                                          << QStringList{u"--garbage"_s, u"Nouvelles"_s};
        QTest::newRow("another type") << "text/x-injected"_ba << QStringList();
    }
    void answerHeadersHoldNoRequestBytes()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QStringList, options);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(options), qPrintable(gateway.errorString()));
        RawClient client(gateway.url());
        client.send(post(contentType, batch(1)));
        QTRY_VERIFY(client.received.contains("\r\n\r\n"));
        const QByteArray head = client.head();
        QVERIFY2(head.startsWith("HTTP/1.1 200 "), head.constData());
        QVERIFY2(head.contains("\r\nContent-Type: application/x-amf\r\n"), head.constData());
        QVERIFY2(!head.toLower().contains("injected"), head.constData());
        QCOMPARE(head.count('\r'), head.count("\r\n"));
    }

    void connectionsEnd_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("halfClose");
        QTest::addColumn<QByteArray>("answered"); // the answer's Connection header
        const QStringList shortIdle{u"--idle-timeout"_s, u"300"_s};
        const QByteArray call = post("application/x-amf", batch(1));
        const QByteArray none;
        QTest::newRow("idle, never used") << shortIdle << QByteArray() << false << none;
        QTest::newRow("idle after an answer") << shortIdle << call << false << "keep-alive"_ba;
        QTest::newRow("answer slower than the idle time")
            << shortIdle + QStringList{u"--latency"_s, u"600"_s} << call << false
            << "keep-alive"_ba;
        QTest::newRow("a body too large to read")
            << QStringList()
            << "POST /amfphp/gateway.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 50000000"
               "\r\n\r\n"_ba +
                   QByteArray(3 * DecodedRequest::MaxBodyBytes, '\0')
            << false << none;
        QTest::newRow("half-closed, nothing sent") << QStringList() << QByteArray() << true << none;
        QTest::newRow("half-closed in the middle of a request")
            << QStringList() << call.left(call.size() / 2) << true << none;
        // The client has said all it had to say, and still listens: it gets its answer.
        // Answered as it is read, before the close is seen.
        QTest::newRow("half-closed right after a request")
            << QStringList() << call << true << "keep-alive"_ba;
        QTest::newRow("half-closed waiting for an answer")
            << QStringList{u"--latency"_s, u"300"_s} << call << true << "close"_ba;
        QTest::newRow("half-closed after two requests")
            << QStringList{u"--latency"_s, u"100"_s} << call + call << true << "close"_ba;
    }
    void connectionsEnd()
    {
        // A connection nobody will use again must not stay open: it is closed, after the
        // answer that was asked for when the client still listens for it.
        QFETCH(QStringList, options);
        QFETCH(QByteArray, request);
        QFETCH(bool, halfClose);
        QFETCH(QByteArray, answered);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(options), qPrintable(gateway.errorString()));
        RawClient client(gateway.url());
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
        if (!request.isEmpty())
            client.send(request);
        if (halfClose)
            client.halfClose();
        QVERIFY(client.closedByServer(5000));
        if (answered.isEmpty()) {
            QCOMPARE(client.received, QByteArray());
            return;
        }
        QVERIFY2(client.head().startsWith("HTTP/1.1 200 "), client.received.left(200));
        const qsizetype requests = request.count("POST ");
        QCOMPARE(client.bodies().size(), requests);
        QCOMPARE(client.received.count("\r\nConnection: "), requests);
        QVERIFY2(client.received.endsWith(client.bodies().constLast()), client.received.right(200));
        const qsizetype lastHead = client.received.lastIndexOf("HTTP/1.1 ");
        QVERIFY(client.received.indexOf(QByteArray("\r\nConnection: " + answered + "\r\n"),
                                        lastHead) > 0);
    }

    void pipelinedRequestsAreAnsweredInOrder()
    {
        // A thousand calls sent at once, before any answer is read: within the bound of what
        // may wait unanswered, so each is answered, in the order sent, on the one connection.
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        RawClient client(gateway.url());
        constexpr int Calls = 1000;
        QByteArray requests;
        for (int i = 0; i < Calls; ++i)
            requests += post("application/x-amf", pageAfter(1002 + i % 10));
        QVERIFY(requests.size() < DecodedRequest::MaxBodyBytes);
        client.send(requests);

        QTRY_COMPARE_WITH_TIMEOUT(client.bodies().size(), Calls, 60000);
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
        const QList<QByteArray> bodies = client.bodies();
        for (int i = 0; i < Calls; ++i) {
            // The ads after the cursor 1002 + k are 1001 + k down to 1001.
            const QList<AmfValue> page = resultList(Flex::decodeReply(bodies[i], u"/1"_s));
            QCOMPARE(page.size(), 1 + i % 10);
            QCOMPARE(page.first().value(u"id").toInt(), 1001 + i % 10);
        }
    }
};

QTEST_GUILESS_MAIN(RequestsTest)
#include "tst_requests.moc"
