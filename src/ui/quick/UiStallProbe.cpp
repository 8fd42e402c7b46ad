/*
 * Runs a ping loop between a thread of its own and the receiver's event loop. Both sides meet in
 * State: run() posts a call and waits until it has answered, while the destructor sets `stopping`,
 * wakes the thread and joins it.
 */
#include "ui/quick/UiStallProbe.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct UiStallProbe::State
{
    explicit State(QObject *receiver) : receiver(receiver) {}

    QObject *const receiver;
    std::atomic<qint64> longestNs{0};
    std::mutex mutex;
    std::condition_variable changed;
    bool pending = false;
    bool stopping = false;
};

void UiStallProbe::run(const std::shared_ptr<State> &state)
{
    using namespace std::chrono_literals;
    std::unique_lock lock(state->mutex);
    while (!state->stopping) {
        QElapsedTimer clock;
        clock.start();
        state->pending = true;
        // Posted with the mutex held, which only the waits below release: the answer cannot clear
        // `pending` before the wait begins.
        const bool posted = QMetaObject::invokeMethod(
            state->receiver,
            [state, clock] {
                const qint64 late = clock.nsecsElapsed();
                if (late > state->longestNs.load())
                    state->longestNs.store(late);
                std::lock_guard answered(state->mutex);
                state->pending = false;
                state->changed.notify_all();
            },
            Qt::QueuedConnection);
        if (!posted)
            break;
        // Must also end on `stopping`: a destructor running on the receiver's thread blocks the
        // very event loop that would answer, and the join would never return.
        state->changed.wait(lock, [&] { return !state->pending || state->stopping; });
        // The pause between two calls, cut short by a stop.
        state->changed.wait_for(lock, 1ms, [&] { return state->stopping; });
    }
}

UiStallProbe::UiStallProbe(QObject *receiver)
    : m_state(std::make_shared<State>(receiver)), m_thread([state = m_state] { run(state); })
{
}

UiStallProbe::~UiStallProbe()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->changed.notify_all();
    m_thread.join();
}

double UiStallProbe::longestMs() const
{
    return m_state->longestNs.load() / 1e6;
}

void UiStallProbe::reset()
{
    m_state->longestNs.store(0);
}
