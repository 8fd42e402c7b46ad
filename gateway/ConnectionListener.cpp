/*
 * Sets up each accepted connection with an idle timer and a count of bytes received since the last
 * write, before handing it to the server's pending queue. Traffic in either direction restarts the
 * timer, and its expiry closes the connection gently. Too many unanswered bytes abort it at once,
 * dropping what is still unsent.
 */
#include "ConnectionListener.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

ConnectionListener::ConnectionListener(int idleTimeoutMs, qint64 maxUnansweredBytes,
                                       QObject *parent)
    : QTcpServer(parent), m_idleTimeoutMs(idleTimeoutMs), m_maxUnansweredBytes(maxUnansweredBytes)
{
}

void ConnectionListener::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // A child of the socket, so it is destroyed with it.
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(m_idleTimeoutMs);
    // Graceful: an answer still being written goes out first.
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
    connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
    connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
    connect(socket, &QTcpSocket::readChannelFinished, socket, &QTcpSocket::disconnectFromHost);
    // Connected before the HTTP server's own reader, so the bytes are counted before it
    // takes them.
    auto unanswered = std::make_shared<qint64>(0);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, unanswered] {
        *unanswered += socket->bytesAvailable();
        if (*unanswered > m_maxUnansweredBytes)
            socket->abort();
    });
    connect(socket, &QTcpSocket::bytesWritten, socket, [unanswered] { *unanswered = 0; });
    idle->start();
    // Comes last because Qt runs slots in the order they were connected.
    addPendingConnection(socket);
}
