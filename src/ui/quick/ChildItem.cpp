/*
 * Creates the item in two steps, so that it already has its parent when completeCreate() finishes
 * its bindings and completion handlers.
 */
#include "ui/quick/ChildItem.h"

#include <QQmlComponent>
#include <QQuickItem>

QQuickItem *makeChildItem(QQmlComponent &component, QQuickItem &parent)
{
    QObject *made = component.beginCreate(component.creationContext());
    auto *item = qobject_cast<QQuickItem *>(made);
    if (item) {
        item->setParent(&parent);
        item->setParentItem(&parent);
    }
    component.completeCreate();
    if (!item)
        delete made;
    return item;
}
