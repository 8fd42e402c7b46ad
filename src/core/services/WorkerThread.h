#pragma once

#include <QString>
#include <QThread>

#include <functional>

/// A thread of its own that runs work one piece after another in the order posted,
/// started with the first piece. It finishes the work posted before it goes.
class WorkerThread
{
public:
    explicit WorkerThread(const QString &name);
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    void post(std::function<void()> work);
    /// Returns once the work posted so far has run.
    void wait();

private:
    QThread m_thread;
    /// Lives on m_thread from the first piece on; deleted there when it ends.
    QObject *m_worker = nullptr;
};
