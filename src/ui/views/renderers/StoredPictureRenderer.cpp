/*
 * Chooses where a tile's picture comes from: disk when the local file exists, the network address
 * when there is no local name, otherwise a download and a wait for the file. At most one wait is
 * pending per tile, because a new request first drops the earlier one.
 */
#include "views/renderers/StoredPictureRenderer.h"

#include "services/LocalPictures.h"

#include <QFileInfo>

void StoredPictureRenderer::showStoredPicture(LocalPictures *pictures,
                                              AnnonceUtils::PictureFolder folder,
                                              const QString &url, const QString &downloadUrl)
{
    // A tile reused for another picture must not react when the earlier file arrives.
    disconnect(m_waiting);
    setPictureSource({});
    if (url.isEmpty())
        return;
    const std::optional<QString> file = pictures ? pictures->fileOf(folder, url) : std::nullopt;
    if (!file) {
        setPictureSource(QUrl(downloadUrl));
        return;
    }
    if (QFileInfo::exists(*file)) {
        setPictureSource(QUrl::fromLocalFile(*file));
        return;
    }
    // Whichever download writes the file first (this one, or the store's own), the tile
    // shows it from disk once it is complete.
    m_waiting =
        connect(pictures, &LocalPictures::stored, this, [this, file](const QString &stored) {
            if (stored != *file)
                return;
            disconnect(m_waiting);
            setPictureSource(QUrl::fromLocalFile(stored));
        });
    // Started after the connection is made, so that a signal emitted during this call is not
    // missed.
    pictures->download(folder, downloadUrl);
}

void StoredPictureRenderer::setPictureSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT pictureSourceChanged();
}
