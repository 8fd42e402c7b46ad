#include "core/services/analytics/AnalyticsSession.h"

#include <algorithm>

AnalyticsSession::Stamp AnalyticsSession::stamp(qint64 nowMicros)
{
    const qint64 sinceLastMs = (nowMicros - m_lastEventMicros) / 1000;
    // A clock set back counts as use, not as a new session.
    const bool expired = !m_sessionId || sinceLastMs > SessionTimeoutMs;
    if (expired)
        m_sessionId = nowMicros / 1'000'000;
    m_lastEventMicros = nowMicros;
    return {*m_sessionId, expired ? 1 : std::max<qint64>(sinceLastMs, 1)};
}
