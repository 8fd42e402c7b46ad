#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

/// The keyboard's part of the window, the same for every screen: Enter, Return, keypad Enter
/// and Space activate the item with the focus as a tap does (through its accessible press
/// action, so that rows, tiles, cards and buttons act alike); a list, grid or carousel that
/// takes the focus puts it on its first row in view, where arrows move it on (Page Down and
/// Page Up a view at a time); the item with
/// the focus is scrolled into view in every flickable around it; and the focus ring shows
/// from a key press until the next touch or click, as on platforms that mark focus only for
/// keyboard users.
class KeyboardNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool focusVisible READ focusVisible NOTIFY focusVisibleChanged)

public:
    // Not default-constructible: QML gets the app's one instance (create), never a new one.
    explicit KeyboardNavigation(QObject *parent) : QObject(parent) {}

    void watch(QQuickWindow *window);
    bool focusVisible() const { return m_focusVisible; }

    /// Moves the content of every flickable around `item` as little as shows it whole (its
    /// top where it is higher than the view).
    static void scrollIntoView(QQuickItem *item);

    /// Makes this the instance that QML of `engine` gets.
    void provideTo(QQmlEngine &engine);
    static KeyboardNavigation *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

Q_SIGNALS:
    void focusVisibleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusMoved();
    bool activate(QQuickItem *item);
    /// Page Down (1) or Up (-1) in the list around `item`: its current row a view further.
    bool turnPage(QQuickItem *item, int direction);
    void setFocusVisible(bool visible);

    QPointer<QQuickWindow> m_window;
    bool m_focusVisible = false;
};
