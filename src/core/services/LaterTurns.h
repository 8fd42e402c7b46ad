#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

/// The work waiting for later turns of the event loop of the thread that made it, let in one
/// piece per turn: each is called only once the one before it has run, so that two never run
/// back to back while events wait behind them, and the thread never stays away from its events
/// for long, however many answers and downloads arrive at once. That holds only while every
/// piece of the thread waits in one queue: the composition root makes the UI thread's and
/// hands it to whatever posts work there. Work still waiting when the queue goes is dropped.
class TurnQueue
{
public:
    TurnQueue() = default;
    TurnQueue(const TurnQueue &) = delete;
    TurnQueue &operator=(const TurnQueue &) = delete;

    /// Runs `work` on a later turn, after the work waiting before it, unless `owner` has
    /// gone by then. Called on the queue's thread only.
    void post(std::weak_ptr<const void> owner, std::function<void()> work);

private:
    struct Work
    {
        std::weak_ptr<const void> owner;
        std::function<void()> run;
    };

    void callFirst();

    QList<Work> m_waiting;
    /// The first in line has been called, or runs: the next waits for it.
    bool m_called = false;
    /// Its thread runs the work; the call of the first in line goes with it.
    QObject m_context;
};

/// One owner's work on later turns of a TurnQueue: dropped when the owner, and so this, goes.
class LaterTurns
{
public:
    explicit LaterTurns(TurnQueue &queue) : m_queue(queue) {}

    void post(std::function<void()> work) { m_queue.post(m_alive, std::move(work)); }

private:
    TurnQueue &m_queue;
    // Held weakly by the work waiting in the queue.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>();
};
