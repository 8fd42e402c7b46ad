/*
 * Owns at most one mediator for each view, keyed by the view's address. viewAdded() builds it with
 * the factory that entryFor() finds, and viewRemoved() or viewDestroyed() ends it. Views find the
 * map through a dynamic property on their window.
 */
#include "ui/mediation/MediatorMap.h"

#include <QQuickWindow>

namespace {
constexpr char MapProperty[] = "_velora_mediatorMap";
}

MediatorMap::~MediatorMap()
{
    for (Mediator *mediator : std::as_const(m_mediators)) {
        mediator->onRemove();
        delete mediator;
    }
}

const MediatorMap::Entry *MediatorMap::entryFor(const QObject *view) const
{
    // Runs from the view's own class up to its bases, so the nearest mapped class wins, and the
    // first entry among duplicates.
    for (const QMetaObject *meta = view->metaObject(); meta; meta = meta->superClass()) {
        for (const Entry &entry : m_factories) {
            if (entry.viewClass == meta)
                return &entry;
        }
    }
    return nullptr;
}

void MediatorMap::viewAdded(QObject *view)
{
    if (m_mediators.contains(view))
        return;
    const Entry *entry = entryFor(view);
    if (!entry)
        return;
    Mediator *mediator = entry->factory(view).release();
    m_mediators.insert(view, mediator);
    mediator->onRegister();
}

void MediatorMap::viewRemoved(QObject *view)
{
    // Out of the hash before onRemove(), so a lookup from there finds nothing.
    Mediator *mediator = m_mediators.take(view);
    if (!mediator)
        return;
    mediator->onRemove();
    delete mediator;
}

void MediatorMap::viewDestroyed(QObject *view)
{
    delete m_mediators.take(view);
}

Mediator *MediatorMap::mediatorOf(const QObject *view) const
{
    return m_mediators.value(view);
}

void MediatorMap::attachTo(QQuickWindow *window)
{
    window->setProperty(MapProperty, QVariant::fromValue<QObject *>(this));
}

MediatorMap *MediatorMap::of(const QQuickWindow *window)
{
    return window ? qobject_cast<MediatorMap *>(window->property(MapProperty).value<QObject *>())
                  : nullptr;
}
