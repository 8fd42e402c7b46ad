#include "services/PictureWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

PictureWriter::PictureWriter()
{
    m_thread.setObjectName(u"pictures"_s);
}

PictureWriter::~PictureWriter()
{
    if (!m_worker)
        return;
    // Queued behind the writes asked so far, so that none is left half done.
    QMetaObject::invokeMethod(m_worker, [this] { m_thread.quit(); }, Qt::QueuedConnection);
    m_thread.wait();
}

void PictureWriter::write(const QString &file, const QByteArray &bytes, Done done)
{
    if (!m_worker) {
        m_worker = new QObject;
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }
    QMetaObject::invokeMethod(
        m_worker,
        [this, file, bytes, done = std::move(done)] {
            const bool written = writeWhole(file, bytes);
            // m_results outlives the thread: the destructor waits for it.
            QMetaObject::invokeMethod(
                &m_results, [done, written] { done(written); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool PictureWriter::writeWhole(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}
