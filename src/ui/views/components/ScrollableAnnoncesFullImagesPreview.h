#pragma once

#include "core/models/ImageList.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

/// The full-screen gallery of the picture preview: one picture per page, as wide and as
/// high as the component, positioned on the picture the user opened. It never moves by
/// itself. Each page shows its row's picture address.
class ScrollableAnnoncesFullImagesPreview : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollableAnnoncesFullImagesPreviewBase)
    /// The pages, rows with their `picture` role.
    Q_PROPERTY(QAbstractItemModel *pictures READ pictures NOTIFY annoncesListChanged)
    Q_PROPERTY(int count READ count NOTIFY annoncesListChanged)
    /// The page in view: the one covering most of the component at the scroll position.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    /// The list's horizontal scroll position, reported by the QML file as it scrolls.
    Q_PROPERTY(qreal scrollPosition READ scrollPosition WRITE setScrollPosition NOTIFY
                   scrollPositionChanged)

public:
    using QQuickItem::QQuickItem;

    /// Shows `list` and puts the page at `index` in view.
    void refresh(std::shared_ptr<ImageList> list, int index);

    QAbstractItemModel *pictures() const { return m_list.get(); }
    int count() const { return m_list ? int(m_list->size()) : 0; }

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);

    qreal scrollPosition() const { return m_scrollPosition; }
    /// Puts in view the page whose larger part lies at `position`, within the pages there are.
    void setScrollPosition(qreal position);

Q_SIGNALS:
    void annoncesListChanged();
    void currentIndexChanged();
    void scrollPositionChanged();
    /// The list is to show the page at `index` now.
    void positionRequested(int index);

private:
    std::shared_ptr<ImageList> m_list;
    int m_currentIndex = 0;
    qreal m_scrollPosition = 0;
};
