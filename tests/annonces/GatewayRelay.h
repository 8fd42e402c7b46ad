#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include "support/LoopbackPort.h"

/// A loopback port that refuses connections while closed and passes them on to a gateway
/// while open: one fixed endpoint that first fails and later answers.
class GatewayRelay : public QObject
{
public:
    GatewayRelay() : m_port(unusedLoopbackPort())
    {
        connect(&m_server, &QTcpServer::newConnection, this, &GatewayRelay::pass);
    }

    QUrl gatewayUrl() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/amfphp/gateway.php").arg(m_port));
    }

    /// Starts passing connections on to the web host `upstream`.
    bool open(const QUrl &upstream)
    {
        m_upstreamPort = quint16(upstream.port());
        return m_server.listen(QHostAddress::LocalHost, m_port);
    }

private:
    void pass()
    {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            auto *upstream = new QTcpSocket(client);
            connect(client, &QTcpSocket::readyRead, upstream,
                    [client, upstream] { upstream->write(client->readAll()); });
            connect(upstream, &QTcpSocket::readyRead, client,
                    [client, upstream] { client->write(upstream->readAll()); });
            connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
        }
    }

    QTcpServer m_server;
    const quint16 m_port;
    quint16 m_upstreamPort = 0;
};
