#include "views/components/ScrollingAnnonceImages.h"

#include "views/renderers/AnnonceImageItemRenderer.h"

void ScrollingAnnonceImages::refresh(const QList<Image> &list)
{
    m_images = list;
    m_cells.clear();
    setSelectedIndex(-1);
    Q_EMIT annoncesListChanged();
    restart(true);
}

Image ScrollingAnnonceImages::imageAt(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : Image{};
}

void ScrollingAnnonceImages::addCell(AnnonceImageItemRenderer *cell)
{
    m_cells.removeAll(nullptr);
    if (m_cells.contains(cell))
        return;
    m_cells.append(cell);
    connect(cell, &AnnonceImageItemRenderer::annoncesEvent, this,
            [this, cell](const AnnoncesEvent &event) {
                if (event.type == AnnoncesEvent::BONNE_AFFIRE_IMAGE_COMPLETE)
                    pageReady(cell->index());
            });
}

AutoScrollingPages::Page ScrollingAnnonceImages::pageAt(int index) const
{
    for (const QPointer<AnnonceImageItemRenderer> &cell : m_cells) {
        if (cell && cell->index() == index)
            return cell->isImgLoaded() ? Page::Ready : Page::Loading;
    }
    return Page::Missing;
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
