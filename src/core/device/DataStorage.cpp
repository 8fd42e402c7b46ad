/*
 * Works out the storage paths once and serves them from a single resolver. Roots gathers the
 * platform's folders, resolve() derives the four paths from them, and the static getters read the
 * stored result through instance(). Custom roots must reach init() before any getter runs, because
 * the first resolution stays for the whole run.
 */
#include "device/DataStorage.h"

#include "device/Platform.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {
std::unique_ptr<DataStorage> &theResolver()
{
    static std::unique_ptr<DataStorage> resolver;
    return resolver;
}
} // namespace

DataStorage::Roots DataStorage::Roots::fromPlatform(const QString &applicationStorage)
{
    // Kept for the whole run, like the platform's own temporary folders.
    static QTemporaryDir temporary;
    Roots roots;
    roots.versionText = Platform::versionText();
    roots.userFolder = QDir::homePath();
    roots.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A given folder is made absolute, so a later change of working directory does not move it.
    roots.applicationStorageFolder =
        applicationStorage.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            : QDir(applicationStorage).absolutePath();
    roots.newTemporaryFolder = temporary.path();
    return roots;
}

DataStorage::DataStorage(const Roots &roots)
    : m_folders(resolve(roots))
{
}

DataStorage &DataStorage::init(const Roots &roots)
{
    std::unique_ptr<DataStorage> &resolver = theResolver();
    // Once the resolver exists, the roots passed in are ignored.
    if (!resolver)
        resolver.reset(new DataStorage(roots));
    return *resolver;
}

DataStorage *DataStorage::instance()
{
    // Tests for the resolver first, because init()'s default argument would query the platform
    // again on each call.
    return theResolver() ? theResolver().get() : &init();
}

DataStorage::Folders DataStorage::resolve(const Roots &roots)
{
    // This layout is built from userFolder alone. The paths are only joined as text here, no
    // subfolder is created.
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
    // A missing blank gives -1 and a leading one gives 0; both return the whole text, where
    // left(0) would return an empty word.
    const qsizetype blank = text.indexOf(u' ');
    return blank > 0 ? text.left(blank) : text;
}

QString DataStorage::filePublic()
{
    return instance()->m_folders.filePublic;
}
QString DataStorage::filePrivate()
{
    return instance()->m_folders.filePrivate;
}
QString DataStorage::fileCache()
{
    return instance()->m_folders.fileCache;
}
QString DataStorage::fileTemp()
{
    return instance()->m_folders.fileTemp;
}
