#include "views/renderers/AnnoncePictureRenderer.h"

#include "services/LocalPictures.h"

using Folder = AnnonceUtils::PictureFolder;

std::optional<Folder> AnnoncePictureRenderer::localFolder(const Image &image, FlagOrder order)
{
    const bool favorisFirst = order == FlagOrder::FavorisFirst;
    if (image.isFavoris && (favorisFirst || !image.isBonneAffaire))
        return Folder::MaSelection;
    if (image.isBonneAffaire)
        return Folder::BonnesAffaires;
    return std::nullopt;
}

void AnnoncePictureRenderer::showPicture(LocalPictures *pictures, const Image &image,
                                         FlagOrder order)
{
    const int request = ++m_request;
    if (m_isImgLoaded) {
        m_isImgLoaded = false;
        Q_EMIT isImgLoadedChanged();
    }
    setPictureSource({});
    if (image.source.isEmpty())
        return;
    const std::optional<Folder> folder = localFolder(image, order);
    if (!folder || !pictures || !pictures->fileOf(*folder, image.source)) {
        setPictureSource(QUrl(image.source));
        return;
    }
    pictures->watch(*folder, image.source, image.source, this,
                    [this, request](const QUrl &stored) {
                        if (request == m_request)
                            setPictureSource(stored);
                    });
}

void AnnoncePictureRenderer::pictureDisplayed()
{
    if (m_isImgLoaded || m_source.isEmpty())
        return;
    m_isImgLoaded = true;
    Q_EMIT isImgLoadedChanged();
    imageLoaded();
}

void AnnoncePictureRenderer::setPictureSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT pictureSourceChanged();
}
