/*
 * Setting the carousel or the index rebuilds the card through show, so QML may assign them in
 * either order. Each rebuild clears the loaded flag, and the next display report sets it and emits
 * one event. Taps go back to the carousel by index.
 */
#include "views/renderers/BonneAffaireCardRenderer.h"

void BonneAffaireCardRenderer::setCarousel(ScrollingBonneAnnonces *carousel)
{
    if (carousel == m_carousel)
        return;
    m_carousel = carousel;
    show();
}

void BonneAffaireCardRenderer::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    show();
}

void BonneAffaireCardRenderer::show()
{
    const AnnoncePtr annonce = m_carousel ? m_carousel->annonceAt(m_index) : nullptr;
    m_title = annonce ? annonce->title : QString();
    m_prix = annonce ? annonce->prix : QString();
    Q_EMIT changed();
    // Cleared before the new picture is requested; left set, it would make pictureDisplayed ignore
    // the new picture.
    if (m_isImgLoaded) {
        m_isImgLoaded = false;
        Q_EMIT isImgLoadedChanged();
    }
    // Without a deal the texts are blank, and the card neither joins the carousel nor asks for a
    // picture.
    if (!annonce)
        return;
    m_carousel->addCard(this);
    // The first picture, from the good-deals folder whatever the record's flags say.
    const QString source = annonce->images.isEmpty() ? QString() : annonce->images.first().source;
    showStoredPicture(m_carousel->pictures(), AnnonceUtils::PictureFolder::BonnesAffaires, source,
                      source);
}

void BonneAffaireCardRenderer::pictureDisplayed()
{
    if (m_isImgLoaded || pictureSource().isEmpty())
        return;
    m_isImgLoaded = true;
    Q_EMIT isImgLoadedChanged();
    Q_EMIT annoncesEvent(AnnoncesEvent{AnnoncesEvent::BONNE_AFFIRE_IMAGE_COMPLETE, this});
}

void BonneAffaireCardRenderer::choose()
{
    if (m_carousel)
        m_carousel->selectCard(m_index);
}
