#include "ui/quick/QtViewStack.h"

#include "ui/MainContainer.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr char HiddenUnderProperty[] = "_velora_hiddenUnderScreen";

/// Takes a screen out of what assistive technology sees, or puts it back: each of its
/// accessible items is ignored while the screen is under another one. An ignored item's
/// children would stand in its place, so every one is ignored, not the screen alone.
void setExposed(QQuickItem *screen, bool exposed)
{
    QList<QQuickItem *> items{screen};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        items.append(item->childItems());
        for (QObject *child : item->children()) {
            if (!child->inherits("QQuickAccessibleAttached"))
                continue;
            if (!exposed && !child->property("ignored").toBool()) {
                child->setProperty(HiddenUnderProperty, true);
                child->setProperty("ignored", true);
            } else if (exposed && child->property(HiddenUnderProperty).toBool()) {
                child->setProperty(HiddenUnderProperty, QVariant());
                child->setProperty("ignored", false);
            }
        }
    }
}

} // namespace

QtViewStack::QtViewStack(QString firstViewName, QObject *parent)
    : ViewStack(parent), m_names{std::move(firstViewName)}
{
}

void QtViewStack::attach(MainContainer &screens)
{
    m_screens = &screens;
    m_stackView = screens.navigator();
    connect(m_stackView, SIGNAL(busyChanged()), this, SLOT(busyChanged()));
    connect(m_stackView, SIGNAL(depthChanged()), this, SLOT(scheduleSettle()));
}

QUrl QtViewStack::urlOf(const QString &viewName)
{
    return QUrl(u"qrc:/Velora/views/"_s + viewName + u".qml"_s);
}

void QtViewStack::push(const QString &viewName, const ScreenData &data)
{
    m_focusTrail.opened(m_stackView ? m_stackView->window() : nullptr);
    m_focusReturn = nullptr;
    m_names.append(viewName);
    if (m_screens) {
        m_screens->pushScreen(urlOf(viewName), data);
        releaseOnceGone(m_stackView->property("currentItem").value<QQuickItem *>());
    }
    started();
}

void QtViewStack::pop()
{
    if (m_names.size() < 2)
        return;
    m_names.removeLast();
    m_focusReturn = m_focusTrail.closed();
    if (m_screens)
        m_screens->popScreen();
    started();
}

void QtViewStack::popToFirst()
{
    if (m_names.size() < 2)
        return;
    m_names.resize(1);
    m_focusReturn = m_focusTrail.closedAll();
    if (m_screens)
        m_screens->popToFirst();
    started();
}

int QtViewStack::depth() const
{
    return m_stackView ? m_stackView->property("depth").toInt() : 0;
}

QString QtViewStack::activeViewName() const
{
    return m_names.last();
}

bool QtViewStack::isBusy() const
{
    return m_stackView && m_stackView->property("busy").toBool();
}

void QtViewStack::started()
{
    changeStarted();
    // Once the StackView has started its transition, or at once when it runs none.
    scheduleSettle();
}

void QtViewStack::busyChanged()
{
    // At once at the end of a transition, so that no input slips in before the report.
    if (!isBusy())
        finishChanges();
}

void QtViewStack::scheduleSettle()
{
    if (m_settleScheduled)
        return;
    m_settleScheduled = true;
    QTimer::singleShot(0, this, &QtViewStack::settle);
}

void QtViewStack::settle()
{
    m_settleScheduled = false;
    // A change that started a transition is reported at its end.
    if (!isBusy())
        finishChanges();
}

void QtViewStack::releaseOnceGone(QQuickItem *screen)
{
    if (!screen)
        return;
    // Its items go after the signal, with the screen's children: the release waits a turn.
    connect(screen, &QObject::destroyed, this, [this] {
        if (m_releaseScheduled)
            return;
        m_releaseScheduled = true;
        QTimer::singleShot(0, this, &QtViewStack::releaseGraphics);
    });
}

void QtViewStack::releaseGraphics()
{
    m_releaseScheduled = false;
    QQuickWindow *window = m_stackView ? m_stackView->window() : nullptr;
    if (!window)
        return;
    // The screen's objects that script still refers to would wait for a later collection.
    if (QQmlEngine *engine = qmlEngine(m_stackView))
        engine->collectGarbage();
    // What a popped screen drew stays cached until the window is told otherwise: its decoded
    // pictures (Qt keeps unreferenced ones, with their textures, for half a minute) and the
    // scene graph's batches and pipelines, which a renderer without a graphics unit keeps in
    // the process's own memory. The next screen builds again what it needs.
    window->releaseResources();
#ifdef __GLIBC__
    // The freed memory goes back to the system, not only to the allocator's free lists; once
    // more after the next frame, which builds again on the render thread what the screen
    // below draws (its pipelines, from the shader cache) and frees what that building took.
    malloc_trim(0);
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(
        window, &QQuickWindow::frameSwapped, window,
        [once] {
            QObject::disconnect(*once);
            malloc_trim(0);
        },
        Qt::DirectConnection);
    window->update();
#endif
}

void QtViewStack::finishChanges()
{
    if (!isChanging())
        return;
    auto *top = m_stackView->property("currentItem").value<QQuickItem *>();
    for (QQuickItem *screen : m_stackView->childItems()) {
        if (screen->inherits("Screen"))
            setExposed(screen, screen == top);
    }
    FocusTrail::giveFocus(m_focusReturn, top);
    m_focusReturn = nullptr;
    settled();
}
