/*
 * Holds the favourites list and the chosen row; a new list always clears the choice.
 */
#include "views/MaSelectionView.h"

#include <utility>

MaSelectionView::MaSelectionView(QQuickItem *parent) : Screen(parent) {}

void MaSelectionView::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

void MaSelectionView::refrech(std::shared_ptr<AnnonceList> list)
{
    m_list = std::move(list);
    // Cleared before the list is announced, so its listeners never read an index of the former
    // list. It also lets the same row be chosen again, which selectRow() otherwise ignores.
    if (m_selectedIndex != -1) {
        m_selectedIndex = -1;
        Q_EMIT selectedIndexChanged();
    }
    Q_EMIT annoncesListChanged();
}

void MaSelectionView::selectRow(int index)
{
    if (!m_list || index < 0 || index >= m_list->size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
    Q_EMIT selectionChanged(index);
}
