#include "ClientConnection.h"

#include <QTcpSocket>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

ClientConnection::ClientConnection(QTcpSocket *socket, int idleTimeoutMs, qint64 maxUnansweredBytes,
                                   QObject *parent)
    : QObject(parent), m_socket(socket),
      m_descriptor(::fcntl(int(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0)),
      m_writable(qintptr(m_descriptor), QSocketNotifier::Write),
      m_maxUnansweredBytes(maxUnansweredBytes)
{
    m_writable.setEnabled(false);
    // A small answer must not wait for the client's delayed ACK.
    const int noDelay = 1;
    ::setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    connect(&m_writable, &QSocketNotifier::activated, this, &ClientConnection::writeSome);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleTimeoutMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        m_closeWhenSent = true;
        closeIfDone();
    });
    m_idle.start();
    // Before the HTTP server's reader, which is connected when it takes the socket.
    connect(socket, &QTcpSocket::readyRead, this, &ClientConnection::countRead);
    connect(socket, &QTcpSocket::disconnected, this, &ClientConnection::clientStoppedSending);
    if (m_descriptor < 0)
        drop();
}

ClientConnection::~ClientConnection()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void ClientConnection::watchReads()
{
    // After the HTTP server's reader: it takes one request per turn and leaves the rest
    // (pipelined requests) for a turn of its own, and those bytes are not new at the next.
    connect(m_socket, &QTcpSocket::readyRead, this,
            [this] { m_unreadBytes = m_socket ? m_socket->bytesAvailable() : 0; });
}

void ClientConnection::countRead()
{
    m_idle.start();
    m_unansweredBytes += m_socket->bytesAvailable() - m_unreadBytes;
    if (m_unansweredBytes > m_maxUnansweredBytes)
        drop();
}

void ClientConnection::clientStoppedSending()
{
    // Qt's socket has closed its own descriptor and is deleted by the HTTP server.
    m_clientDone = true;
    m_socket = nullptr;
    closeIfDone();
}

void ClientConnection::answer(const QByteArray &bytes, bool close)
{
    --m_awaitingAnswers;
    m_closeWhenSent = m_closeWhenSent || close;
    m_unsent += bytes;
    writeSome();
}

void ClientConnection::writeSome()
{
    while (!m_unsent.isEmpty()) {
        const ssize_t sent =
            ::send(m_descriptor, m_unsent.constData(), size_t(m_unsent.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writable.setEnabled(true);
            return;
        }
        if (sent < 0) { // the client went away
            drop();
            return;
        }
        m_unsent.remove(0, sent);
        m_idle.start();
    }
    m_writable.setEnabled(false);
    m_unansweredBytes = 0;
    closeIfDone();
}

void ClientConnection::closeIfDone()
{
    if (!m_unsent.isEmpty())
        return;
    if (m_closeWhenSent || (m_clientDone && m_awaitingAnswers == 0))
        close();
}

void ClientConnection::close()
{
    // Everything sent is delivered before the end of the connection.
    ::shutdown(m_descriptor, SHUT_WR);
    drop();
}

void ClientConnection::drop()
{
    m_unsent.clear();
    m_writable.setEnabled(false);
    m_idle.stop();
    if (QTcpSocket *socket = m_socket) {
        m_socket = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    deleteLater();
}
