/*
 * Runs the gateway program as a child process and collects the lines it prints. start() learns the
 * address from standard error, then turns to standard output, which readCalls() sorts into calls
 * and picture requests. The accessors and waitForCalls() read pending output themselves, so they
 * are up to date even when no event loop runs.
 */
#include "support/GatewayProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

using namespace Qt::StringLiterals;

GatewayProcess::~GatewayProcess()
{
    stop();
}

// Can be called again: the earlier process is stopped and its lines are forgotten. The timeout
// applies first to the launch and then anew to the listening line, so a failure can take about
// twice as long.
bool GatewayProcess::start(const QStringList &arguments, int timeoutMs)
{
    stop();
    m_url.clear();
    m_calls.clear();
    m_pictureRequests.clear();
    m_pendingOutput.clear();
    m_process.setProgram(QStringLiteral(VELORA_GATEWAY_BIN));
    // Port 0 lets the system choose a free port, so gateways running side by side do not collide;
    // the chosen one is read from the listening line.
    m_process.setArguments(
        arguments.contains(u"--port"_s) ? arguments : arguments + QStringList{u"--port"_s, u"0"_s});
#ifdef Q_OS_LINUX
    // A test that crashes or is killed by its timeout takes its gateway with it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    m_process.start();
    if (!m_process.waitForStarted(timeoutMs)) {
        m_error = m_process.errorString();
        return false;
    }

    static const QRegularExpression listening(
        u"^velora-gateway listening on (http://127\\.0\\.0\\.1:\\d+)$"_s);
    QByteArray errors;
    // canReadLine() and waitForReadyRead() follow the current read channel, hence the switch here
    // and the one back on success.
    m_process.setReadChannel(QProcess::StandardError);
    const QDeadlineTimer deadline(timeoutMs);
    // Lines already buffered are looked at before the deadline is. A process that exits early ends
    // the wait, and what it printed goes into the error.
    do {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine();
            errors += line;
            const auto match = listening.match(QString::fromUtf8(line).trimmed());
            if (match.hasMatch()) {
                m_url = QUrl(match.captured(1));
                m_process.setReadChannel(QProcess::StandardOutput);
                m_outputConnection =
                    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                                     [this] { readCalls(); });
                return true;
            }
        }
    } while (!deadline.hasExpired() && m_process.waitForReadyRead(int(deadline.remainingTime())));
    m_error = u"the gateway did not start listening: "_s + QString::fromUtf8(errors);
    stop();
    return false;
}

void GatewayProcess::stop()
{
    // Output that arrives during the waits below no longer triggers readCalls().
    QObject::disconnect(m_outputConnection);
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A process that ignores the polite request is killed after three seconds.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QUrl GatewayProcess::gatewayUrl() const
{
    QUrl endpoint = m_url;
    endpoint.setPath(u"/amfphp/gateway.php"_s);
    return endpoint;
}

void GatewayProcess::readCalls()
{
    m_pendingOutput += m_process.readAllStandardOutput();
    // Only whole lines are taken: "GET /a\nGET /b" yields "GET /a" and keeps "GET /b" until its
    // line end arrives.
    qsizetype end;
    while ((end = m_pendingOutput.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pendingOutput.left(end));
        (line.startsWith(u"GET "_s) ? m_pictureRequests : m_calls).append(line);
        m_pendingOutput.remove(0, end + 1);
    }
}

QStringList GatewayProcess::calls()
{
    readCalls();
    return m_calls;
}

QStringList GatewayProcess::pictureRequests()
{
    readCalls();
    return m_pictureRequests;
}

// The count is the total since start(), without picture requests: after three calls, pass 5 to
// wait for two more.
bool GatewayProcess::waitForCalls(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    readCalls();
    while (m_calls.size() < count && !deadline.hasExpired()) {
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        readCalls();
    }
    return m_calls.size() >= count;
}
