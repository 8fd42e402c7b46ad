#include "views/components/ScrollingBonneAnnonces.h"

#include <cmath>

namespace {
// Half a pixel of slack against the rounding of a snapped or animated position.
int cardIndexAt(qreal position, qreal width)
{
    return width > 0 ? int(std::floor((position + 0.5) / width)) : 0;
}
} // namespace

ScrollingBonneAnnonces::ScrollingBonneAnnonces(QQuickItem *parent) : QQuickItem(parent)
{
    m_autoScrollTimer.setInterval(AutoScrollIntervalMs);
    m_resumeTimer.setInterval(ResumeDelayMs);
    m_resumeTimer.setSingleShot(true);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &ScrollingBonneAnnonces::autoScrollTick);
    connect(&m_resumeTimer, &QTimer::timeout, this, &ScrollingBonneAnnonces::resumeAutoScroll);
}

void ScrollingBonneAnnonces::refresh(const std::shared_ptr<AnnonceList> &list)
{
    if (list != m_list) {
        m_list = list;
        m_shown.clear();
        m_heldOn = -1;
        Q_EMIT annoncesListChanged();
    }
    m_autoScrollTimer.start();
}

AnnoncePtr ScrollingBonneAnnonces::annonceAt(int index) const
{
    return m_list && index >= 0 && index < m_list->size() ? m_list->at(index) : nullptr;
}

void ScrollingBonneAnnonces::setScrollPosition(qreal position)
{
    if (position == m_scrollPosition)
        return;
    m_scrollPosition = position;
    Q_EMIT scrollPositionChanged();
}

int ScrollingBonneAnnonces::currentIndex() const
{
    return cardIndexAt(m_scrollPosition, width());
}

void ScrollingBonneAnnonces::autoScrollTick()
{
    if (!m_canAutoScroll)
        return;
    const int current = currentIndex();
    if (!annonceAt(current))
        return;
    if (!m_shown.contains(current)) {
        m_autoScrollTimer.stop();
        m_heldOn = current;
        return;
    }
    const int next = current + 1 < m_list->size() ? current + 1 : 0;
    if (next == current)
        return;
    setSnapping(false);
    setMoving(true, width() * next);
}

void ScrollingBonneAnnonces::pictureShown(int index)
{
    if (!annonceAt(index))
        return;
    m_shown.insert(index);
    if (index != m_heldOn)
        return;
    m_heldOn = -1;
    // The carousel moves on at the next tick, a whole period later.
    m_autoScrollTimer.start();
}

void ScrollingBonneAnnonces::moveFinished()
{
    setMoving(false, m_moveTarget);
    setSnapping(true);
}

void ScrollingBonneAnnonces::fingerDown()
{
    if (!m_list)
        return;
    setMoving(false, m_moveTarget);
    setSnapping(true);
    setCanAutoScroll(false);
    m_autoScrollTimer.stop();
    m_resumeTimer.stop();
    // The user swipes from here on; the next tick looks at the card then in view.
    m_heldOn = -1;
}

void ScrollingBonneAnnonces::fingerUp()
{
    if (!m_list)
        return;
    setCanAutoScroll(true);
    m_resumeTimer.start();
}

void ScrollingBonneAnnonces::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged && !isVisible()) {
        m_autoScrollTimer.stop();
        m_resumeTimer.stop();
    }
}

void ScrollingBonneAnnonces::resumeAutoScroll()
{
    m_autoScrollTimer.start();
    m_resumeTimer.stop();
}

void ScrollingBonneAnnonces::selectCard(int index)
{
    if (annonceAt(index))
        Q_EMIT annonceSelected(index);
}

void ScrollingBonneAnnonces::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (!m_list || oldGeometry.width() <= 0 || newGeometry.width() == oldGeometry.width())
        return;
    // The cards take the new width; the card that was in view stays in view.
    const int shown = cardIndexAt(m_scrollPosition, oldGeometry.width());
    setMoving(false, m_moveTarget);
    setSnapping(true);
    Q_EMIT positionRequested(shown * newGeometry.width());
}

void ScrollingBonneAnnonces::setSnapping(bool snapping)
{
    if (snapping == m_snapping)
        return;
    m_snapping = snapping;
    Q_EMIT snappingChanged();
}

void ScrollingBonneAnnonces::setMoving(bool moving, qreal target)
{
    if (moving == m_moving && target == m_moveTarget)
        return;
    m_moving = moving;
    m_moveTarget = target;
    Q_EMIT movingChanged();
}

void ScrollingBonneAnnonces::setCanAutoScroll(bool can)
{
    if (can == m_canAutoScroll)
        return;
    m_canAutoScroll = can;
    Q_EMIT canAutoScrollChanged();
}
