#pragma once

#include "models/vo/Image.h"
#include "services/LocalPictures.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class AnnoncePictureRenderer;

/// The full-screen gallery of the picture preview: one picture per page, as wide and as
/// high as the component, positioned on the picture the user opened. It never moves by
/// itself. Each page reads its picture with the gallery cells' rule.
class ScrollableAnnoncesFullImagesPreview : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollableAnnoncesFullImagesPreviewBase)
    Q_PROPERTY(int count READ count NOTIFY annoncesListChanged)
    /// The page in view, reported by the QML file as the list settles.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    using QQuickItem::QQuickItem;

    /// Shows `list` and puts the page at `index` in view.
    void refresh(const QList<Image> &list, int index);

    const QList<Image> &annoncesList() const { return m_images; }
    int count() const { return int(m_images.size()); }

    void setPictures(LocalPictures *pictures) { m_pictures = pictures; }

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);

    /// A page object was created for the picture at `index`: it starts showing it.
    Q_INVOKABLE void showCell(AnnoncePictureRenderer *cell, int index) const;

Q_SIGNALS:
    void annoncesListChanged();
    void currentIndexChanged();
    /// The list is to show the page at `index` now.
    void positionRequested(int index);

private:
    QList<Image> m_images;
    QPointer<LocalPictures> m_pictures;
    int m_currentIndex = 0;
};
