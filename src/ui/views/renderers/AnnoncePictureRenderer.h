#pragma once

#include "models/vo/Image.h"
#include "views/renderers/StoredPictureRenderer.h"

#include <QPointer>

/// One picture of an ad, read from where its flags say: the local copy in the good-deals or
/// the favourites folder when the picture is flagged for one (downloaded and stored there
/// first when missing), straight from the network when it is flagged for neither. Which flag
/// counts first is the caller's: the gallery cells put the good-deals folder first, the
/// single picture of the details screen the favourites folder.
class AnnoncePictureRenderer : public StoredPictureRenderer
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnoncePictureRendererBase)
    /// Set once the QML Image has displayed the picture.
    Q_PROPERTY(bool isImgLoaded READ isImgLoaded NOTIFY isImgLoadedChanged)

public:
    enum class FlagOrder
    {
        BonneAffaireFirst,
        FavorisFirst
    };

    using StoredPictureRenderer::StoredPictureRenderer;

    /// The folder of `image`'s local copy, none when it is read from the network.
    static std::optional<AnnonceUtils::PictureFolder> localFolder(const Image &image,
                                                                  FlagOrder order);

    /// Chooses where `image` comes from and starts showing it.
    void showPicture(LocalPictures *pictures, const Image &image, FlagOrder order);

    bool isImgLoaded() const { return m_isImgLoaded; }

    /// The QML Image has displayed the picture.
    Q_INVOKABLE void pictureDisplayed();

Q_SIGNALS:
    void isImgLoadedChanged();

protected:
    virtual void imageLoaded() {}

private:
    bool m_isImgLoaded = false;
};
