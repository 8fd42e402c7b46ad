/*
 * Shows a list of stored ads with its selection and row sizes. Heights measured by QML go into
 * m_rowHeight along with the current icon height, and are read back the same way.
 */
#include "ui/views/StoredAnnoncesView.h"

#include <utility>

StoredAnnoncesView::StoredAnnoncesView(QQuickItem *parent) : Screen(parent) {}

void StoredAnnoncesView::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass)) {
        Q_EMIT sizeClassChanged();
        // The row height depends on the icon height, which the size class has just changed.
        Q_EMIT rowHeightChanged();
    }
}

qreal StoredAnnoncesView::rowHeight() const
{
    return m_rowHeight.height(iconHeight());
}

void StoredAnnoncesView::rowMeasured(qreal height)
{
    if (m_rowHeight.measured(iconHeight(), height))
        Q_EMIT rowHeightChanged();
}

void StoredAnnoncesView::refrech(std::shared_ptr<AnnonceList> list)
{
    m_list = std::move(list);
    // The old index means nothing in the new list; cleared first, it is gone when the list is
    // announced.
    if (m_selectedIndex != -1) {
        m_selectedIndex = -1;
        Q_EMIT selectedIndexChanged();
    }
    Q_EMIT annoncesListChanged();
}

void StoredAnnoncesView::selectRow(int index)
{
    // A second tap on the selected row emits nothing.
    if (!m_list || index < 0 || index >= m_list->size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
    Q_EMIT selectionChanged(index);
}
