#include "services/LocalDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

QString LocalDatabase::fileIn(const QString &applicationStorageFolder)
{
    return applicationStorageFolder + "/velora.db"_L1;
}

void LocalDatabase::loadDriver()
{
    const QString name = u"driver#"_s + QString::number(quintptr(QThread::currentThreadId()), 16);
    QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
    QSqlDatabase::removeDatabase(name);
}

LocalDatabase::LocalDatabase(const QString &databaseFile, const QString &store)
{
    // Several connections of one store may live at once (a store replaced by a new one,
    // two stores over one file in a test), on more than one thread: the address of this
    // object names it apart from every other connection open now.
    m_connectionName = store + u'#' + QString::number(quintptr(this), 16);
    QDir().mkpath(QFileInfo(databaseFile).absolutePath());
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    database.setDatabaseName(databaseFile);
    database.open();
}

LocalDatabase::~LocalDatabase()
{
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery LocalDatabase::run(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        m_failed = true;
        return query;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        m_failed = true;
    return query;
}

void LocalDatabase::createTable(QLatin1StringView table, const QList<Column> &columns) const
{
    QStringList definitions;
    for (const auto &[name, type] : columns)
        definitions.append(name + u' ' + type);
    run("CREATE TABLE IF NOT EXISTS "_L1 + table + " ("_L1 + definitions.join(", "_L1) + u')');
}

void LocalDatabase::atomically(const std::function<void()> &steps) const
{
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    // The write lock is taken at once: a transaction that reads before it writes would fail
    // rather than wait while another connection to the file writes.
    const bool began = QSqlQuery(database).exec(u"BEGIN IMMEDIATE"_s);
    m_failed = false;
    steps();
    // One statement that fails undoes them all: a half-written change is worse than none.
    if (began && (m_failed || !database.commit()))
        database.rollback();
}
