#pragma once

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

/// A loopback port that nothing listens on now, for a server that a test starts later or
/// never. It is taken below the kernel's range of ephemeral ports (32768 and up), so that
/// the servers other tests start on port 0 meanwhile cannot be given it.
inline quint16 unusedLoopbackPort()
{
    for (;;) {
        const auto port = quint16(QRandomGenerator::global()->bounded(20000, 32768));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
}
