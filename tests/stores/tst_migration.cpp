#include "stores/StoreFixture.h"

#include "core/services/AnnonceTables.h"
#include "core/services/DatabaseSchema.h"
#include "core/services/MaSelectionService.h"
#include "core/services/RecentlyViewedService.h"

namespace {

Annonce favourite(int id, int descriptionLength = 20)
{
    Annonce annonce;
    annonce.id = id;
    annonce.title = u"Favori "_s + QString::number(id);
    annonce.thumb = unreachableBase() + u"/photos/"_s + QString::number(id) + u"/thumb.jpg"_s;
    annonce.setDescription(QString(descriptionLength, u'd'));
    annonce.images = {Image{
        1, unreachableBase() + u"/photos/"_s + QString::number(id) + u"/1.jpg"_s, false, false}};
    return annonce;
}

StoredAnnonces favourites(const LocalDatabase &database)
{
    return {AnnonceTable(database, "ma_selection"_L1),
            PictureTable(database, "ma_selection_images"_L1, "isFavoris"_L1, &Image::isFavoris),
            &Annonce::isFavoris};
}

/// A file as the builds before versions were counted left it: no `user_version`, only the
/// tables of the stores that had opened it (here the favourites, and the brands when
/// `withBrands`), with the favourites `ids`.
void layUnversioned(const QString &file, const QList<int> &ids, bool withBrands,
                    int descriptionLength = 20)
{
    const LocalDatabase database(file, u"earlier build"_s);
    const StoredAnnonces tables = favourites(database);
    tables.create();
    if (withBrands) {
        database.createTable(
            "auto_marques"_L1,
            {{"id"_L1, "INTEGER"_L1}, {"file_logo"_L1, "TEXT"_L1}, {"name"_L1, "TEXT"_L1}});
    }
    QVERIFY(database.atomically([&] {
        for (int id : ids) {
            const Annonce annonce = favourite(id, descriptionLength);
            tables.ads.insert(annonce);
            tables.pictures.insert(annonce.images.first().source, true, id);
        }
        // Filler after the favourites: cutting the file in half loses brands, not them.
        for (int i = 0; withBrands && i < 3000; ++i) {
            database.run(u"INSERT INTO auto_marques (id, file_logo, name) VALUES (?, ?, ?)"_s,
                         {i, u"http://127.0.0.1:1/marques/logo.png"_s, QString(100, u'm')});
        }
    }));
}

QStringList titlesIn(StoreFolder &folder)
{
    MaSelectionService store(folder.writer, folder.pictures);
    QStringList titles;
    for (const AnnoncePtr &annonce : store.getAllSelections().value_or(AnnonceRecords()))
        titles.append(annonce->title + u'/' + QString::number(annonce->images.size()));
    return titles;
}

QStringList titlesOf(const QList<int> &ids)
{
    QStringList titles;
    for (int id : ids)
        titles.append(u"Favori "_s + QString::number(id) + u"/1"_s);
    return titles;
}

/// The damaged copies beside the database file.
QStringList damagedCopies(const StoreFolder &folder)
{
    return QDir(folder.privateFolder()).entryList({u"velora.db.damaged-*"_s}, QDir::Files);
}

} // namespace

/// "velora.db" as the store writer prepares it before any store reads it: a file of each
/// earlier version brought to the current one with its rows, and a damaged file moved aside
/// with its readable favourites carried into a fresh one.
class TestMigration : public QObject
{
    Q_OBJECT

private slots:
    void earlierVersionsComeToTheCurrentOne_data()
    {
        QTest::addColumn<bool>("withBrands");
        // Version 1, as written before versions were counted: its stores made their tables
        // when they first opened the file, so it may lack some.
        QTest::newRow("1 without a version, favourites only") << false;
        QTest::newRow("1 without a version, favourites and brands") << true;
    }
    void earlierVersionsComeToTheCurrentOne()
    {
        QFETCH(bool, withBrands);
        StoreFolder folder([&](const QString &file) { layUnversioned(file, {4, 2}, withBrands); });
        QCOMPARE(titlesIn(folder), titlesOf({4, 2}));

        const DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(u"PRAGMA user_version"_s),
                 QStringList{QString::number(DatabaseSchema::currentVersion())});
        QStringList expected;
        for (QLatin1StringView table : DatabaseSchema::tablesOf(DatabaseSchema::currentVersion()))
            expected.append(table);
        expected.sort();
        QCOMPARE(db.rows(u"SELECT name FROM sqlite_master ORDER BY name"_s), expected);
        QCOMPARE(db.count(u"auto_marques"_s), withBrands ? 3000 : 0);
        QCOMPARE(damagedCopies(folder), QStringList());
    }

    void version1GainsTheRecentlyViewed()
    {
        // A whole file of version 1: every table of its stores, and its number.
        StoreFolder folder([&](const QString &file) {
            layUnversioned(file, {3}, true);
            const LocalDatabase database(file, u"version 1 build"_s);
            AnnonceTable(database, "bonnes_affaires"_L1).create();
            PictureTable(database, "bonnes_affaires_images"_L1, "isBonneAffaire"_L1,
                         &Image::isBonneAffaire)
                .create();
            database.run(u"PRAGMA user_version = 1"_s);
        });
        QCOMPARE(titlesIn(folder), titlesOf({3}));
        const DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(u"PRAGMA user_version"_s), QStringList{u"2"_s});
        QCOMPARE(db.count(u"auto_marques"_s), 3000);
        QCOMPARE(damagedCopies(folder), QStringList());

        RecentlyViewedService recents(folder.writer, folder.pictures);
        QVERIFY(recents.record(favourite(8), QDateTime(QDate(2027, 1, 3), QTime(21, 0))));
        QCOMPARE(recents.visits().size(), 1);
        QCOMPARE(recents.visits().first().annonce->title, u"Favori 8"_s);
    }

    void aNewerFileIsLeftAsItIs()
    {
        const int newer = DatabaseSchema::currentVersion() + 1;
        StoreFolder folder([&](const QString &file) {
            layUnversioned(file, {1}, false);
            LocalDatabase(file, u"newer build"_s)
                .run(u"PRAGMA user_version = "_s + QString::number(newer));
        });
        QCOMPARE(titlesIn(folder), titlesOf({1}));
        QCOMPARE(DatabaseReader(folder.writer).rows(u"PRAGMA user_version"_s),
                 QStringList{QString::number(newer)});
        QCOMPARE(damagedCopies(folder), QStringList());
    }

    void aDamagedFileIsMovedAsideAndItsFavouritesCarried_data()
    {
        QTest::addColumn<std::function<void(const QString &)>>("layFile");
        QTest::addColumn<QStringList>("rescued");

        QTest::newRow("garbage") << std::function<void(const QString &)>(&Damage::garbage)
                                 << QStringList();
        QTest::newRow("cut in half")
            << std::function<void(const QString &)>([](const QString &file) {
                   layUnversioned(file, {3, 1, 2}, true);
                   Damage::cutInHalf(file);
               })
            << titlesOf({3, 1, 2});
        QTest::newRow("a version without its tables")
            << std::function<void(const QString &)>([](const QString &file) {
                   layUnversioned(file, {5}, false);
                   const LocalDatabase database(file, u"fixture"_s);
                   database.run(u"PRAGMA user_version = 1"_s);
                   database.run(u"DROP TABLE ma_selection_images"_s);
               })
            // The pictures' rows went with their table.
            << QStringList{u"Favori 5/0"_s};
    }
    void aDamagedFileIsMovedAsideAndItsFavouritesCarried()
    {
        QFETCH(std::function<void(const QString &)>, layFile);
        QFETCH(QStringList, rescued);
        QByteArray damagedBytes;
        StoreFolder folder([&](const QString &file) {
            layFile(file);
            damagedBytes = fileBytes(file);
        });
        QCOMPARE(titlesIn(folder), rescued);

        // The damaged file is kept beside, as it was, named with the time.
        const QStringList copies = damagedCopies(folder);
        QCOMPARE(copies.size(), 1);
        QVERIFY2(QRegularExpression(u"^velora\\.db\\.damaged-\\d{8}-\\d{6}-\\d{3}$"_s)
                     .match(copies.first())
                     .hasMatch(),
                 qPrintable(copies.first()));
        QCOMPARE(fileBytes(folder.file(copies.first())), damagedBytes);

        // The fresh file is whole, at the current version, and takes writes.
        const DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(u"PRAGMA quick_check"_s), QStringList{u"ok"_s});
        QCOMPARE(db.rows(u"PRAGMA user_version"_s),
                 QStringList{QString::number(DatabaseSchema::currentVersion())});
        MaSelectionService store(folder.writer, folder.pictures);
        QVERIFY(store.addNewSelection(favourite(9)));
        QVERIFY(store.checkIfExistSelectionById(9));
    }

    void aDamagedPageLosesOnlyItsOwnFavourites()
    {
        // 120 favourites of about 1 KB: a few on each page, in id order.
        QList<int> ids;
        for (int id = 1; id <= 120; ++id)
            ids.append(id);
        StoreFolder folder([&](const QString &file) {
            layUnversioned(file, ids, false, 1000);
            Damage::overwritePage(file, Damage::pageCount(file) / 2);
        });
        const QStringList titles = titlesIn(folder);
        // Read from both ends: the first and the last are there, and a page's worth is not.
        QVERIFY2(titles.size() < 120 && titles.size() >= 110, qPrintable(titles.join(u' ')));
        QCOMPARE(titles.first(), u"Favori 1/1"_s);
        QCOMPARE(titles.last(), u"Favori 120/1"_s);
    }
};

QTEST_GUILESS_MAIN(TestMigration)
#include "tst_migration.moc"
