#include "views/components/ScrollableAnnoncesFullImagesPreview.h"

#include <utility>

void ScrollableAnnoncesFullImagesPreview::refresh(std::shared_ptr<ImageList> list, int index)
{
    m_list = std::move(list);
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
