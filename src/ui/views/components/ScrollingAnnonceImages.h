#pragma once

#include "models/vo/Image.h"
#include "services/LocalPictures.h"
#include "views/components/AutoScrollingPages.h"

#include <QList>
#include <QPointer>

/// The paged gallery of the ad details screen: one picture per page, moving on by itself as
/// AutoScrollingPages says and holding on a picture that is still loading. A tap on a
/// picture selects it; the details screen opens it full screen and clears the selection
/// when the preview closes, so the same picture can be tapped again.
class ScrollingAnnonceImages : public AutoScrollingPages
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollingAnnonceImagesBase)
    Q_PROPERTY(int count READ count NOTIFY annoncesListChanged)
    /// The selected picture, -1 when none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    using AutoScrollingPages::AutoScrollingPages;

    /// Shows the pictures and starts the automatic movement.
    void refresh(const QList<Image> &list);

    const QList<Image> &annoncesList() const { return m_images; }
    int count() const { return int(m_images.size()); }
    Q_INVOKABLE Image imageAt(int index) const;

    LocalPictures *pictures() const { return m_pictures; }
    void setPictures(LocalPictures *pictures) { m_pictures = pictures; }

    int selectedIndex() const { return m_selectedIndex; }
    /// A tap on the picture at `index`.
    Q_INVOKABLE void select(int index);
    void clearSelection();

Q_SIGNALS:
    void annoncesListChanged();
    void selectedIndexChanged();

protected:
    int pageCount() const override { return count(); }

private:
    void setSelectedIndex(int index);

    QList<Image> m_images;
    QPointer<LocalPictures> m_pictures;
    int m_selectedIndex = -1;
};
