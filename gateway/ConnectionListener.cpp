/*
 * Turns each accepted descriptor into a Qt socket paired with a ClientConnection; the listener's
 * own children serve as the list of open connections.
 */
#include "ConnectionListener.h"

#include "ClientConnection.h"

#include <QTcpSocket>

ConnectionListener::ConnectionListener(int idleTimeoutMs, qint64 maxUnansweredBytes,
                                       QObject *parent)
    : QTcpServer(parent), m_idleTimeoutMs(idleTimeoutMs), m_maxUnansweredBytes(maxUnansweredBytes)
{
}

ClientConnection *ConnectionListener::connectionOf(const QTcpSocket *socket) const
{
    // Pass a live socket: null would match a connection whose client has stopped sending.
    for (ClientConnection *connection :
         findChildren<ClientConnection *>(Qt::FindDirectChildrenOnly)) {
        if (connection->socket() == socket)
            return connection;
    }
    return nullptr;
}

void ConnectionListener::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // Must precede addPendingConnection: readyRead slots run in connection order, and countRead
    // has to see the bytes before the reader takes them.
    auto *connection = new ClientConnection(socket, m_idleTimeoutMs, m_maxUnansweredBytes, this);
    // The HTTP server takes the socket and connects its reader within this call.
    addPendingConnection(socket);
    connection->watchReads();
}
