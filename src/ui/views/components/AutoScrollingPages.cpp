/*
 * Drives a carousel with two timers: one ticks from page to page, the other delays the restart
 * after a touch. A tick either asks the QML side for a move or, if the current page's picture is
 * not displayed, stops the timer until pictureShown reports it. Moves end through moveFinished,
 * and a touch or a resize cancels them. Page positions are multiples of the item's width.
 */
#include "ui/views/components/AutoScrollingPages.h"

#include <QQuickWindow>

#include <cmath>
#include <utility>

namespace {
// Half a pixel of slack against the rounding of a snapped or animated position.
int pageIndexAt(qreal position, qreal width)
{
    // At width 360, position 719.6 gives 720.1 / 360, so page 2 rather than 1. A view without
    // width counts as page 0.
    return width > 0 ? int(std::floor((position + 0.5) / width)) : 0;
}
} // namespace

AutoScrollingPages::AutoScrollingPages(QQuickItem *parent) : QQuickItem(parent)
{
    m_autoScrollTimer.setInterval(AutoScrollIntervalMs);
    m_resumeTimer.setInterval(ResumeDelayMs);
    m_resumeTimer.setSingleShot(true);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &AutoScrollingPages::autoScrollTick);
    connect(&m_resumeTimer, &QTimer::timeout, this, &AutoScrollingPages::resumeAutoScroll);
}

void AutoScrollingPages::restart(bool newList)
{
    // Indexes in m_shown refer to one list, so they are dropped with it; a refresh of the same
    // list keeps them and does not wait again.
    if (newList) {
        m_shown.clear();
        m_heldOn = -1;
    }
    m_autoScrollTimer.start();
}

void AutoScrollingPages::setScrollPosition(qreal position)
{
    if (position == m_scrollPosition)
        return;
    m_scrollPosition = position;
    Q_EMIT scrollPositionChanged();
}

int AutoScrollingPages::currentIndex() const
{
    return pageIndexAt(m_scrollPosition, width());
}

void AutoScrollingPages::autoScrollTick()
{
    if (!m_canAutoScroll)
        return;
    const int current = currentIndex();
    if (current < 0 || current >= pageCount())
        return;
    if (!m_shown.contains(current)) {
        // No ticks run while holding; pictureShown for this index starts the timer again.
        m_autoScrollTimer.stop();
        m_heldOn = current;
        return;
    }
    // Three pages go 0, 1, 2, 0. A single page is its own successor, so no move is asked for.
    const int next = current + 1 < pageCount() ? current + 1 : 0;
    if (next == current)
        return;
    setSnapping(false);
    setMoving(true, width() * next);
}

void AutoScrollingPages::pictureShown(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    m_shown.insert(index);
    makeNeighboursOnceShown();
    if (index != m_heldOn)
        return;
    m_heldOn = -1;
    // The list moves on at the next tick, a whole period later.
    m_autoScrollTimer.start();
}

void AutoScrollingPages::makeNeighboursOnceShown()
{
    // The second flag goes up with the first request, so later pictures do not queue another;
    // neither flag is reset for a new list.
    if (m_neighboursMade || std::exchange(m_neighboursAwaitFrame, true))
        return;
    const auto make = [this] {
        m_neighboursMade = true;
        Q_EMIT neighboursMadeChanged();
    };
    // Read before the frame that shows the picture, the neighbours' pictures would hold it.
    QQuickWindow *shownIn = window();
    if (!shownIn) {
        make();
        return;
    }
    // Queued, since the signal may come from the render thread, while the flag and its signal
    // belong to this object's thread.
    connect(shownIn, &QQuickWindow::frameSwapped, this, make,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Asks for a frame, as an idle window might not swap one.
    shownIn->update();
}

void AutoScrollingPages::moveFinished()
{
    setMoving(false, m_moveTarget);
    setSnapping(true);
}

void AutoScrollingPages::fingerDown()
{
    if (pageCount() == 0)
        return;
    // Cancels a move in progress but keeps its target value. Stopping the resume timer below also
    // makes a second touch restart the whole delay.
    setMoving(false, m_moveTarget);
    setSnapping(true);
    setCanAutoScroll(false);
    m_autoScrollTimer.stop();
    m_resumeTimer.stop();
    // The user swipes from here on; the next tick looks at the page then in view.
    m_heldOn = -1;
}

void AutoScrollingPages::fingerUp()
{
    if (pageCount() == 0)
        return;
    setCanAutoScroll(true);
    // The resume timer only restarts the ticks, so the next automatic move comes 3000 + 3000 ms
    // after the finger left.
    m_resumeTimer.start();
}

void AutoScrollingPages::resumeAutoScroll()
{
    m_autoScrollTimer.start();
    m_resumeTimer.stop();
}

void AutoScrollingPages::stop()
{
    m_autoScrollTimer.stop();
    m_resumeTimer.stop();
}

void AutoScrollingPages::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if ((change == ItemVisibleHasChanged && !isVisible()) ||
        (change == ItemSceneChange && !data.window))
        stop();
}

void AutoScrollingPages::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A first layout, from width 0, has no page to preserve.
    if (pageCount() == 0 || oldGeometry.width() <= 0 || newGeometry.width() == oldGeometry.width())
        return;
    // The pages take the new width; the page that was in view stays in view.
    const int shown = pageIndexAt(m_scrollPosition, oldGeometry.width());
    // A running move aims at a position computed from the old width. For example, going from 360
    // to 640 at position 720 keeps page 2 and requests 1280.
    setMoving(false, m_moveTarget);
    setSnapping(true);
    Q_EMIT positionRequested(shown * newGeometry.width());
}

void AutoScrollingPages::setSnapping(bool snapping)
{
    if (snapping == m_snapping)
        return;
    m_snapping = snapping;
    Q_EMIT snappingChanged();
}

void AutoScrollingPages::setMoving(bool moving, qreal target)
{
    // Both values share one signal, so a new target alone is also announced.
    if (moving == m_moving && target == m_moveTarget)
        return;
    m_moving = moving;
    m_moveTarget = target;
    Q_EMIT movingChanged();
}

void AutoScrollingPages::setCanAutoScroll(bool can)
{
    if (can == m_canAutoScroll)
        return;
    m_canAutoScroll = can;
    Q_EMIT canAutoScrollChanged();
}
