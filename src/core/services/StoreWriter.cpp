#include "services/StoreWriter.h"

#include "services/WorkerThread.h"

using namespace Qt::StringLiterals;

namespace {

/// The thread of the stores' writes, while a writer lives.
std::weak_ptr<WorkerThread> &writes()
{
    static std::weak_ptr<WorkerThread> thread;
    return thread;
}

} // namespace

StoreWriter::StoreWriter(QString databaseFile, QString store)
    : m_databaseFile(std::move(databaseFile)), m_store(std::move(store)),
      m_thread(writes().lock())
{
    if (!m_thread) {
        m_thread = std::make_shared<WorkerThread>(u"store writes"_s);
        writes() = m_thread;
    }
}

StoreWriter::~StoreWriter()
{
    // A connection is closed on the thread that used it.
    m_thread->post([this] { m_database.reset(); });
    m_thread->wait();
}

void StoreWriter::write(std::function<void(const LocalDatabase &)> steps)
{
    m_thread->post([this, steps = std::move(steps)] {
        if (!m_database)
            m_database = std::make_unique<LocalDatabase>(m_databaseFile, m_store);
        m_database->atomically([&] { steps(*m_database); });
    });
}

void StoreWriter::wait()
{
    if (const std::shared_ptr<WorkerThread> thread = writes().lock())
        thread->wait();
}
