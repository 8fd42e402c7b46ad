/*
 * Gathers the platform's folders into Roots, then derives the four storage paths from them by
 * joining strings. The temporary folder is the one directory created here; its shared handle
 * passes from Roots into DataStorage.
 */
#include "core/platform/DataStorage.h"

#include "core/platform/Platform.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

DataStorage::Roots DataStorage::Roots::fromPlatform(const QString &applicationStorage)
{
    Roots roots;
    roots.versionText = Platform::versionText();
    roots.userFolder = QDir::homePath();
    roots.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An override is made absolute, so a later change of working directory doesn't move it.
    roots.applicationStorageFolder =
        applicationStorage.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            : QDir(applicationStorage).absolutePath();
    // QTemporaryDir deletes its directory when destroyed, hence the shared handle: the last holder
    // ends it.
    auto temporary = std::make_shared<const QTemporaryDir>();
    roots.newTemporaryFolder = temporary->path();
    roots.temporaryFolder = std::move(temporary);
    return roots;
}

DataStorage::DataStorage(const Roots &roots)
    : m_folders(resolve(roots)), m_temporaryFolder(roots.temporaryFolder)
{
}

DataStorage::Folders DataStorage::resolve(const Roots &roots)
{
    if (returnFirstWord(roots.versionText) == "IOS"_L1) {
        return {roots.userFolder + "/Documents"_L1,
                roots.userFolder + "/Library/PrivateDocuments"_L1,
                roots.userFolder + "/Library/Caches"_L1, roots.userFolder + "/tmp"_L1};
    }
    return {roots.documentsFolder, roots.applicationStorageFolder,
            roots.applicationStorageFolder + "/Caches"_L1, roots.newTemporaryFolder + "/tmp"_L1};
}

QString DataStorage::returnFirstWord(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    // Testing for more than 0 covers both "no blank" (-1) and a leading blank (0), so the result
    // is empty just for empty text.
    return blank > 0 ? text.left(blank) : text;
}
