#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

/// Resolves the device's four storage folders once per run, by the platform word of
/// the runtime's version text: iOS has its own layout, every other platform another.
class DataStorage
{
public:
    /// The folders the platform reports, from which the four are derived.
    struct Roots
    {
        QString versionText;
        QString userFolder;
        QString documentsFolder;
        QString applicationStorageFolder;
        /// A new temporary folder made at resolution time (other platforms only).
        QString newTemporaryFolder;

        /// The platform's own folders; `applicationStorage`, when given, replaces its
        /// application storage folder (an isolated data root for tests and demos).
        static Roots fromPlatform(const QString &applicationStorage = {});
    };

    struct Folders
    {
        QString filePublic;
        QString filePrivate;
        QString fileCache;
        QString fileTemp;
    };

    /// The single resolver; the first call resolves the folders, later calls return it unchanged.
    static DataStorage &init(const Roots &roots = Roots::fromPlatform());
    static Folders resolve(const Roots &roots);
    /// The text before the first blank; the whole text when it holds none or begins with one.
    static QString returnFirstWord(const QString &text);

    static QString filePublic();
    static QString filePrivate();
    static QString fileCache();
    static QString fileTemp();

    DataStorage(const DataStorage &) = delete;
    DataStorage &operator=(const DataStorage &) = delete;

private:
    // Only init() makes the resolver.
    explicit DataStorage(const Roots &roots);
    static DataStorage *instance();

    Folders m_folders;
};
