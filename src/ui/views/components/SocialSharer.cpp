/*
 * Sizes a container to its parent and places one web view in it, first converting the requested
 * window position to its own coordinates.
 */
#include "ui/views/components/SocialSharer.h"

#include "ui/quick/EmbeddedWebView.h"

SocialSharer::SocialSharer(EmbeddedWebView &webViews, QQuickItem *parent)
    : QQuickItem(parent), m_webViews(webViews)
{
}

bool SocialSharer::init(const QUrl &url, qreal x, qreal y, qreal width, qreal height)
{
    if (QQuickItem *parent = parentItem())
        setSize(parent->size());
    // The rectangle is the window's; the container may stand anywhere in it.
    const QPointF origin = window() ? mapFromScene(QPointF(x, y)) : QPointF(x, y);
    m_webView = m_webViews.create(this, QRectF(origin, QSizeF(width, height)), url);
    return bool(m_webView);
}

void SocialSharer::close()
{
    // The pointer clears itself on deletion, so a second call deletes null.
    delete m_webView.data();
    if (parentItem())
        setParentItem(nullptr);
}
