#pragma once

#include "core/services/WorkerThread.h"

#include <functional>
#include <memory>

class LocalDatabase;

/// The writes to the stores' database file, each one transaction over a connection of the
/// writer's own, run on a thread of their own in the order asked: a commit waits for the
/// disk, which may take tens of milliseconds, and the UI thread goes on meanwhile. One writer
/// serves every store of the file, so their writes never contend for it; a store waits for
/// them before it reads the file again, and the writer finishes them before it goes. Before
/// any of them, the writer checks the file and brings it to the current schema
/// (DatabaseSchema::prepare).
class StoreWriter
{
public:
    /// Prepares `databaseFile` on its thread at once; opens its connection to it with its
    /// first write.
    explicit StoreWriter(QString databaseFile);
    ~StoreWriter();
    StoreWriter(const StoreWriter &) = delete;
    StoreWriter &operator=(const StoreWriter &) = delete;

    const QString &databaseFile() const { return m_databaseFile; }

    /// Runs `steps` over the writer's connection as one transaction
    /// (LocalDatabase::atomically); a write that fails changes nothing and is logged.
    void write(std::function<void(const LocalDatabase &)> steps);
    /// Returns once every write asked so far is done.
    void wait();

private:
    QString m_databaseFile;
    /// Made, used and closed on m_thread only.
    std::unique_ptr<LocalDatabase> m_database;
    WorkerThread m_thread{QStringLiteral("store writes")};
};
