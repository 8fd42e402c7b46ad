#pragma once

#include "models/vo/Image.h"
#include "utils/AnnonceUtils.h"

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class LocalPictures;

/// One picture of an ad, read from where its flags say: the local copy in the good-deals or
/// the favourites folder when the picture is flagged for one (downloaded and stored there
/// first when missing), straight from the network when it is flagged for neither or has no
/// safe local name. Which flag counts first is the caller's: the gallery cells put the
/// good-deals folder first, the single picture of the details screen the favourites folder.
/// A failed download leaves the picture empty.
class AnnoncePictureRenderer : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnoncePictureRendererBase)
    /// What the QML Image shows; empty until the picture is there.
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY pictureSourceChanged)
    /// Set once the QML Image has displayed the picture.
    Q_PROPERTY(bool isImgLoaded READ isImgLoaded NOTIFY isImgLoadedChanged)

public:
    enum class FlagOrder
    {
        BonneAffaireFirst,
        FavorisFirst
    };

    using QQuickItem::QQuickItem;

    /// The folder of `image`'s local copy, none when it is read from the network.
    static std::optional<AnnonceUtils::PictureFolder> localFolder(const Image &image,
                                                                  FlagOrder order);

    /// Chooses where `image` comes from and starts showing it.
    void showPicture(LocalPictures *pictures, const Image &image, FlagOrder order);

    QUrl pictureSource() const { return m_source; }
    bool isImgLoaded() const { return m_isImgLoaded; }

    /// The QML Image has displayed the picture.
    Q_INVOKABLE void pictureDisplayed();

Q_SIGNALS:
    void pictureSourceChanged();
    void isImgLoadedChanged();

protected:
    virtual void imageLoaded() {}

private:
    void setPictureSource(const QUrl &source);

    QUrl m_source;
    bool m_isImgLoaded = false;
    /// Counts the pictures asked for, so that a stored file that arrives for an earlier
    /// one is not shown.
    int m_request = 0;
};
