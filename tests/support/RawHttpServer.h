#pragma once

#include "support/LoopbackPort.h"

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>

/// A loopback HTTP/1.1 server written on raw sockets, so that a test chooses exactly what
/// comes back: any status and body, a body that ends at connection close (no Content-Length),
/// a chunked body, a body cut short, or a connection dropped before any answer.
class RawHttpServer
{
public:
    enum class Ending
    {
        ContentLength,
        CloseDelimited, // no Content-Length: the body ends when the connection closes
        Chunked,
        CutShort,         // Content-Length announced, half the body sent, then closed
        DropBeforeAnswer, // the request is read, the connection closed with no answer
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        Ending ending = Ending::ContentLength;
        QByteArray contentType = "application/x-amf";
        int delayMs = 0;
        bool keepAlive = false;  // the connection stays open for the client's next request
        QByteArray headers = {}; // more header lines, each ending with CRLF
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    /// Answers every request; the default one answers 404.
    std::function<Response(const Request &)> handler = [](const Request &) {
        return Response{404, "not found", Ending::ContentLength, "text/plain"};
    };
    QList<Request> requests;

    RawHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    /// A loopback URL where nothing listens.
    static QUrl refusedUrl(const QString &path)
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(unusedLoopbackPort()).arg(path));
    }

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
            request.method = start.value(0);
            request.path = start.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length").toLongLong();
            if (buffer->size() - end - 4 < length)
                return; // wait for the whole body
            request.body = buffer->mid(end + 4, length);
            buffer->clear();
            requests.append(request);
            const Response response = handler(request);
            QTimer::singleShot(response.delayMs, socket,
                               [socket, response] { answer(socket, response); });
        });
    }

    static void answer(QTcpSocket *socket, const Response &r)
    {
        if (r.ending == Ending::DropBeforeAnswer) {
            socket->abort();
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " Status\r\n" +
                          "Content-Type: " + r.contentType +
                          "\r\nConnection: " + (r.keepAlive ? "keep-alive" : "close") + "\r\n" +
                          r.headers;
        QByteArray body = r.body;
        switch (r.ending) {
        case Ending::ContentLength:
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
            break;
        case Ending::CutShort:
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
            body.truncate(r.body.size() / 2);
            break;
        case Ending::Chunked: {
            head += "Transfer-Encoding: chunked\r\n";
            body.clear();
            for (qsizetype at = 0; at < r.body.size(); at += 1000) {
                const QByteArray chunk = r.body.mid(at, 1000);
                body += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            }
            body += "0\r\n\r\n";
            break;
        }
        default:
            break;
        }
        socket->write(head + "\r\n" + body);
        if (!r.keepAlive || r.ending == Ending::CloseDelimited || r.ending == Ending::CutShort)
            socket->disconnectFromHost(); // sends what is buffered, then closes
    }

    QTcpServer m_server;
};
