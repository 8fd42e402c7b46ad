#include "views/MaSelectionView.h"

#include "services/LocalPictures.h"

#include <QFile>

#include <utility>

MaSelectionView::MaSelectionView(QQuickItem *parent) : Screen(parent) {}

void MaSelectionView::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

void MaSelectionView::refrech(const std::optional<AnnonceRecords> &result)
{
    m_list = result ? std::make_shared<AnnonceList>(*result) : nullptr;
    if (m_selectedIndex != -1) {
        m_selectedIndex = -1;
        Q_EMIT selectedIndexChanged();
    }
    Q_EMIT annoncesListChanged();
}

QUrl MaSelectionView::iconSource(const QString &thumb) const
{
    if (m_pictures) {
        const std::optional<QString> local =
            m_pictures->fileOf(LocalPictures::Folder::MaSelection, thumb);
        if (local && QFile::exists(*local))
            return QUrl::fromLocalFile(*local);
    }
    return AnnonceUtils::webAddress(thumb);
}

void MaSelectionView::selectRow(int index)
{
    if (!m_list || index < 0 || index >= m_list->size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
    Q_EMIT selectionChanged(index);
}
