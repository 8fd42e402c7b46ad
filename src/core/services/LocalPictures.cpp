#include "services/LocalPictures.h"

#include "services/ImageURLLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

LocalPictures::LocalPictures(QNetworkAccessManager &network, QString privateFolder, QObject *parent)
    : QObject(parent), m_network(network), m_privateFolder(std::move(privateFolder))
{
}

std::optional<QString> LocalPictures::fileOf(Folder folder, const QString &url) const
{
    return AnnonceUtils::localPictureFile(folder, url, m_privateFolder);
}

void LocalPictures::download(Folder folder, const QString &url)
{
    if (!fileOf(folder, url))
        return;
    auto *loader = new ImageURLLoader(&m_network, this);
    ++m_pending;
    connect(loader, &ImageURLLoader::completed, this, [this, loader, folder] {
        --m_pending;
        // Named after the URL this loader loaded, whatever was asked of others since.
        write(folder, loader->url(), loader->data());
        loader->deleteLater();
    });
    connect(loader, &ImageURLLoader::failed, this, [this, loader] {
        --m_pending;
        loader->deleteLater();
    });
    loader->loadImage(url);
}

void LocalPictures::write(Folder folder, const QString &url, const QByteArray &bytes)
{
    const std::optional<QString> file = fileOf(folder, url);
    if (!file)
        return;
    QFile::remove(*file);
    QDir().mkpath(QFileInfo(*file).absolutePath());
    QFile out(*file);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) {
        out.close();
        Q_EMIT stored(*file);
    }
}

bool LocalPictures::copy(Folder from, Folder to, const QString &url) const
{
    const std::optional<QString> source = fileOf(from, url);
    const std::optional<QString> target = fileOf(to, url);
    if (!source || !target || !QFileInfo::exists(*source))
        return false;
    QFile::remove(*target);
    QDir().mkpath(QFileInfo(*target).absolutePath());
    return QFile::copy(*source, *target);
}

void LocalPictures::remove(Folder folder, const QString &url) const
{
    if (const std::optional<QString> file = fileOf(folder, url))
        QFile::remove(*file);
}
