/*
 * Links one page to its gallery by index: the picture's first display and a tap are passed on, and
 * both are dropped while no gallery is set or once it is destroyed.
 */
#include "views/renderers/AnnonceImageItemRenderer.h"

void AnnonceImageItemRenderer::setGallery(ScrollingAnnonceImages *gallery)
{
    if (gallery == m_gallery)
        return;
    m_gallery = gallery;
    Q_EMIT changed();
}

void AnnonceImageItemRenderer::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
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
