/*
 * Keeps a stack of guarded pointers to focus items, one for each opening, so closings must pair
 * with openings.
 */
#include "ui/quick/FocusTrail.h"

#include <QQuickItem>
#include <QQuickWindow>

void FocusTrail::opened(const QQuickWindow *window)
{
    // A null is stored too, which keeps that pairing intact.
    m_items.append(window ? window->activeFocusItem() : nullptr);
}

QQuickItem *FocusTrail::closed()
{
    return m_items.isEmpty() ? nullptr : m_items.takeLast().data();
}

QQuickItem *FocusTrail::closedAll()
{
    QQuickItem *first = m_items.isEmpty() ? nullptr : m_items.first().data();
    m_items.clear();
    return first;
}

void FocusTrail::giveFocus(QQuickItem *item, QQuickItem *fallback)
{
    QQuickItem *target = item && item->isVisible() ? item : fallback;
    if (target)
        target->forceActiveFocus(Qt::OtherFocusReason);
}
