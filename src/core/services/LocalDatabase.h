#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>

/// One synchronous connection of a store to the local database file "velora.db". Each
/// store opens its own under its own connection name; the connection is closed and
/// removed when this object goes. Statements complete before `run` returns.
class LocalDatabase
{
public:
    /// "velora.db" directly in `applicationStorageFolder`.
    static QString fileIn(const QString &applicationStorageFolder);
    /// Loads the database driver, which takes milliseconds, without opening anything: a
    /// thread that starts with it spares the first connection that wait.
    static void loadDriver();

    /// Opens `databaseFile`, creating its folder when missing. `store` names the
    /// connection ("auto_marques", "bonnes_affaires", "ma_selection", "store writes").
    LocalDatabase(const QString &databaseFile, const QString &store);
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase &) = delete;
    LocalDatabase &operator=(const LocalDatabase &) = delete;

    /// Runs one statement with `values` bound to its placeholders in order. The stores
    /// have no error path for local failures: a failed statement simply yields no rows.
    QSqlQuery run(const QString &statement, const QVariantList &values = {}) const;

    /// Runs `steps` as one transaction: a store changes completely or not at all (an app
    /// stopped halfway through a synchronisation, or a statement that fails, keeps the
    /// previous copy), and one commit
    /// replaces one per row, which on flash storage is most of the time spent storing.
    void atomically(const std::function<void()> &steps) const;

    /// One column of a table: its name and declared type.
    using Column = std::pair<QLatin1StringView, QLatin1StringView>;
    /// Creates `table` with `columns` in order, if it does not exist. Tables have no key,
    /// constraint or index.
    void createTable(QLatin1StringView table, const QList<Column> &columns) const;

private:
    QString m_connectionName;
    /// A statement failed since the current transaction began.
    mutable bool m_failed = false;
};
