#pragma once

#include <QTcpServer>

class ClientConnection;

/// The gateway's TCP listener: each connection it accepts is a ClientConnection, which
/// answers, bounds and closes it.
class ConnectionListener final : public QTcpServer
{
    Q_OBJECT

public:
    ConnectionListener(int idleTimeoutMs, qint64 maxUnansweredBytes, QObject *parent = nullptr);

    /// The connection whose requests @p socket reads; none once it is closed.
    ClientConnection *connectionOf(const QTcpSocket *socket) const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    const int m_idleTimeoutMs;
    const qint64 m_maxUnansweredBytes;
};
