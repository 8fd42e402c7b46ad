#pragma once

#include "core/models/ImageList.h"
#include "ui/views/components/AutoScrollingPages.h"

#include <memory>
#include <utility>

/// The paged gallery of the ad details screen: one picture per page, moving on by itself as
/// AutoScrollingPages says and holding on a picture that is still loading. A tap on a
/// picture selects it; the details screen opens it full screen and clears the selection
/// when the preview closes, so the same picture can be tapped again.
class ScrollingAnnonceImages : public AutoScrollingPages
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollingAnnonceImagesBase)
    /// The pages, rows with their `picture` role.
    Q_PROPERTY(QAbstractItemModel *pictures READ pictures NOTIFY annoncesListChanged)
    Q_PROPERTY(int count READ count NOTIFY annoncesListChanged)
    /// The ad's title, which each picture's spoken name ends with.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    /// The selected picture, -1 when none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    using AutoScrollingPages::AutoScrollingPages;

    /// Shows the pictures and starts the automatic movement.
    void refresh(std::shared_ptr<ImageList> list);

    const std::shared_ptr<ImageList> &annoncesList() const { return m_list; }
    QAbstractItemModel *pictures() const { return m_list.get(); }
    int count() const { return m_list ? int(m_list->size()) : 0; }

    QString title() const { return m_title; }
    void setTitle(const QString &title)
    {
        if (std::exchange(m_title, title) != title)
            Q_EMIT titleChanged();
    }

    int selectedIndex() const { return m_selectedIndex; }
    /// A tap on the picture at `index`.
    Q_INVOKABLE void select(int index);
    void clearSelection();

Q_SIGNALS:
    void annoncesListChanged();
    void selectedIndexChanged();
    void titleChanged();

protected:
    int pageCount() const override { return count(); }

private:
    void setSelectedIndex(int index);

    std::shared_ptr<ImageList> m_list;
    int m_selectedIndex = -1;
    QString m_title;
};
