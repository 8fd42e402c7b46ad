/*
 * Runs posted work in order on one thread, using the event queue of an object that lives there.
 */
#include "core/services/WorkerThread.h"

WorkerThread::WorkerThread(const QString &name)
{
    m_thread.setObjectName(name);
}

WorkerThread::~WorkerThread()
{
    // Without a first post the thread never started, so there is nothing to stop.
    if (!m_worker)
        return;
    // Queued behind the work posted so far, so that none is left half done.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_thread.quit(); }, Qt::QueuedConnection);
    m_thread.wait();
}

void WorkerThread::post(std::function<void()> work)
{
    if (!m_worker) {
        m_worker = new QObject;
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }
    QMetaObject::invokeMethod(m_worker, std::move(work), Qt::QueuedConnection);
}

void WorkerThread::wait()
{
    // An empty piece queued last returns only after those before it; called from the worker thread
    // itself, it would deadlock.
    if (m_worker)
        QMetaObject::invokeMethod(
            m_worker, [] {}, Qt::BlockingQueuedConnection);
}
