#include "ConnectionListener.h"

#include <QTcpSocket>
#include <QTimer>

ConnectionListener::ConnectionListener(int idleTimeoutMs, QObject *parent)
    : QTcpServer(parent), m_idleTimeoutMs(idleTimeoutMs)
{
}

void ConnectionListener::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(m_idleTimeoutMs);
    // Graceful: an answer still being written goes out first.
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
    connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
    connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
    connect(socket, &QTcpSocket::readChannelFinished, socket, &QTcpSocket::disconnectFromHost);
    idle->start();
    addPendingConnection(socket);
}
