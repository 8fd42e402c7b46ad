#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

/// The network access of the QML engine, through which the list rows load their
/// thumbnails: every access it makes keeps what it fetched in a bounded disk cache in the
/// application storage folder, so that a thumbnail seen once is shown on the next start
/// without asking for it again (or after a revalidation only), with a network or without.
class ThumbnailCache : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 MaxBytes = 50 * 1024 * 1024;

    /// The cache lies in `applicationStorageFolder`/"thumbnails"; every transfer ends
    /// after `timeoutMs` without progress.
    ThumbnailCache(const QString &applicationStorageFolder, int timeoutMs);

    static QString folderIn(const QString &applicationStorageFolder);

    /// Called by the engine, possibly on its picture-loading thread: the access and its
    /// cache belong to the thread that asks.
    QNetworkAccessManager *create(QObject *parent) override;

private:
    QString m_folder;
    int m_timeoutMs;
};
