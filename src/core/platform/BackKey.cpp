/*
 * Turns a watched window's back keys into presses: listeners run first, then the default action
 * unless one suppressed it.
 */
#include "core/platform/BackKey.h"

#include <QKeyEvent>
#include <QWindow>

BackKey::BackKey(std::function<void()> defaultAction, QObject *parent)
    : QObject(parent), m_defaultAction(std::move(defaultAction))
{
}

void BackKey::watch(QWindow *window)
{
    window->installEventFilter(this);
}

void BackKey::press()
{
    // Cleared per press, so a suppression counts once and must come before the emit returns.
    m_suppressed = false;
    Q_EMIT pressed();
    if (!m_suppressed && m_defaultAction)
        m_defaultAction();
}

bool BackKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Alt must be the sole modifier: Ctrl+Alt+Left passes through.
    const bool isBack = key->key() == Qt::Key_Back || key->key() == Qt::Key_Escape ||
                        (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier);
    if (!isBack)
        return QObject::eventFilter(watched, event);
    press();
    return true;
}
