#pragma once

#include "views/components/ScrollingBonneAnnonces.h"
#include "views/events/AnnoncesEvent.h"
#include "views/renderers/StoredPictureRenderer.h"

#include <QPointer>

/// One card of the good-deals carousel: the deal's title, its price text as given, and its
/// first picture, always read from the good-deals folder (downloaded and stored there first
/// when missing), with a loading label until the picture is displayed.
class BonneAffaireCardRenderer : public StoredPictureRenderer
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BonneAffaireCardRendererBase)
    /// The carousel whose good deal at `index` this card shows.
    Q_PROPERTY(ScrollingBonneAnnonces *carousel READ carousel WRITE setCarousel NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString prix READ prix NOTIFY changed)
    Q_PROPERTY(bool isImgLoaded READ isImgLoaded NOTIFY isImgLoadedChanged)

public:
    using StoredPictureRenderer::StoredPictureRenderer;

    ScrollingBonneAnnonces *carousel() const { return m_carousel; }
    void setCarousel(ScrollingBonneAnnonces *carousel);
    int index() const { return m_index; }
    void setIndex(int index);
    QString title() const { return m_title; }
    QString prix() const { return m_prix; }
    bool isImgLoaded() const { return m_isImgLoaded; }

    /// The QML Image has displayed the picture.
    Q_INVOKABLE void pictureDisplayed();
    /// A tap on the card chooses its good deal.
    Q_INVOKABLE void choose();

Q_SIGNALS:
    /// BONNE_AFFIRE_IMAGE_COMPLETE, with this card as its target.
    void annoncesEvent(const AnnoncesEvent &event);
    void changed();
    void isImgLoadedChanged();

private:
    void show();

    QPointer<ScrollingBonneAnnonces> m_carousel;
    int m_index = -1;
    QString m_title;
    QString m_prix;
    bool m_isImgLoaded = false;
};
