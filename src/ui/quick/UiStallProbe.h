#pragma once

#include <QObject>

#include <memory>
#include <thread>

/// Measures how long the UI thread keeps events waiting: a thread of its own posts one
/// timestamped call to the UI thread's event loop at a time, a millisecond after the last
/// one ran, and notes how late it ran. The longest delay is the longest stall that a tap or
/// a frame would have met.
class UiStallProbe
{
public:
    /// Starts probing the event loop of `receiver`'s thread; `receiver` outlives the probe.
    explicit UiStallProbe(QObject *receiver);
    ~UiStallProbe();
    UiStallProbe(const UiStallProbe &) = delete;
    UiStallProbe &operator=(const UiStallProbe &) = delete;

    /// The longest delay since the start or the last reset, in milliseconds.
    double longestMs() const;
    void reset();

private:
    struct State;
    static void run(const std::shared_ptr<State> &state);

    // Shared with the calls in flight, which may run after the probe has gone.
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
