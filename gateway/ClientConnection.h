#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <QTcpSocket>

/// One client's TCP connection. Qt's socket reads the requests (the HTTP server parses them
/// from it); the answers go out through a descriptor of our own on the same connection.
/// Qt's socket closes itself as soon as the client stops sending (a half-close), while the
/// client still waits for its answers: with the descriptor of our own, every request that
/// came whole is answered all the same, in order, and the connection closes after the last.
///
/// A connection also closes after the idle time without traffic, and is cut when the client
/// sends more than a request may hold before anything is answered, before it is all in memory.
class ClientConnection final : public QObject
{
    Q_OBJECT

public:
    /// Takes @p socket, opened on the accepted descriptor, and a descriptor of its own on
    /// the same connection. Goes away by itself once the connection is closed.
    ClientConnection(QTcpSocket *socket, int idleTimeoutMs, qint64 maxUnansweredBytes,
                     QObject *parent);
    ~ClientConnection() override;

    /// Qt's socket of the connection, which the HTTP server reads; gone once the client
    /// stopped sending.
    QTcpSocket *socket() const { return m_socket; }
    /// Once the HTTP server has taken the socket: counts what it leaves unread.
    void watchReads();

    /// A whole request was read; its answer comes with answer() or drop().
    void requestReceived() { ++m_awaitingAnswers; }
    /// This answer is the last one asked for and the client sends no more.
    bool isLastAnswer() const { return m_clientDone && m_awaitingAnswers == 1; }
    /// Sends one answer after those before it; with @p close the connection ends after it.
    void answer(const QByteArray &bytes, bool close);
    /// Closes the connection at once, unanswered, as a crashed server would.
    void drop();

private:
    void countRead();
    void clientStoppedSending();
    void writeSome();
    /// Closes when nothing more is to be said on the connection.
    void closeIfDone();
    void close();

    QPointer<QTcpSocket> m_socket;
    int m_descriptor;
    QSocketNotifier m_writable;
    QTimer m_idle;
    const qint64 m_maxUnansweredBytes;
    QByteArray m_unsent;
    int m_awaitingAnswers = 0;
    /// Received since the last answer went out.
    qint64 m_unansweredBytes = 0;
    /// Left in Qt's socket after the HTTP server's last read.
    qint64 m_unreadBytes = 0;
    bool m_clientDone = false;
    bool m_closeWhenSent = false;
};
