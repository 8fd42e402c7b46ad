#pragma once

#include "ui/views/components/ScrollableAnnoncesFullImagesPreview.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The full-screen picture preview over the whole application: a black overlay with its
/// close button `fermer`, showing either one picture (`img`) or the full-screen gallery of
/// the ad's pictures. At rest each picture is at most as large as the screen; pinching or a
/// double tap zooms the picture in view up to 4x, and while zoomed a drag pans it within
/// the screen and the gallery does not swipe. A page change shows the next picture at rest.
class ImageFullInteractivePreview : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageFullInteractivePreviewBase)
    /// The address shown in the single picture.
    Q_PROPERTY(QUrl imgSource READ imgSource WRITE setImgSource NOTIFY imgSourceChanged)
    /// The ad's title, which each picture's spoken name ends with.
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    /// The full-screen gallery, a child declared in the QML file.
    Q_PROPERTY(ScrollableAnnoncesFullImagesPreview *scrollingAnnonces READ scrollingAnnonces WRITE
                   setScrollingAnnonces NOTIFY scrollingAnnoncesChanged)
    /// Whether the gallery is in the preview (otherwise the single picture is).
    Q_PROPERTY(bool galleryShown READ isGalleryShown NOTIFY galleryShownChanged)
    Q_PROPERTY(qreal zoom READ zoom NOTIFY zoomChanged)
    /// Where the zoomed picture's centre stands from the preview's centre.
    Q_PROPERTY(qreal panX READ panX NOTIFY zoomChanged)
    Q_PROPERTY(qreal panY READ panY NOTIFY zoomChanged)
    Q_PROPERTY(bool zoomed READ isZoomed NOTIFY zoomChanged)
    /// The picture in view as drawn at rest, reported by the QML file.
    Q_PROPERTY(QSizeF pictureSize READ pictureSize WRITE setPictureSize NOTIFY zoomChanged)

public:
    static constexpr qreal MaxZoom = 4;
    static constexpr qreal DoubleTapZoom = 2;

    explicit ImageFullInteractivePreview(QQuickItem *parent = nullptr);

    /// With more than one picture, the gallery on the picture at `index`; with one, that
    /// picture's address in the single picture.
    void refresh(const std::shared_ptr<ImageList> &list, int index);

    QUrl imgSource() const { return m_imgSource; }
    /// Takes the gallery out and shows `source` in the single picture.
    void setImgSource(const QUrl &source);
    ScrollableAnnoncesFullImagesPreview *scrollingAnnonces() const { return m_gallery; }
    void setScrollingAnnonces(ScrollableAnnoncesFullImagesPreview *gallery);
    bool isGalleryShown() const { return m_galleryShown; }

    qreal zoom() const { return m_zoom; }
    qreal panX() const { return m_pan.x(); }
    qreal panY() const { return m_pan.y(); }
    bool isZoomed() const { return m_zoom > 1; }
    QSizeF pictureSize() const { return m_pictureSize; }
    void setPictureSize(const QSizeF &size);

    /// A pinch begins; `pinchTo` then gives its scale since it began, about `centre`
    /// (in the preview's coordinates).
    Q_INVOKABLE void pinchStarted();
    Q_INVOKABLE void pinchTo(qreal scale, QPointF centre);
    /// A double tap at `point`: zooms in there when at rest, back to rest when zoomed.
    Q_INVOKABLE void doubleTapped(QPointF point);
    /// A drag while zoomed.
    Q_INVOKABLE void panBy(qreal dx, qreal dy);
    /// The picture in view at rest.
    void resetZoom();

    /// What a screen reader says of the picture at `index`: "Photo 2 sur 4, " and the title.
    Q_INVOKABLE QString pictureName(int index) const;

    /// A tap on `fermer`.
    Q_INVOKABLE void fermerClicked() { Q_EMIT fermer(); }

Q_SIGNALS:
    /// The close button was tapped.
    void fermer();
    void imgSourceChanged();
    void titleChanged();
    void scrollingAnnoncesChanged();
    void galleryShownChanged();
    void zoomChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    /// Zooms to `zoom` keeping the picture's point under `focus` where it is.
    void zoomAbout(qreal zoom, QPointF focus);
    void setZoom(qreal zoom, QPointF pan);
    void setGalleryShown(bool shown);
    /// How far the zoomed picture may go from the centre: its edges never come inside the
    /// screen's, and a side smaller than the screen stays centred.
    QPointF clamped(QPointF pan, qreal zoom) const;

    QUrl m_imgSource;
    QString m_title;
    QPointer<ScrollableAnnoncesFullImagesPreview> m_gallery;
    bool m_galleryShown = true;
    qreal m_zoom = 1;
    qreal m_pinchBase = 1;
    QPointF m_pan;
    QSizeF m_pictureSize;
};
