/*
 * Gives each network access the QML engine asks for a disk cache of its own, limited in size, over
 * one common folder.
 */
#include "ui/quick/ThumbnailCache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

using namespace Qt::StringLiterals;

ThumbnailCache::ThumbnailCache(const QString &applicationStorageFolder, int timeoutMs)
    : m_folder(folderIn(applicationStorageFolder)), m_timeoutMs(timeoutMs)
{
}

QString ThumbnailCache::folderIn(const QString &applicationStorageFolder)
{
    return applicationStorageFolder + u"/thumbnails"_s;
}

QNetworkAccessManager *ThumbnailCache::create(QObject *parent)
{
    auto *network = new QNetworkAccessManager(parent);
    // A child of the access, so both are deleted together; create() itself only reads this
    // object's members.
    auto *cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(m_folder);
    cache->setMaximumCacheSize(MaxBytes);
    network->setCache(cache);
    network->setTransferTimeout(m_timeoutMs);
    return network;
}
