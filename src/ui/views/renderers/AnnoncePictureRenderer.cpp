/*
 * Tracks whether the current address has been displayed, so that imageLoaded() runs once per
 * address: repeated reports are ignored until setPictureSource() brings a different one.
 */
#include "ui/views/renderers/AnnoncePictureRenderer.h"

void AnnoncePictureRenderer::pictureDisplayed()
{
    if (m_isImgLoaded || m_source.isEmpty())
        return;
    m_isImgLoaded = true;
    Q_EMIT isImgLoadedChanged();
    imageLoaded();
}

void AnnoncePictureRenderer::setPictureSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT pictureSourceChanged();
    if (m_isImgLoaded) {
        m_isImgLoaded = false;
        Q_EMIT isImgLoadedChanged();
    }
}
