#include "stores/StoreFixture.h"

#include <QThread>

#include <optional>

using namespace std::chrono_literals;

/// The stores' writes: run on one thread of their own in the order asked, each row there
/// once they are waited for, and once the writer has gone, however many still waited.
class TestWrites : public QObject
{
    Q_OBJECT

private slots:
    void everyWriteIsDoneInOrder_data()
    {
        QTest::addColumn<bool>("writerGoes");
        QTest::newRow("waited for") << false;
        QTest::newRow("writer gone") << true;
    }
    void everyWriteIsDoneInOrder()
    {
        QFETCH(bool, writerGoes);
        const QTemporaryDir root;
        std::optional<StoreWriter> writer(std::in_place, LocalDatabase::fileIn(root.path()));
        const QString file = writer->databaseFile();
        // Every write waits until the writer is waited for or going.
        HeldWrites held(*writer);
        writer->write([](const LocalDatabase &database) {
            database.createTable("rows"_L1, {{"n"_L1, "INTEGER"_L1}});
        });
        QList<QThread *> threads;
        QStringList expected;
        for (int n = 0; n < 100; ++n) {
            writer->write([n, &threads](const LocalDatabase &database) {
                threads.append(QThread::currentThread());
                database.run(u"INSERT INTO rows (n) VALUES (?)"_s, {n});
            });
            expected.append(QString::number(n));
        }

        held.openIn(100ms);
        if (writerGoes)
            writer.reset();
        else
            writer->wait();
        QCOMPARE(DatabaseReader(file).rows(u"SELECT n FROM rows ORDER BY rowid"_s), expected);
        QCOMPARE(QSet<QThread *>(threads.cbegin(), threads.cend()).size(), 1);
        QVERIFY(threads.first() != QThread::currentThread());
    }
};

QTEST_GUILESS_MAIN(TestWrites)
#include "tst_writes.moc"
