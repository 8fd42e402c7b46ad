/*
 * Keeps the page in view in step with the scroll position that the QML reports, and asks the QML
 * to move when a new list arrives.
 */
#include "ui/views/components/ScrollableAnnoncesFullImagesPreview.h"

#include <algorithm>
#include <cmath>
#include <utility>

void ScrollableAnnoncesFullImagesPreview::refresh(std::shared_ptr<ImageList> list, int index)
{
    m_list = std::move(list);
    Q_EMIT annoncesListChanged();
    // An index outside the list falls back to the first page.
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

void ScrollableAnnoncesFullImagesPreview::setScrollPosition(qreal position)
{
    if (position != m_scrollPosition) {
        m_scrollPosition = position;
        Q_EMIT scrollPositionChanged();
    }
    const qreal page = width();
    if (page <= 0 || count() == 0)
        return;
    // Adding half a page switches pages at the midpoint: at width 400, position 190 gives page 0
    // and 210 gives page 1. The clamp absorbs scrolling past either end.
    const int index = int(std::floor((position + page / 2) / page));
    setCurrentIndex(std::clamp(index, 0, count() - 1));
}
