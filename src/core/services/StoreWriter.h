#pragma once

#include "services/LocalDatabase.h"

#include <functional>
#include <memory>

class WorkerThread;

/// The writes of one store, each one transaction over a connection of the store's own, run
/// on the one thread of the stores' writes: a commit waits for the disk, which may take
/// tens of milliseconds, and the UI thread goes on meanwhile. The writes of every store run
/// in the order asked; a store waits for them before it reads the file again, and a writer
/// finishes its writes before it goes.
class StoreWriter
{
public:
    /// Opens its connection to `databaseFile` (named for `store`) with its first write.
    StoreWriter(QString databaseFile, QString store);
    ~StoreWriter();
    StoreWriter(const StoreWriter &) = delete;
    StoreWriter &operator=(const StoreWriter &) = delete;

    /// Runs `steps` over the writer's connection as one transaction
    /// (LocalDatabase::atomically).
    void write(std::function<void(const LocalDatabase &)> steps);
    /// Returns once every write asked so far, of every store, is done.
    static void wait();

private:
    QString m_databaseFile;
    QString m_store;
    /// Made, used and closed on the writes' thread only.
    std::unique_ptr<LocalDatabase> m_database;
    std::shared_ptr<WorkerThread> m_thread;
};
