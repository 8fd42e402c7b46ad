/*
 * Watches one window's events to tell whether the keyboard is in use, and turns keys into actions
 * on the focused item. eventFilter() sets the flag that focusMoved() reads: after a key press, a
 * focus change scrolls the item into view; after a mouse press or touch it does not. Page keys
 * move the current row of the enclosing list, and activation keys go to activate() or, for a
 * button, become Space. Qt Quick's views are reached by class and property name. provideTo() must
 * run on an engine before create() can find the instance there.
 */
#include "ui/quick/KeyboardNavigation.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char InstanceProperty[] = "_velora_keyboardNavigation";

bool isTextField(const QQuickItem *item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

bool isActivationKey(const QKeyEvent *key)
{
    // Enter on the keypad carries the keypad modifier, which must not disqualify it.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Space);
}

/// The distance to move a view of `extent` from `start` to show [from, to) whole, or its
/// start where it is longer than the view.
qreal shift(qreal from, qreal to, qreal extent)
{
    // In a view 100 long, [-20, 10) gives -20, [90, 130) gives 30 and [20, 60) gives 0.
    if (from < 0 || to - from > extent)
        return from;
    if (to > extent)
        return to - extent;
    return 0;
}

} // namespace

void KeyboardNavigation::watch(QQuickWindow *window)
{
    m_window = window;
    window->installEventFilter(this);
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &KeyboardNavigation::focusMoved);
}

void KeyboardNavigation::setFocusVisible(bool visible)
{
    // The new value is stored before the signal, which goes out only on a real change.
    if (std::exchange(m_focusVisible, visible) != visible)
        Q_EMIT focusVisibleChanged();
}

bool KeyboardNavigation::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setFocusVisible(false);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyPress)
            setFocusVisible(true);
        QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
        if (focused && event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) &&
            turnPage(focused, key->key() == Qt::Key_PageDown ? 1 : -1))
            return true;
        if (!focused || !isActivationKey(key) || isTextField(focused))
            break;
        // A control clicks on Space itself, with all it tells of a click; Return and Enter
        // are that Space to it.
        if (focused->inherits("QQuickAbstractButton")) {
            if (key->key() == Qt::Key_Space)
                break;
            // Releases are translated as well as presses, since a button clicks on release. The
            // event goes straight to the item, so it does not pass this window filter again.
            QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, u" "_s,
                            key->isAutoRepeat());
            QCoreApplication::sendEvent(focused, &space);
            return true;
        }
        // Held down, the key acts once.
        if (event->type() == QEvent::KeyPress && (key->isAutoRepeat() || activate(focused)))
            return true;
        // A release, or a press the item has no action for, goes on as usual.
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool KeyboardNavigation::turnPage(QQuickItem *item, int direction)
{
    QQuickItem *view = item;
    while (view && !view->inherits("QQuickItemView"))
        view = view->parentItem();
    const int count = view ? view->property("count").toInt() : 0;
    auto *current = view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
    if (!current || count == 0)
        return false;
    // A grid has no orientation property: it reads as 0, which is not Qt::Horizontal, so it counts
    // as vertical.
    const bool vertical = view->property("orientation").toInt() != Qt::Horizontal;
    const qreal row = vertical ? current->height() : current->width();
    const qreal page = vertical ? view->height() : view->width();
    const int rowsPerPage = row > 0 ? std::max(1, int(page / row)) : 1;
    // A grid turns as many cells as a page of its rows holds.
    const qreal cellWidth = view->property("cellWidth").toReal();
    const int perRow = cellWidth > 0 ? std::max(1, int(view->width() / cellWidth)) : 1;
    // With rows 60 high in a list 500 high, a page is 8 rows: from index 3 of 10 rows, Page Down
    // asks for 11 and the clamp gives 9.
    const int index = view->property("currentIndex").toInt() + direction * rowsPerPage * perRow;
    view->setProperty("currentIndex", std::clamp(index, 0, count - 1));
    // True even at either end, so the key is taken there too.
    return true;
}

bool KeyboardNavigation::activate(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    QAccessibleActionInterface *actions = accessible ? accessible->actionInterface() : nullptr;
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    for (const QString &action :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        // Press is tried first, and at most one action runs.
        if (names.contains(action)) {
            actions->doAction(action);
            return true;
        }
    }
    return false;
}

void KeyboardNavigation::focusMoved()
{
    QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    // A tap moves nothing: it reaches what it touches.
    if (!item || !m_focusVisible)
        return;
    // A list that takes the focus itself, as a stop of the Tab chain, hands it to its first
    // row in view.
    if (item->inherits("QQuickItemView") && item->activeFocusOnTab() &&
        item->property("currentIndex").toInt() < 0 && item->property("count").toInt() > 0) {
        int first = -1;
        // One unit inside the visible corner; where no row lies there, indexAt gives -1 and row 0
        // is taken.
        QMetaObject::invokeMethod(item, "indexAt", Q_RETURN_ARG(int, first),
                                  Q_ARG(qreal, item->property("contentX").toReal() + 1),
                                  Q_ARG(qreal, item->property("contentY").toReal() + 1));
        item->setProperty("currentIndex", std::max(first, 0));
        return;
    }
    scrollIntoView(item);
}

void KeyboardNavigation::scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        // Relative to the view rather than its content, so 0 is the visible edge that shift()
        // expects. Mapped afresh for each enclosing view, it counts the moves already made further
        // in.
        const QRectF shown = item->mapRectToItem(view, item->boundingRect());
        const QRectF content(view->property("originX").toReal(), view->property("originY").toReal(),
                             view->property("contentWidth").toReal(),
                             view->property("contentHeight").toReal());
        const auto move = [view](const char *property, qreal by, qreal origin, qreal length,
                                 qreal extent) {
            if (by == 0)
                return;
            const qreal at = view->property(property).toReal() + by;
            // The inner max keeps the range valid for short content: 80 long from origin 0 in a
            // view of 100 would end at -20, so the end becomes 0.
            view->setProperty(property,
                              std::clamp(at, origin, std::max(origin, origin + length - extent)));
        };
        move("contentX", shift(shown.left(), shown.right(), view->width()), content.left(),
             content.width(), view->width());
        move("contentY", shift(shown.top(), shown.bottom(), view->height()), content.top(),
             content.height(), view->height());
    }
}

void KeyboardNavigation::provideTo(QQmlEngine &engine)
{
    // QML is handed an object it did not make; C++ ownership keeps the engine from deleting it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    engine.setProperty(InstanceProperty, QVariant::fromValue<QObject *>(this));
}

KeyboardNavigation *KeyboardNavigation::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return qobject_cast<KeyboardNavigation *>(
        qmlEngine->property(InstanceProperty).value<QObject *>());
}
