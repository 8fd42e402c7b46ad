/*
 * Receives HTTP requests through Qt's server and writes the answers by hand. Listening creates the
 * listener and binds it to the backend, which copies each parsed request into a plain structure,
 * finds its connection and passes both to the handler as an exchange. The handler may answer at
 * once or keep the exchange for later, since it holds its own copy of the request and only a
 * guarded pointer to the connection. The first reply or drop releases that pointer.
 */
#include "HttpEndpoint.h"

#include "ClientConnection.h"
#include "ConnectionListener.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

// Methods the gateway does not serve share one name, so a PUT arrives as "OTHER" and falls into
// the handler's 405 branches.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

} // namespace

/// Hands every parsed request to the endpoint's handler; no routing, no answer of its own.
class HttpServerBackend final : public QAbstractHttpServer
{
public:
    HttpServerBackend(HttpEndpoint::Handler handler, bool withContentLength)
        : m_handler(std::move(handler)), m_withContentLength(withContentLength)
    {
    }

    void listenOn(ConnectionListener *listener)
    {
        // Set before binding, because handleRequest() uses it without a null test.
        m_listener = listener;
        bind(listener);
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        HttpRequest plain;
        plain.method = methodName(request.method());
        plain.path = request.url().path();
        plain.body = request.body();
        // An absent header reads as empty and so keeps the connection alive; only the value
        // "close", in any letter case, ends it.
        plain.keepAlive = request.value("Connection").compare("close", Qt::CaseInsensitive) != 0;
        plain.ifNoneMatch = request.value("If-None-Match");
        plain.ifModifiedSince = request.value("If-Modified-Since");
        ClientConnection *connection = m_listener->connectionOf(socket);
        // Returning true reports the request as handled, so Qt does not go on to missingHandler().
        if (!connection)
            return true;
        // Must precede the handler, which may reply before it returns when no latency is set.
        connection->requestReceived();
        m_handler(HttpExchange(std::move(plain), connection, m_withContentLength));
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    HttpEndpoint::Handler m_handler;
    bool m_withContentLength;
    ConnectionListener *m_listener = nullptr;
};

struct HttpExchange::Private
{
    HttpRequest request;
    // Becomes null by itself if the connection is destroyed while the answer is delayed.
    QPointer<ClientConnection> connection;
    bool withContentLength;
};

HttpExchange::HttpExchange(HttpRequest request, ClientConnection *connection,
                           bool withContentLength)
    : d(new Private{std::move(request), connection, withContentLength})
{
}

// The moves and the destructor are defaulted here, where Private is complete, as unique_ptr needs.
// A moved-from exchange has no Private, so it may only be assigned to or destroyed.
HttpExchange::HttpExchange(HttpExchange &&) noexcept = default;
HttpExchange &HttpExchange::operator=(HttpExchange &&) noexcept = default;
HttpExchange::~HttpExchange() = default;

const HttpRequest &HttpExchange::request() const
{
    return d->request;
}

namespace {

// A status without a case gets the phrase of a 500, so a new status needs its own line here.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    default:
        return "Internal Server Error";
    }
}

} // namespace

void HttpExchange::reply(int status, const QByteArray &contentType, const QByteArray &body,
                         const QByteArray &headers)
{
    ClientConnection *connection = d->connection;
    if (!connection)
        return;
    // Without a length the body ends with the connection, like a gateway streaming PHP output.
    const bool close = !d->withContentLength || !d->request.keepAlive || connection->isLastAnswer();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                      "\r\nServer: velora-gateway\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    head += headers;
    if (d->withContentLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    connection->answer(head + body, close);
    // Makes a second reply() or drop() on this exchange do nothing; the request stays readable.
    d->connection.clear();
}

void HttpExchange::drop()
{
    if (d->connection)
        d->connection->drop();
    d->connection.clear();
}

HttpEndpoint::HttpEndpoint(Handler handler, bool withContentLength, int idleTimeoutMs,
                           qint64 maxUnansweredBytes, QObject *parent)
    : QObject(parent), m_server(new HttpServerBackend(std::move(handler), withContentLength)),
      m_idleTimeoutMs(idleTimeoutMs), m_maxUnansweredBytes(maxUnansweredBytes)
{
}

HttpEndpoint::~HttpEndpoint() = default;

quint16 HttpEndpoint::listen(quint16 port)
{
    // The server owns the listener as its parent. If listening fails, it is deleted at once and
    // never bound, so another attempt starts afresh.
    auto *listener = new ConnectionListener(m_idleTimeoutMs, m_maxUnansweredBytes, m_server.get());
    if (!listener->listen(QHostAddress::LocalHost, port)) {
        delete listener;
        return 0;
    }
    m_server->listenOn(listener);
    // Read back from the listener because a requested port of 0 lets the system choose one.
    return listener->serverPort();
}
