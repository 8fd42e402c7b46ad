/*
 * Has the stores build a database in one scripted run, then compares SQLite's own catalogue with
 * the expected layout. initTestCase() copies the finished file, and the tests after it only read
 * that copy, each through a reader of its own, so they do not depend on one another. columns()
 * runs once for each table listed in columns_data(), and nothingElse() covers what such a list
 * cannot: a table or index that nobody expected.
 */
#include "stores/CacheFixture.h"

namespace {

// The 22 columns of every ad-row table: name and declared type, in order.
const QStringList AdColumns{
    u"id INTEGER"_s,        u"title TEXT"_s,       u"prix TEXT"_s,          u"annee TEXT"_s,
    u"energie TEXT"_s,      u"kilometrage TEXT"_s, u"puissance TEXT"_s,     u"category TEXT"_s,
    u"modele TEXT"_s,       u"annonceur TEXT"_s,   u"vue TEXT"_s,           u"description TEXT"_s,
    u"pubDate TEXT"_s,      u"ville TEXT"_s,       u"detailPreview TEXT"_s, u"typeAnnonceur TEXT"_s,
    u"annonceurTel TEXT"_s, u"equipement TEXT"_s,  u"thumb TEXT"_s,         u"is_vendu Boolean"_s,
    u"is_new Boolean"_s,    u"link TEXT"_s,
};

} // namespace

/// The nine tables of "velora.db" as the stores leave them after a run that filled the
/// brands, filled and synchronised the good deals and used the favourites.
class TestSchema : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set at the end of initTestCase(); the file lies in m_dir and is removed with it.
    QString m_databaseFile;

private slots:
    void initTestCase()
    {
        RecordingGateway gateway;
        // The answers are in place before the first load asks for them. The second load of the
        // deals calls another gateway method than the first, so it needs an answer of its own.
        gateway.answer(u"Marques.getAllMarques"_s, brandList(3, unreachableBase()));
        gateway.answer(u"BonnesAffaires.getBonnesAffaires"_s, dealList(1, 3, unreachableBase()));
        gateway.answer(u"BonnesAffaires.synchBonnesAffaires"_s, dealList(1, 3, unreachableBase()));
        StoreFolder folder;
        {
            Start start(folder, gateway);
            start.marques.load();
            start.deals.load();
            // Both first loads must be complete before the deals are loaded again, or there would
            // be nothing stored to synchronise. The counts add up over the run, hence 1 here and 2
            // after the second load.
            QTRY_COMPARE(start.marquesComplete.count(), 1);
            QTRY_COMPARE(start.dealsComplete.count(), 1);
            start.deals.load(); // a synchronisation: the trash table is made anew
            QTRY_COMPARE(start.dealsComplete.count(), 2);
            // No favourite was added, so the answer is no; the ma_selection tables are expected
            // all the same.
            QVERIFY(!start.selection.checkIfExistSelectionById(1));
            // The picture addresses are unreachable, so these downloads end without a picture;
            // none may be under way when the stores are destroyed.
            QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        }
        m_databaseFile = m_dir.filePath(u"velora.db"_s);
        // The copy is needed because the StoreFolder is local to this function, while the tests
        // read the file after it returns. QFile::copy() does not overwrite, which is no obstacle
        // in a new temporary folder.
        QVERIFY(QFile::copy(folder.databaseFile(), m_databaseFile));
        QCOMPARE(QFileInfo(folder.databaseFile()).absolutePath(), folder.privateFolder());
    }

    void columns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("auto_marques")
            << u"auto_marques"_s
            << QStringList{u"id INTEGER"_s, u"file_logo TEXT"_s, u"name TEXT"_s};
        // Four tables share this one list, so a column added to just one of them needs a list of
        // its own here.
        QTest::newRow("bonnes_affaires") << u"bonnes_affaires"_s << AdColumns;
        QTest::newRow("bonnes_affaires_trash") << u"bonnes_affaires_trash"_s << AdColumns;
        QTest::newRow("ma_selection") << u"ma_selection"_s << AdColumns;
        QTest::newRow("vus_recemment") << u"vus_recemment"_s << AdColumns;
        QTest::newRow("vus_recemment_visites")
            << u"vus_recemment_visites"_s
            << QStringList{u"annonce_id INTEGER"_s, u"consulte_le TEXT"_s};
        // The image tables differ only in the name of their flag column.
        QTest::newRow("bonnes_affaires_images")
            << u"bonnes_affaires_images"_s
            << QStringList{u"source TEXT"_s, u"isBonneAffaire BOOLEAN"_s, u"annonce_id INTEGER"_s};
        QTest::newRow("ma_selection_images")
            << u"ma_selection_images"_s
            << QStringList{u"source TEXT"_s, u"isFavoris BOOLEAN"_s, u"annonce_id INTEGER"_s};
        QTest::newRow("vus_recemment_images")
            << u"vus_recemment_images"_s
            << QStringList{u"source TEXT"_s, u"isVuRecemment BOOLEAN"_s, u"annonce_id INTEGER"_s};
    }
    void columns()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        DatabaseReader db(m_databaseFile);
        QCOMPARE(
            db.rows(u"SELECT name || ' ' || type FROM pragma_table_info('"_s + table + u"')"_s),
            columns);
        // No key, constraint or default anywhere.
        QCOMPARE(db.rows(u"SELECT name FROM pragma_table_info('"_s + table +
                         u"') WHERE pk <> 0 OR \"notnull\" <> 0 OR dflt_value IS NOT NULL"_s),
                 QStringList());
    }

    void nothingElse()
    {
        DatabaseReader db(m_databaseFile);
        // sqlite_master lists indexes too, so a UNIQUE constraint would show up here through the
        // automatic index SQLite makes for it.
        QCOMPARE(db.rows(u"SELECT type || ' ' || name FROM sqlite_master ORDER BY name"_s),
                 (QStringList{u"table auto_marques"_s, u"table bonnes_affaires"_s,
                              u"table bonnes_affaires_images"_s, u"table bonnes_affaires_trash"_s,
                              u"table ma_selection"_s, u"table ma_selection_images"_s,
                              u"table vus_recemment"_s, u"table vus_recemment_images"_s,
                              u"table vus_recemment_visites"_s}));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
