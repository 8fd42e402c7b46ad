#include "services/PictureWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcPictures, "velora.pictures", QtWarningMsg)

namespace {

bool syncedToDisk(QSaveFile &out)
{
#ifdef Q_OS_UNIX
    if (::fsync(out.handle()) == 0)
        return true;
    qCWarning(lcPictures).noquote() << "cannot sync" << out.fileName() << ":"
                                    << qt_error_string(errno);
    return false;
#else
    Q_UNUSED(out);
    return true;
#endif
}

} // namespace

void PictureWriter::write(const QString &file, const QByteArray &bytes, Done done)
{
    m_thread.post([this, file, bytes, done = std::move(done)] {
        const bool written = writeWhole(file, bytes);
        QMetaObject::invokeMethod(
            &m_results, [done, written] { done(written); }, Qt::QueuedConnection);
    });
}

bool PictureWriter::writeWhole(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        qCWarning(lcPictures).noquote() << "cannot write" << file << ":" << out.errorString();
        return false;
    }
    // Every byte is checked on its way to the disk before the file replaces the old one:
    // commit() would rename a file whose buffered bytes failed to flush (a full disk, a quota,
    // EIO), and ignores a failed sync.
    const bool whole = out.write(bytes) == bytes.size() && out.flush() && syncedToDisk(out);
    if (!whole) {
        if (out.error() != QFileDevice::NoError)
            qCWarning(lcPictures).noquote() << "cannot write" << file << ":" << out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        qCWarning(lcPictures).noquote() << "cannot replace" << file << ":" << out.errorString();
        return false;
    }
    return true;
}
