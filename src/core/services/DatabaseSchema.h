#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>

/// The schema of "velora.db" by version, and the one place that checks a file and brings it
/// to the current version. The version is the file's `PRAGMA user_version`; a file without
/// one was written before versions were counted and holds version 1, or the part of it that
/// its stores made. Each later version is one step of the migration table: the tables it
/// adds and the statements that take a file of the version before to it.
class DatabaseSchema
{
public:
    /// The version this build reads and writes: that of the last migration step.
    static int currentVersion();
    /// The tables a file of `version` holds (besides `bonnes_affaires_trash`, which a
    /// synchronisation of the good deals makes and drops).
    static QList<QLatin1StringView> tablesOf(int version);

    /// Checks `databaseFile` (`PRAGMA quick_check`, and the tables of its version): a damaged
    /// file is moved aside beside it, named with the time, and its readable favourites are
    /// carried into a fresh file; a whole one is migrated to currentVersion(), one step per
    /// version in one transaction each. Runs before any store opens the file; what it finds
    /// and does wrong is logged (lcStore).
    static void prepare(const QString &databaseFile);
};
