#pragma once

#include "ui/views/components/ScrollingAnnonceImages.h"
#include "ui/views/renderers/AnnoncePictureRenderer.h"

#include <QPointer>

/// One page of the details screen's gallery: the picture at `index`, from its row's
/// address. It tells the gallery when its picture is displayed, as the gallery holds its
/// movement until then.
class AnnonceImageItemRenderer : public AnnoncePictureRenderer
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnonceImageItemRendererBase)
    Q_PROPERTY(ScrollingAnnonceImages *gallery READ gallery WRITE setGallery NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    /// What a screen reader says of the page: "Photo 2 sur 4, " and the ad's title.
    Q_PROPERTY(QString spokenName READ spokenName NOTIFY changed)

public:
    using AnnoncePictureRenderer::AnnoncePictureRenderer;

    ScrollingAnnonceImages *gallery() const { return m_gallery; }
    void setGallery(ScrollingAnnonceImages *gallery);
    int index() const { return m_index; }
    void setIndex(int index);
    QString spokenName() const;

    /// A tap on the picture.
    Q_INVOKABLE void choose();

Q_SIGNALS:
    void changed();

protected:
    void imageLoaded() override;

private:
    QPointer<ScrollingAnnonceImages> m_gallery;
    int m_index = -1;
};
