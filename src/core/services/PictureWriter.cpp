/*
 * Writes a picture on the worker thread and brings the outcome back to the thread of m_results.
 */
#include "services/PictureWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    // A failed open or a short write skips commit(), and QSaveFile then discards its temporary
    // file, leaving the old one.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}
