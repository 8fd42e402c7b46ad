#include "ui/quick/EmbeddedWebView.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <unistd.h>

using namespace Qt::StringLiterals;

QtEmbeddedWebView::QtEmbeddedWebView(QQmlEngine &engine) : m_engine(engine) {}

void QtEmbeddedWebView::prepare()
{
#if !defined(Q_OS_ANDROID) && !defined(Q_OS_DARWIN)
    // Here the web view is the web engine's, which draws in contexts shared with the window's.
    // Set beforehand, the engine can start later, when the QML module is first loaded, on
    // whichever thread loads it. Phones' own web views need no shared context, which costs a
    // graphics context made before the window's first frame.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
}

QtEmbeddedWebView::~QtEmbeddedWebView()
{
    delete m_component;
}

QQuickItem *QtEmbeddedWebView::create(QQuickItem *container, const QRectF &rect, const QUrl &url)
{
    if (!m_component) {
        // The web engine refuses to start its sandbox as root; it reads this when it starts.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        m_component = new QQmlComponent(&m_engine);
        m_component->setData("import QtWebView\nWebView {}\n", QUrl());
    }
    if (!m_component->isReady())
        return nullptr;
    QObject *object = m_component->createWithInitialProperties({{u"x"_s, rect.x()},
                                                                {u"y"_s, rect.y()},
                                                                {u"width"_s, rect.width()},
                                                                {u"height"_s, rect.height()},
                                                                {u"url"_s, url}});
    auto *view = qobject_cast<QQuickItem *>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    view->setParent(container);
    view->setParentItem(container);
    return view;
}
