#pragma once

#include <QtGlobal>

#include <chrono>

/// The wall clock, behind an interface so that tests choose the time.
class Clock
{
public:
    virtual ~Clock() = default;
    /// Microseconds since 1970-01-01 00:00 UTC.
    virtual qint64 nowMicros() const = 0;
};

/// The system's wall clock.
class SystemClock final : public Clock
{
public:
    qint64 nowMicros() const override
    {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
};
