/*
 * Swaps in a new picture list and tracks the tapped picture, ignoring taps outside the list.
 */
#include "ui/views/components/ScrollingAnnonceImages.h"

#include <utility>

void ScrollingAnnonceImages::refresh(std::shared_ptr<ImageList> list)
{
    m_list = std::move(list);
    // Cleared before the list is announced, so no handler pairs the old index with the new
    // pictures.
    setSelectedIndex(-1);
    Q_EMIT annoncesListChanged();
    restart(true);
}

void ScrollingAnnonceImages::select(int index)
{
    if (index >= 0 && index < count())
        setSelectedIndex(index);
}

void ScrollingAnnonceImages::clearSelection()
{
    setSelectedIndex(-1);
}

void ScrollingAnnonceImages::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}
