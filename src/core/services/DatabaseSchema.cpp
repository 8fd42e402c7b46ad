#include "core/services/DatabaseSchema.h"

#include "core/services/AnnonceTables.h"
#include "core/services/LocalDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

/// One step of the migration table: what a file of the version before needs to be of
/// `version`.
struct Migration
{
    int version;
    /// The tables this version adds.
    QList<QLatin1StringView> adds;
    void (*apply)(const LocalDatabase &database);
};

void createVersion1(const LocalDatabase &database)
{
    // A file from before versions were counted already has the tables its stores made; the
    // others are made as those stores would make them.
    database.createTable(
        "auto_marques"_L1,
        {{"id"_L1, "INTEGER"_L1}, {"file_logo"_L1, "TEXT"_L1}, {"name"_L1, "TEXT"_L1}});
    AnnonceTable(database, "bonnes_affaires"_L1).create();
    PictureTable(database, "bonnes_affaires_images"_L1, "isBonneAffaire"_L1, &Image::isBonneAffaire)
        .create();
    AnnonceTable(database, "ma_selection"_L1).create();
    PictureTable(database, "ma_selection_images"_L1, "isFavoris"_L1, &Image::isFavoris).create();
}

void createVersion2(const LocalDatabase &database)
{
    // The recently viewed ads: their text, their first picture and when they were opened.
    AnnonceTable(database, "vus_recemment"_L1).create();
    PictureTable(database, "vus_recemment_images"_L1, "isVuRecemment"_L1, &Image::isVuRecemment)
        .create();
    database.createTable("vus_recemment_visites"_L1,
                         {{"annonce_id"_L1, "INTEGER"_L1}, {"consulte_le"_L1, "TEXT"_L1}});
}

/// One row per version, in order; a new version adds its row at the end, and a test from a
/// file of the version before.
const QList<Migration> &migrations()
{
    static const QList<Migration> table{
        {1,
         {"auto_marques"_L1, "bonnes_affaires"_L1, "bonnes_affaires_images"_L1, "ma_selection"_L1,
          "ma_selection_images"_L1},
         createVersion1},
        {2,
         {"vus_recemment"_L1, "vus_recemment_images"_L1, "vus_recemment_visites"_L1},
         createVersion2},
    };
    return table;
}

/// What a damaged file gives back: the user's own data. The caches fill again from the
/// network.
const QList<QLatin1StringView> RescuedTables{"ma_selection"_L1, "ma_selection_images"_L1};

int storedVersion(const LocalDatabase &database)
{
    QSqlQuery query = database.run(u"PRAGMA user_version"_s);
    return query.next() ? query.value(0).toInt() : 0;
}

/// Why `database` cannot be used as it is, or nothing when it can.
QString damageOf(const LocalDatabase &database)
{
    QSqlQuery check = database.run(u"PRAGMA quick_check"_s);
    if (!check.isActive())
        return check.lastError().text();
    QStringList problems;
    while (check.next())
        problems.append(check.value(0).toString());
    if (problems != QStringList{u"ok"_s})
        return problems.mid(0, 3).join(u"; "_s);

    // A file without a version may lack the tables of stores it never used; one that has a
    // version was made whole.
    // A newer build's file has tables this one does not know.
    const int version = storedVersion(database);
    if (version == 0 || version > DatabaseSchema::currentVersion())
        return {};
    QSet<QString> present;
    QSqlQuery tables = database.run(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
    while (tables.next())
        present.insert(tables.value(0).toString());
    QStringList missing;
    for (QLatin1StringView table : DatabaseSchema::tablesOf(version)) {
        if (!present.contains(table))
            missing.append(table);
    }
    return missing.isEmpty() ? QString() : u"missing tables: "_s + missing.join(u", "_s);
}

/// Brings `database`, of `version` (0 for a new file), to the current version.
bool migrate(const LocalDatabase &database, int version)
{
    for (const Migration &step : migrations()) {
        if (step.version <= version)
            continue;
        const bool done = database.atomically([&] {
            step.apply(database);
            // A pragma takes no bound value; the number is ours.
            database.run(u"PRAGMA user_version = "_s + QString::number(step.version));
        });
        if (!done) {
            qCWarning(lcStore) << "the database could not be brought to version" << step.version;
            return false;
        }
    }
    return true;
}

/// Every row of `table` in `from` that can still be read, by rowid: read from both ends, so
/// that one damaged page loses only the rows on it.
QMap<qint64, QSqlRecord> readableRows(const LocalDatabase &from, QLatin1StringView table)
{
    QMap<qint64, QSqlRecord> rows;
    for (const auto order : {"ASC"_L1, "DESC"_L1}) {
        QSqlQuery query =
            from.run("SELECT rowid, * FROM "_L1 + table + " ORDER BY rowid "_L1 + order);
        while (query.next())
            rows.insert(query.value(0).toLongLong(), query.record());
    }
    return rows;
}

/// Copies the readable rows of `table` from `from` into the same table of `to`, in their
/// order, with the columns both have; the number of rows copied.
int copyReadableRows(const LocalDatabase &from, const LocalDatabase &to, QLatin1StringView table)
{
    QSet<QString> columns;
    QSqlQuery info = to.run("SELECT name FROM pragma_table_info('"_L1 + table + "')"_L1);
    while (info.next())
        columns.insert(info.value(0).toString());
    const QMap<qint64, QSqlRecord> rows = readableRows(from, table);
    for (const QSqlRecord &row : rows) {
        QStringList names;
        QVariantList values;
        // Field 0 is the rowid: the fresh file numbers its rows itself.
        for (int i = 1; i < row.count(); ++i) {
            if (columns.contains(row.fieldName(i))) {
                names.append(row.fieldName(i));
                values.append(row.value(i));
            }
        }
        to.run("INSERT INTO "_L1 + table + " ("_L1 + names.join(", "_L1) + ") VALUES ("_L1 +
                   QStringList(names.size(), u"?"_s).join(", "_L1) + u')',
               values);
    }
    return int(rows.size());
}

/// Moves `file` and its journals aside as `copy`, each journal keeping its suffix, so that
/// a journal of the damaged file is never played into the fresh one.
bool moveAside(const QString &file, const QString &copy)
{
    if (!QFile::rename(file, copy))
        return false;
    for (const auto suffix : {"-journal"_L1, "-wal"_L1, "-shm"_L1}) {
        if (QFileInfo::exists(file + suffix) && !QFile::rename(file + suffix, copy + suffix))
            QFile::remove(file + suffix);
    }
    return true;
}

/// Moves the damaged `databaseFile` aside and carries its readable favourites into a fresh
/// file of the current version.
void rescue(const QString &databaseFile, const QString &damage)
{
    const QString damagedCopy = databaseFile + ".damaged-"_L1 +
                                QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz"_s);
    if (!moveAside(databaseFile, damagedCopy)) {
        qCWarning(lcStore).noquote()
            << databaseFile << "is damaged (" << damage << ") and cannot be moved aside";
        return;
    }
    const LocalDatabase fresh(databaseFile, u"rescue"_s);
    if (!migrate(fresh, 0))
        return;
    const LocalDatabase damaged(damagedCopy, u"damaged"_s, LocalDatabase::Access::ReadOnly);
    // Reads the pages a cut file still has, where SQLite would refuse the whole file as
    // shorter than its header says; the copy itself is never written.
    damaged.run(u"PRAGMA writable_schema = ON"_s);
    int favourites = 0;
    const bool carried = fresh.atomically([&] {
        for (QLatin1StringView table : RescuedTables) {
            const int copied = copyReadableRows(damaged, fresh, table);
            if (table == "ma_selection"_L1)
                favourites = copied;
        }
    });
    qCWarning(lcStore).noquote() << databaseFile << "was damaged (" << damage << "): kept as"
                                 << damagedCopy << "," << (carried ? favourites : 0)
                                 << "favourites carried into a fresh file";
}

} // namespace

int DatabaseSchema::currentVersion()
{
    return migrations().last().version;
}

QList<QLatin1StringView> DatabaseSchema::tablesOf(int version)
{
    QList<QLatin1StringView> tables;
    for (const Migration &step : migrations()) {
        if (step.version <= version)
            tables.append(step.adds);
    }
    return tables;
}

void DatabaseSchema::prepare(const QString &databaseFile)
{
    QString damage;
    {
        // An empty file is a new database, as a missing one is.
        const bool existed = QFileInfo(databaseFile).size() > 0;
        const LocalDatabase database(databaseFile, u"schema"_s);
        // A file that cannot be opened (a read-only folder without one) is left to the stores,
        // whose failed writes are told to their callers.
        if (!database.isOpen())
            return;
        damage = existed ? damageOf(database) : QString();
        if (damage.isEmpty()) {
            // A file without a version (0) takes the first step too: its missing tables are
            // made and its version is written.
            const int version = storedVersion(database);
            if (version > currentVersion()) {
                qCWarning(lcStore) << databaseFile << "is of version" << version
                                   << ", newer than this build's" << currentVersion();
                return;
            }
            migrate(database, version);
            return;
        }
    }
    rescue(databaseFile, damage);
}
