/*
 * Declares a mediator that owns neither its view nor its signal and occupies the view's single
 * callback from onRegister() to onRemove().
 */
#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/framework/Mediator.h"

class MainMenu;

/// Passes the main menu's choice on as MainMenuChangeSignal.
class MainMenuMediator final : public Mediator
{
    Q_OBJECT

public:
    MainMenuMediator(MainMenu *view, MainMenuChangeSignal &menuChange);

    void onRegister() override;
    void onRemove() override;

private:
    MainMenu *m_view;
    MainMenuChangeSignal &m_menuChange;
};
