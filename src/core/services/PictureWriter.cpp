#include "core/services/PictureWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcPictures, "velora.pictures", QtWarningMsg)

namespace {

bool syncedToDisk(QSaveFile &out)
{
#ifdef Q_OS_UNIX
    if (::fsync(out.handle()) == 0)
        return true;
    qCWarning(lcPictures).noquote()
        << "cannot sync" << out.fileName() << ":" << qt_error_string(errno);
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
        // The device's own text is often "Unknown error"; the system's says why.
        if (out.error() != QFileDevice::NoError)
            qCWarning(lcPictures).noquote()
                << "cannot write" << file << ":" << qt_error_string(errno);
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        qCWarning(lcPictures).noquote() << "cannot replace" << file << ":" << out.errorString();
        return false;
    }
    return true;
}

bool PictureWriter::isWhole(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() == 0)
        return false;
    const QByteArray head = in.read(8);
    in.seek(std::max<qint64>(0, in.size() - 12));
    const QByteArray tail = in.read(12);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return tail == QByteArrayLiteral("\0\0\0\0IEND\xae\x42\x60\x82");
    // Some encoders pad a JPEG after its end marker.
    if (head.startsWith("\xff\xd8\xff"))
        return tail.contains("\xff\xd9");
    if (head.startsWith("GIF8"))
        return tail.endsWith(';');
    in.seek(0);
    QImageReader reader(&in);
    return !reader.read().isNull();
}
