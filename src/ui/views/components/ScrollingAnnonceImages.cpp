#include "views/components/ScrollingAnnonceImages.h"

void ScrollingAnnonceImages::refresh(const QList<Image> &list)
{
    m_images = list;
    setSelectedIndex(-1);
    Q_EMIT annoncesListChanged();
    restart(true);
}

Image ScrollingAnnonceImages::imageAt(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : Image{};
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
