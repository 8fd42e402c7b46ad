/*
 * Keeps a view registered with its window's mediator map while it shows. Scene and visibility
 * changes only queue an update; updateRegistration() then compares the map last joined with the
 * current one and leaves or joins. Completion registers directly.
 */
#include "ui/mediation/MediatedView.h"

#include "ui/mediation/MediatorMap.h"

MediatedView::MediatedView(QQuickItem *parent) : QQuickItem(parent) {}

MediatedView::~MediatedView()
{
    if (m_map)
        m_map->viewDestroyed(this);
}

void MediatedView::componentComplete()
{
    QQuickItem::componentComplete();
    // The mediator sees the view's screen data, set before completion.
    updateRegistration();
}

void MediatedView::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Earlier changes can be ignored: completion registers from the state reached by then.
    if ((change == ItemSceneChange || change == ItemVisibleHasChanged) && isComponentComplete())
        scheduleUpdate();
}

void MediatedView::settleAll(QObject *root)
{
    for (MediatedView *view : root->findChildren<MediatedView *>())
        view->updateIfPending();
}

void MediatedView::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this, [this] { updateIfPending(); }, Qt::QueuedConnection);
}

void MediatedView::updateIfPending()
{
    if (!m_updatePending)
        return;
    m_updatePending = false;
    updateRegistration();
}

void MediatedView::updateRegistration()
{
    MediatorMap *map = isVisible() ? MediatorMap::of(window()) : nullptr;
    // Leaving comes first, so a move between windows drops the old mediator before a new one is
    // made.
    if (m_map && m_map != map) {
        m_map->viewRemoved(this);
        m_map.clear();
    }
    if (map && !m_map) {
        m_map = map;
        map->viewAdded(this);
    }
}
