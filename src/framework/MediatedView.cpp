/*
 * Completion and window changes both lead to attach(), which keeps the view registered with one
 * mediator map at most.
 */
#include "framework/MediatedView.h"

#include "framework/MediatorMap.h"

MediatedView::MediatedView(QQuickItem *parent) : QQuickItem(parent) {}

MediatedView::~MediatedView()
{
    // The QPointer is null once the map has been destroyed, so a view that outlives its map skips
    // the call.
    if (m_map)
        m_map->viewDestroyed(this);
}

void MediatedView::componentComplete()
{
    QQuickItem::componentComplete();
    attach(window());
}

void MediatedView::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange && isComponentComplete())
        attach(data.window);
}

void MediatedView::attach(QQuickWindow *window)
{
    if (m_map && m_map == MediatorMap::of(window))
        return;
    if (m_map) {
        m_map->viewRemoved(this);
        m_map.clear();
    }
    if (MediatorMap *map = MediatorMap::of(window)) {
        m_map = map;
        map->viewAdded(this);
    }
}
