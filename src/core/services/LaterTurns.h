#pragma once

#include <functional>
#include <memory>

/// Runs work on later turns of the event loop of the thread that posts it, one piece per
/// turn: the pieces that every LaterTurns of a thread posts wait in one line, and each is
/// let in only once the one before it has run, so that two of them never run back to
/// back while events wait behind them: the UI thread never stays away from its events for
/// long, however many answers and downloads arrive at once. Work whose LaterTurns has gone
/// is dropped.
class LaterTurns
{
public:
    void post(std::function<void()> work);

private:
    // Held weakly by the work waiting in line.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};
