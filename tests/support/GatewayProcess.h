#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

/// The demo gateway binary running for one test, on a free loopback port. It is killed when
/// the fixture goes, so a failing test leaves no server behind.
///
///     GatewayProcess gateway;
///     QVERIFY2(gateway.start({"--fail", "Top"}), qPrintable(gateway.errorString()));
///     ... talk to gateway.url() ...
///     QTRY_COMPARE(gateway.calls().size(), 1);
class GatewayProcess
{
public:
    GatewayProcess() = default;
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess &) = delete;
    GatewayProcess &operator=(const GatewayProcess &) = delete;

    /// Starts the binary with `arguments` (and --port 0 unless they name a port) and waits
    /// until it listens.
    bool start(const QStringList &arguments = {}, int timeoutMs = 30000);
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    /// The web host, e.g. http://127.0.0.1:40123 (the app's --gateway value).
    QUrl url() const { return m_url; }
    /// The remoting endpoint: url() + /amfphp/gateway.php.
    QUrl gatewayUrl() const;

    /// The calls received so far, one line each: "Service.method [arguments as JSON]".
    /// Lines arrive through the event loop: read them with QTRY_* or waitForCalls.
    QStringList calls();
    /// With --log-pictures, the pictures asked for so far: "GET /photos/1001/thumb.jpg 200"
    /// (304 for a revalidation of an unchanged picture).
    QStringList pictureRequests();
    /// Blocks until at least `count` calls were logged; false on timeout. It does not run the
    /// event loop, so a call that this process has yet to send never arrives: use QTRY_* then.
    bool waitForCalls(int count, int timeoutMs = 10000);

    QString errorString() const { return m_error; }

private:
    void readCalls();

    QProcess m_process;
    QMetaObject::Connection m_outputConnection;
    QUrl m_url;
    QByteArray m_pendingOutput;
    QStringList m_calls;
    QStringList m_pictureRequests;
    QString m_error;
};
