#include "stores/StoreFixture.h"

#include <atomic>
#include <thread>

/// One store's connection to "velora.db" while another connection writes to the file, as
/// the stores' writes do on their own thread while the favourites write on the UI thread.
class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void aTransactionWaitsForAnotherWriter()
    {
        const QTemporaryDir root;
        const QString file = LocalDatabase::fileIn(root.path());
        const LocalDatabase store(file, u"ma_selection"_s);
        store.createTable("ma_selection"_L1, {{"id"_L1, "INTEGER"_L1}});

        // Another connection, on a thread of its own, writes for a while.
        std::atomic<bool> holding = false;
        std::thread other([&] {
            {
                const LocalDatabase writer(file, u"bonnes_affaires"_s);
                writer.atomically([&] {
                    writer.run(u"INSERT INTO ma_selection (id) VALUES (1)"_s);
                    holding = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                });
            }
        });
        QTRY_VERIFY(holding);

        // A read, then a write: the transaction waits its turn and both rows stay.
        store.atomically([&] {
            store.run(u"SELECT count(*) FROM ma_selection"_s).next();
            store.run(u"INSERT INTO ma_selection (id) VALUES (2)"_s);
        });
        other.join();
        QCOMPARE(DatabaseReader(file).rows(u"SELECT id FROM ma_selection ORDER BY id"_s),
                 (QStringList{u"1"_s, u"2"_s}));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
