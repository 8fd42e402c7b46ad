#pragma once

#include <QList>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

/// Where the keyboard focus goes back to when what was opened over it closes: a screen
/// pushed on the view stack, an overlay laid over a screen. Each opening remembers the item
/// that had the focus (the list row, the tile, the button that opened it); each closing
/// hands the focus back to it once it shows again.
class FocusTrail
{
public:
    /// Something opens over the window's content: remembers what has the focus now.
    void opened(const QQuickWindow *window);
    /// The last opened thing closed: the item to give the focus back to (null when it is
    /// gone).
    QQuickItem *closed();
    /// Everything opened closed at once: the item that had the focus before the first.
    QQuickItem *closedAll();

    /// Gives the focus to `item` where it still shows, else to `fallback`.
    static void giveFocus(QQuickItem *item, QQuickItem *fallback);

private:
    QList<QPointer<QQuickItem>> m_items;
};
