#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

/// The device's four storage folders, resolved once from the folders the platform reports,
/// by the platform word of the runtime's version text: iOS has its own layout, every other
/// platform another. A value: the composition root resolves it and hands it on.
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
        /// Keeps that folder for as long as a resolution made from these roots is used.
        std::shared_ptr<const QTemporaryDir> temporaryFolder;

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

    explicit DataStorage(const Roots &roots);

    static Folders resolve(const Roots &roots);
    /// The text before the first blank; the whole text when it holds none or begins with one.
    static QString returnFirstWord(const QString &text);

    QString filePublic() const { return m_folders.filePublic; }
    QString filePrivate() const { return m_folders.filePrivate; }
    QString fileCache() const { return m_folders.fileCache; }
    QString fileTemp() const { return m_folders.fileTemp; }

private:
    Folders m_folders;
    std::shared_ptr<const QTemporaryDir> m_temporaryFolder;
};
