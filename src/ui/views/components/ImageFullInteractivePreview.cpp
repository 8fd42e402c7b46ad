/*
 * Holds which picture is shown, one on its own or the gallery, together with the zoom and pan the
 * QML draws. Pinch moves, double taps, drags, resets and size changes all end in setZoom, which
 * limits the pan and emits zoomChanged only when the zoom or pan really changes. A pinch has to
 * call pinchStarted before pinchTo, because each scale is relative to the zoom stored there.
 */
#include "ui/views/components/ImageFullInteractivePreview.h"

#include "core/utils/AnnonceUtils.h"

#include <algorithm>

ImageFullInteractivePreview::ImageFullInteractivePreview(QQuickItem *parent) : QQuickItem(parent) {}

void ImageFullInteractivePreview::setScrollingAnnonces(ScrollableAnnoncesFullImagesPreview *gallery)
{
    if (gallery == m_gallery)
        return;
    // Without this, a replaced gallery would still reset the zoom when its page changes.
    if (m_gallery)
        disconnect(m_gallery, nullptr, this, nullptr);
    m_gallery = gallery;
    if (m_gallery) {
        // Every page shows its picture at rest.
        connect(m_gallery, &ScrollableAnnoncesFullImagesPreview::currentIndexChanged, this,
                &ImageFullInteractivePreview::resetZoom);
    }
    Q_EMIT scrollingAnnoncesChanged();
}

void ImageFullInteractivePreview::refresh(const std::shared_ptr<ImageList> &list, int index)
{
    resetZoom();
    // A null or empty list goes on to the gallery, which then has no pages.
    if (list && list->size() == 1) {
        setImgSource(list->pictureAt(0));
        return;
    }
    setGalleryShown(true);
    if (m_gallery)
        m_gallery->refresh(list, index);
}

void ImageFullInteractivePreview::setImgSource(const QUrl &source)
{
    resetZoom();
    setGalleryShown(false);
    if (source == m_imgSource)
        return;
    m_imgSource = source;
    Q_EMIT imgSourceChanged();
}

void ImageFullInteractivePreview::setGalleryShown(bool shown)
{
    if (shown == m_galleryShown)
        return;
    m_galleryShown = shown;
    Q_EMIT galleryShownChanged();
}

void ImageFullInteractivePreview::setPictureSize(const QSizeF &size)
{
    if (size == m_pictureSize)
        return;
    m_pictureSize = size;
    // The pan limits depend on the picture's size, so the current pan is limited again at the same
    // zoom.
    setZoom(m_zoom, m_pan);
}

void ImageFullInteractivePreview::pinchStarted()
{
    m_pinchBase = m_zoom;
}

void ImageFullInteractivePreview::pinchTo(qreal scale, QPointF centre)
{
    // Multiplies the zoom at the pinch's start, not the current one: from zoom 2, scales of 1.1
    // then 1.5 give 2.2 then 3.
    zoomAbout(m_pinchBase * scale, centre);
}

void ImageFullInteractivePreview::doubleTapped(QPointF point)
{
    if (isZoomed())
        resetZoom();
    else
        zoomAbout(DoubleTapZoom, point);
}

void ImageFullInteractivePreview::panBy(qreal dx, qreal dy)
{
    if (isZoomed())
        setZoom(m_zoom, m_pan + QPointF(dx, dy));
}

void ImageFullInteractivePreview::resetZoom()
{
    setZoom(1, {});
}

void ImageFullInteractivePreview::zoomAbout(qreal zoom, QPointF focus)
{
    const qreal next = std::clamp(zoom, qreal(1), MaxZoom);
    // The point under the focus, measured from the picture's centre, scales with the zoom.
    const QPointF fromCentre = focus - QPointF(width() / 2, height() / 2);
    // In a preview 400 wide, a focus at x 300 is 100 from the centre; going from zoom 1 to 2 with
    // no pan gives 100 - 100 * 2 = -100, so that point is still drawn at 100. The clamp above
    // keeps the zoom at 1 or more, so the divisor is not zero.
    setZoom(next, fromCentre - (fromCentre - m_pan) * (next / m_zoom));
}

void ImageFullInteractivePreview::setZoom(qreal zoom, QPointF pan)
{
    const QPointF limited = clamped(pan, zoom);
    if (zoom == m_zoom && limited == m_pan)
        return;
    m_zoom = zoom;
    m_pan = limited;
    Q_EMIT zoomChanged();
}

QPointF ImageFullInteractivePreview::clamped(QPointF pan, qreal zoom) const
{
    // Until the QML has reported a size, the picture is taken to fill the preview.
    const QSizeF picture = m_pictureSize.isEmpty() ? size() : m_pictureSize;
    // A picture 400 wide at zoom 2 in a preview 400 wide may move 200 either way. One 300 high in
    // a preview 800 high gives a negative value, raised to 0, which centres it and keeps the
    // clamp's bounds in order.
    const qreal maxX = std::max(qreal(0), (picture.width() * zoom - width()) / 2);
    const qreal maxY = std::max(qreal(0), (picture.height() * zoom - height()) / 2);
    return {std::clamp(pan.x(), -maxX, maxX), std::clamp(pan.y(), -maxY, maxY)};
}

void ImageFullInteractivePreview::geometryChange(const QRectF &newGeometry,
                                                 const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A rotation or resize changes the pan limits, so the pan is limited again.
    setZoom(m_zoom, m_pan);
}

QString ImageFullInteractivePreview::pictureName(int index) const
{
    // The one picture when there is no gallery.
    return AnnonceUtils::pictureName(index, m_gallery && m_galleryShown ? m_gallery->count() : 1,
                                     m_title);
}
