#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/framework/Mediator.h"

class MainHeader;
class NavigatorManager;

/// Header rules: both buttons hidden on the home screen and shown on every other; the
/// back button disabled from its press until the stack changes, so one press pops one screen;
/// with an overlay open the press closes it and the button stays enabled.
class MainHeaderMediator final : public Mediator
{
    Q_OBJECT

public:
    MainHeaderMediator(MainHeader *view, NavigatorManager &navigator,
                       ViewChangingSignal &viewChanging);

    void onRegister() override;

private:
    void stackChanged();

    MainHeader *m_view;
    NavigatorManager &m_navigator;
    ViewChangingSignal &m_viewChanging;
};
