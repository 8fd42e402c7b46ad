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
    showPicture(m_gallery->pictures(), m_gallery->imageAt(m_index), FlagOrder::BonneAffaireFirst);
}

void AnnonceImageItemRenderer::imageLoaded()
{
    if (m_gallery)
        m_gallery->pictureShown(m_index);
}

void AnnonceImageItemRenderer::choose()
{
    if (m_gallery)
        m_gallery->select(m_index);
}
