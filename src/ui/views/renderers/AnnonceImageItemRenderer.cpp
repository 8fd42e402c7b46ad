#include "views/renderers/AnnonceImageItemRenderer.h"

void AnnonceImageItemRenderer::setGallery(ScrollingAnnonceImages *gallery)
{
    if (gallery == m_gallery)
        return;
    m_gallery = gallery;
    show();
}

void AnnonceImageItemRenderer::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    show();
}

void AnnonceImageItemRenderer::show()
{
    Q_EMIT changed();
    if (!m_gallery || m_index < 0 || m_index >= m_gallery->count())
        return;
    m_gallery->addCell(this);
    showPicture(m_gallery->pictures(), m_gallery->imageAt(m_index), FlagOrder::BonneAffaireFirst);
}

void AnnonceImageItemRenderer::imageLoaded()
{
    Q_EMIT annoncesEvent(AnnoncesEvent{AnnoncesEvent::BONNE_AFFIRE_IMAGE_COMPLETE, this});
}

void AnnonceImageItemRenderer::choose()
{
    if (m_gallery)
        m_gallery->select(m_index);
}
