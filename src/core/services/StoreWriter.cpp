#include "core/services/StoreWriter.h"

#include "core/services/DatabaseSchema.h"
#include "core/services/LocalDatabase.h"

using namespace Qt::StringLiterals;

StoreWriter::StoreWriter(QString databaseFile) : m_databaseFile(std::move(databaseFile))
{
    // Beside the start-up, not in the UI thread's first read of a store, which waits for it.
    m_thread.post([file = m_databaseFile] {
        LocalDatabase::loadDriver();
        DatabaseSchema::prepare(file);
    });
}

StoreWriter::~StoreWriter()
{
    // Queued behind the writes asked so far, which finish first; a connection is closed on
    // the thread that used it.
    m_thread.post([this] { m_database.reset(); });
    m_thread.wait();
}

void StoreWriter::write(std::function<void(const LocalDatabase &)> steps)
{
    m_thread.post([this, steps = std::move(steps)] {
        if (!m_database)
            m_database = std::make_unique<LocalDatabase>(m_databaseFile, u"store writes"_s);
        m_database->atomically([&] { steps(*m_database); });
    });
}

void StoreWriter::wait()
{
    m_thread.wait();
}
