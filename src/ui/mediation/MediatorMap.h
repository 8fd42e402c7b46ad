#pragma once

#include "core/framework/Mediator.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QQuickWindow;

/// View class -> mediator factory. When a view of a mapped class comes on the display
/// a mediator is built for it and registers; when the view leaves, the mediator is
/// told it is removed and is destroyed. Views derived in QML from a mapped C++ class
/// match that class.
class MediatorMap : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<Mediator>(QObject *view)>;

    using QObject::QObject;
    ~MediatorMap() override;

    template<typename View> void map(std::function<std::unique_ptr<Mediator>(View *view)> factory)
    {
        m_factories.append({&View::staticMetaObject, [factory](QObject *view) {
                                return factory(static_cast<View *>(view));
                            }});
    }

    void viewAdded(QObject *view);
    /// The view left the display: its mediator is told so, then destroyed.
    void viewRemoved(QObject *view);
    /// The view is being destroyed and can no longer be touched: its mediator is only
    /// destroyed, which takes its listeners away.
    void viewDestroyed(QObject *view);
    Mediator *mediatorOf(const QObject *view) const;

    /// Makes this map the one that views shown in `window` report to.
    void attachTo(QQuickWindow *window);
    static MediatorMap *of(const QQuickWindow *window);

private:
    struct Entry
    {
        const QMetaObject *viewClass;
        Factory factory;
    };
    const Entry *entryFor(const QObject *view) const;

    QList<Entry> m_factories;
    QHash<const QObject *, Mediator *> m_mediators;
};
