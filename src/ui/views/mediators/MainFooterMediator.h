#pragma once

#include "core/framework/Mediator.h"

class MainFooter;
class NavigatorManager;

/// Footer rules: each button opens its screen; the button of the shown screen is disabled.
class MainFooterMediator final : public Mediator
{
    Q_OBJECT

public:
    MainFooterMediator(MainFooter *view, NavigatorManager &navigator);

    void onRegister() override;

private:
    void stackChanged();

    MainFooter *m_view;
    NavigatorManager &m_navigator;
};
