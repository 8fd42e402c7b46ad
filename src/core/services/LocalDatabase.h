#pragma once

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>

/// Failed statements, connections and transactions of the local database, with the driver's
/// error text; warnings and above by default.
Q_DECLARE_LOGGING_CATEGORY(lcStore)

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

    /// How a connection may use its file.
    enum class Access
    {
        ReadWrite,
        ReadOnly
    };

    /// Opens `databaseFile`, creating its folder when missing. `store` names the
    /// connection ("auto_marques", "bonnes_affaires", "ma_selection", "store writes").
    LocalDatabase(const QString &databaseFile, const QString &store,
                  Access access = Access::ReadWrite);
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase &) = delete;
    LocalDatabase &operator=(const LocalDatabase &) = delete;

    /// The file could be opened; SQLite may still find it is no database at the first
    /// statement.
    bool isOpen() const { return connection().isOpen(); }

    /// Runs one statement with `values` bound to its placeholders in order. A failed
    /// statement yields no rows and is logged (lcStore); atomically() tells the caller.
    QSqlQuery run(const QString &statement, const QVariantList &values = {}) const;

    /// Runs `steps` as one transaction: a store changes completely or not at all (an app
    /// stopped halfway through a synchronisation, or a statement that fails, keeps the
    /// previous copy), and one commit replaces one per row, which on flash storage is most
    /// of the time spent storing. True once the change is committed to the file; false, with
    /// nothing changed, when the transaction could not begin, a statement failed or the
    /// commit did (a full disk, a read-only or damaged file).
    bool atomically(const std::function<void()> &steps) const;

    /// One column of a table: its name and declared type.
    using Column = std::pair<QLatin1StringView, QLatin1StringView>;
    /// Creates `table` with `columns` in order, if it does not exist. Tables have no key,
    /// constraint or index.
    void createTable(QLatin1StringView table, const QList<Column> &columns) const;

private:
    QSqlDatabase connection() const;

    QString m_connectionName;
    /// A statement failed since the current transaction began.
    mutable bool m_failed = false;
};
