#pragma once

#include <QPointer>
#include <QRectF>
#include <QUrl>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

/// The platform's native web view, placed over a rectangle of the display.
class EmbeddedWebView
{
public:
    virtual ~EmbeddedWebView() = default;
    /// A web view in `container`, over `rect` of the container, loading `url`; null when
    /// the platform has none that can start.
    virtual QQuickItem *create(QQuickItem *container, const QRectF &rect, const QUrl &url) = 0;
};

/// Qt WebView, built from its QML type so that an app without the module still runs; its web
/// engine starts with the first share page, not with the app.
class QtEmbeddedWebView final : public EmbeddedWebView
{
public:
    explicit QtEmbeddedWebView(QQmlEngine &engine);
    ~QtEmbeddedWebView() override;

    /// Sets the web engine up; called before the application object is built.
    static void prepare();

    QQuickItem *create(QQuickItem *container, const QRectF &rect, const QUrl &url) override;

private:
    QQmlEngine &m_engine;
    QPointer<QQmlComponent> m_component;
};
