#pragma once

#include <QTcpServer>

/// The gateway's TCP listener. A connection closes once nothing has come or gone on it for
/// the idle time, and as soon as the client has stopped sending (a half-close): a keep-alive
/// connection is never left open with no one to answer on it. A connection that sends more
/// than a request may hold before anything is answered is cut, before it is all in memory.
class ConnectionListener final : public QTcpServer
{
    Q_OBJECT

public:
    ConnectionListener(int idleTimeoutMs, qint64 maxUnansweredBytes, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    const int m_idleTimeoutMs;
    const qint64 m_maxUnansweredBytes;
};
