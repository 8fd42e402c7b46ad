#pragma once

#include "core/framework/Mediator.h"

class Alerts;
class BackKey;
class NavigatorManager;
class VeloraMobile;
class VeloraTracker;

/// The application's own mediator: reports the "home" page view once per run and
/// handles the back key, which pops a screen, or on the home screen asks before leaving.
class VeloraMobileMediator final : public Mediator
{
    Q_OBJECT

public:
    VeloraMobileMediator(VeloraMobile *view, BackKey &backKey, NavigatorManager &navigator,
                         VeloraTracker &tracker, Alerts &alerts);

    void onRegister() override;

private:
    void backPressed();
    void askToExit();

    VeloraMobile *m_view;
    BackKey &m_backKey;
    NavigatorManager &m_navigator;
    VeloraTracker &m_tracker;
    Alerts &m_alerts;
    bool m_armed = false;
};
