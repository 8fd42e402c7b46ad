#pragma once

#include <QtGlobal>

#include <optional>

/// The usage session that each event belongs to, as the analytics service counts sessions:
/// one begins with the first event of a run, and again with the first event after
/// SessionTimeoutMs without any.
class AnalyticsSession
{
public:
    static constexpr qint64 SessionTimeoutMs = 30 * 60'000;

    struct Stamp
    {
        /// The session's first event, in whole seconds since the epoch.
        qint64 sessionId;
        /// The time in use since the previous event of the session (at least 1 ms, the
        /// least the service counts as engaged).
        qint64 engagementTimeMs;
    };

    /// The session and engagement of an event that happens at @p nowMicros.
    Stamp stamp(qint64 nowMicros);

private:
    std::optional<qint64> m_sessionId;
    qint64 m_lastEventMicros = 0;
};
