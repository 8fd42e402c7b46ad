#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ClientConnection;
class HttpServerBackend;

/// One HTTP request as the gateway needs it.
struct HttpRequest
{
    QByteArray method;
    QString path;
    QByteArray body;
    bool keepAlive = true;
    /// The validators of a conditional GET, empty when absent.
    QByteArray ifNoneMatch;
    QByteArray ifModifiedSince;
};

/// One request waiting for its answer. Answering or dropping it ends it; if the client went
/// away meanwhile, both do nothing.
class HttpExchange
{
public:
    HttpExchange(HttpRequest request, ClientConnection *connection, bool withContentLength);
    HttpExchange(HttpExchange &&) noexcept;
    HttpExchange &operator=(HttpExchange &&) noexcept;
    ~HttpExchange();

    const HttpRequest &request() const;
    /// `headers`: more header lines, each ending with CRLF, written as they are.
    void reply(int status, const QByteArray &contentType, const QByteArray &body,
               const QByteArray &headers = {});
    /// Closes the connection without a word, as a crashed server would.
    void drop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

/// The HTTP server on 127.0.0.1. Qt HttpServer is a technology preview in Qt 6.4 whose API
/// changes later, so it is used here only, for parsing requests; answers are written by hand.
class HttpEndpoint : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(HttpExchange)>;

    /// A connection closes after @p idleTimeoutMs without traffic, and is cut when it sends
    /// more than @p maxUnansweredBytes before it gets an answer.
    HttpEndpoint(Handler handler, bool withContentLength, int idleTimeoutMs,
                 qint64 maxUnansweredBytes, QObject *parent = nullptr);
    ~HttpEndpoint() override;

    /// Listens on 127.0.0.1:port (0: a free port); the port in use, or 0 on failure.
    quint16 listen(quint16 port);

private:
    std::unique_ptr<HttpServerBackend> m_server;
    int m_idleTimeoutMs;
    qint64 m_maxUnansweredBytes;
};
