#pragma once

#include "core/services/WorkerThread.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <functional>

/// Picture files that could not be written, read or replaced; warnings and above by default.
Q_DECLARE_LOGGING_CATEGORY(lcPictures)

/// Writes downloaded pictures to their files on a thread of its own: a file written whole
/// is synced to disk, which takes long enough that the dozens of pictures of a first start
/// would hold up the UI thread. Writes run one after another in the order asked; the
/// writer finishes those asked before it goes, without reporting them.
class PictureWriter
{
public:
    /// Receives whether every byte is in the file.
    using Done = std::function<void(bool written)>;

    /// Replaces `file` with `bytes` as writeWhole does, then calls `done` on the thread that
    /// made this writer.
    void write(const QString &file, const QByteArray &bytes, Done done);

    /// Replaces `file` with `bytes` (creating its folder when missing) only once every byte
    /// is on disk, never leaving a truncated picture: on any failure the previous file, or
    /// none, stays.
    static bool writeWhole(const QString &file, const QByteArray &bytes);

    /// `file` holds a whole picture: not empty, and ending as its format ends (PNG, JPEG and
    /// GIF by their end markers, read from the file's two ends), or, in another format,
    /// decoding. A picture cut short or never written (a full disk, a killed write of an
    /// earlier build) is not.
    static bool isWhole(const QString &file);

private:
    /// Lives on the thread that made the writer: the results come back through it.
    QObject m_results;
    // Goes before m_results, which it reports to.
    WorkerThread m_thread{QStringLiteral("pictures")};
};
