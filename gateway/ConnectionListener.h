#pragma once

#include <QTcpServer>

/// The gateway's TCP listener. A connection closes once nothing has come or gone on it for
/// the idle time, and as soon as the client has stopped sending (a half-close): a keep-alive
/// connection is never left open with no one to answer on it.
class ConnectionListener final : public QTcpServer
{
    Q_OBJECT

public:
    explicit ConnectionListener(int idleTimeoutMs, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    const int m_idleTimeoutMs;
};
