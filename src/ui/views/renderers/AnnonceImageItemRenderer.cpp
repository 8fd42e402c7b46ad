/*
 * Links one gallery page to its gallery: title or list changes there refresh the page's spoken
 * name, and the page reports its displayed picture and its taps back by index. The gallery is held
 * weakly, so each use tests it first.
 */
#include "ui/views/renderers/AnnonceImageItemRenderer.h"

#include "core/utils/AnnonceUtils.h"

void AnnonceImageItemRenderer::setGallery(ScrollingAnnonceImages *gallery)
{
    if (gallery == m_gallery)
        return;
    // Drops the old gallery's connections, or its changes would go on refreshing this page.
    if (m_gallery)
        disconnect(m_gallery, nullptr, this, nullptr);
    m_gallery = gallery;
    if (gallery) {
        connect(gallery, &ScrollingAnnonceImages::titleChanged, this,
                &AnnonceImageItemRenderer::changed);
        connect(gallery, &ScrollingAnnonceImages::annoncesListChanged, this,
                &AnnonceImageItemRenderer::changed);
    }
    Q_EMIT changed();
}

QString AnnonceImageItemRenderer::spokenName() const
{
    // Without a gallery the name is built from a count of 0 and an empty title.
    return AnnonceUtils::pictureName(m_index, m_gallery ? m_gallery->count() : 0,
                                     m_gallery ? m_gallery->title() : QString());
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
