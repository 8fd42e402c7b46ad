#include "core/services/LocalDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcStore, "velora.store", QtWarningMsg)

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

LocalDatabase::LocalDatabase(const QString &databaseFile, const QString &store, Access access)
{
    // Several connections of one store may live at once (a store replaced by a new one,
    // two stores over one file in a test), on more than one thread: the address of this
    // object names it apart from every other connection open now.
    m_connectionName = store + u'#' + QString::number(quintptr(this), 16);
    if (access == Access::ReadWrite)
        QDir().mkpath(QFileInfo(databaseFile).absolutePath());
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    database.setDatabaseName(databaseFile);
    if (access == Access::ReadOnly)
        database.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
    if (!database.open())
        qCWarning(lcStore).noquote() << "cannot open" << databaseFile << "for" << store << ":"
                                     << database.lastError().text();
}

LocalDatabase::~LocalDatabase()
{
    connection().close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase LocalDatabase::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery LocalDatabase::run(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    const bool prepared = query.prepare(statement);
    if (prepared) {
        for (const QVariant &value : values)
            query.addBindValue(value);
    }
    if (!prepared || !query.exec()) {
        m_failed = true;
        // The statement's text, never its values: they are the user's data.
        qCWarning(lcStore).noquote()
            << "statement failed:" << statement << "--" << query.lastError().text();
    }
    return query;
}

void LocalDatabase::createTable(QLatin1StringView table, const QList<Column> &columns) const
{
    QStringList definitions;
    for (const auto &[name, type] : columns)
        definitions.append(name + u' ' + type);
    run("CREATE TABLE IF NOT EXISTS "_L1 + table + " ("_L1 + definitions.join(", "_L1) + u')');
}

bool LocalDatabase::atomically(const std::function<void()> &steps) const
{
    QSqlDatabase database = connection();
    // The write lock is taken at once: a transaction that reads before it writes would fail
    // rather than wait while another connection to the file writes.
    QSqlQuery begin(database);
    if (!begin.exec(u"BEGIN IMMEDIATE"_s)) {
        // Outside a transaction each statement would stand alone: better none at all.
        qCWarning(lcStore).noquote() << "cannot begin a transaction:" << begin.lastError().text();
        return false;
    }
    m_failed = false;
    steps();
    // One statement that fails undoes them all: a half-written change is worse than none.
    if (!m_failed && database.commit())
        return true;
    if (!m_failed)
        qCWarning(lcStore).noquote() << "commit failed:" << database.lastError().text();
    database.rollback();
    return false;
}
