#pragma once

#include <QObject>

/// Pairs with one view for as long as the view is on the display. Listeners are added in
/// onRegister with the mediator as their context, so they all go when the mediator goes.
class Mediator : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void onRegister() = 0;
    /// Called when the view leaves the display, before the mediator is destroyed (not when
    /// the view is destroyed outright). Listeners bound to the mediator vanish by themselves.
    virtual void onRemove() {}
};
