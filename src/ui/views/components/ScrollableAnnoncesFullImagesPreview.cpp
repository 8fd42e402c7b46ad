#include "views/components/ScrollableAnnoncesFullImagesPreview.h"

#include "views/renderers/AnnoncePictureRenderer.h"

void ScrollableAnnoncesFullImagesPreview::refresh(const QList<Image> &list, int index)
{
    m_images = list;
    Q_EMIT annoncesListChanged();
    const int shown = index >= 0 && index < count() ? index : 0;
    setCurrentIndex(shown);
    Q_EMIT positionRequested(shown);
}

void ScrollableAnnoncesFullImagesPreview::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void ScrollableAnnoncesFullImagesPreview::showCell(AnnoncePictureRenderer *cell, int index) const
{
    if (cell && index >= 0 && index < count())
        cell->showPicture(m_pictures, m_images.at(index),
                          AnnoncePictureRenderer::FlagOrder::BonneAffaireFirst);
}
