#pragma once

#include "core/platform/Clock.h"

/// A clock that stands still until a test moves it.
class ManualClock final : public Clock
{
public:
    /// 2027-01-03 12:00:00 UTC.
    static constexpr qint64 DefaultStartMicros = 1'798'977'600'000'000;

    qint64 nowMicros() const override { return m_now; }
    void advanceMs(qint64 milliseconds) { m_now += milliseconds * 1000; }

private:
    qint64 m_now = DefaultStartMicros;
};
