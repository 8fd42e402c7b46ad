/*
 * Chains zero timers, one piece of work each: post starts the chain when it is idle, and callFirst
 * renews it while work waits.
 */
#include "core/services/LaterTurns.h"

#include <QThread>
#include <QTimer>

void TurnQueue::post(std::weak_ptr<const void> owner, std::function<void()> work)
{
    Q_ASSERT(QThread::currentThread() == m_context.thread());
    m_waiting.append({std::move(owner), std::move(work)});
    if (!m_called)
        callFirst();
}

void TurnQueue::callFirst()
{
    m_called = true;
    QTimer::singleShot(0, &m_context, [this] {
        // Work posted while this runs finds m_called still true and only joins the list.
        const Work work = m_waiting.takeFirst();
        if (!work.owner.expired())
            work.run();
        // Called only now: the events that came while it ran go first.
        m_called = false;
        if (!m_waiting.isEmpty())
            callFirst();
    });
}
