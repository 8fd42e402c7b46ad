#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// A set of remote calls named on the command line: "Service" names every method of the
/// service, "Service.method" one method.
class CallSelector
{
public:
    void add(const QString &target) { m_targets.append(target); }
    bool matches(const QString &service, const QString &method) const;
    bool isEmpty() const { return m_targets.isEmpty(); }

private:
    QStringList m_targets;
};

/// What the demo gateway is asked to do, from its command line.
struct GatewayOptions
{
    quint16 port = 0;
    /// Delay before every HTTP answer, pictures included.
    int latencyMs = 0;
    CallSelector fail;
    CallSelector drop;
    CallSelector garbage;
    /// Calls after the first failAfter ones are answered with a fault; negative: never.
    int failAfter = -1;
    /// Answer without Content-Length and close the connection at the end of the body.
    bool noContentLength = false;
    /// A connection with no traffic for this long is closed (an answer's latency aside).
    int idleTimeoutMs = 30'000;
    /// Report every picture request (pictureServed), for counting downloads.
    bool logPictures = false;

    /// The parsed options, or nothing with `error` set (to the usage text when --help is asked).
    static std::optional<GatewayOptions> parse(const QStringList &arguments, QString *error,
                                               bool *helpAsked);
};
