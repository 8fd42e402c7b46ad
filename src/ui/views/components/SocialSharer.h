#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QUrl>

class EmbeddedWebView;

/// The share panel: a transparent container as large as its parent that hosts one native
/// web view over a rectangle given in window pixels.
class SocialSharer : public QQuickItem
{
    Q_OBJECT

public:
    explicit SocialSharer(EmbeddedWebView &webViews, QQuickItem *parent = nullptr);

    /// Creates the web view over x, y, width, height of the window and starts loading
    /// `url`; false, with no web view, when the platform has none.
    bool init(const QUrl &url, qreal x, qreal y, qreal width, qreal height);
    /// Disposes of the web view, then leaves the parent. Harmless when called again.
    void close();

    QQuickItem *webView() const { return m_webView; }

private:
    EmbeddedWebView &m_webViews;
    QPointer<QQuickItem> m_webView;
};
