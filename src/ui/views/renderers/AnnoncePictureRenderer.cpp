#include "views/renderers/AnnoncePictureRenderer.h"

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
    if (m_isImgLoaded) {
        m_isImgLoaded = false;
        Q_EMIT isImgLoadedChanged();
    }
    const std::optional<Folder> folder = localFolder(image, order);
    // Without a local folder there is no local copy to read or store: the network address.
    showStoredPicture(folder ? pictures : nullptr, folder.value_or(Folder::BonnesAffaires),
                      image.source, image.source);
}

void AnnoncePictureRenderer::pictureDisplayed()
{
    if (m_isImgLoaded || pictureSource().isEmpty())
        return;
    m_isImgLoaded = true;
    Q_EMIT isImgLoadedChanged();
    imageLoaded();
}
