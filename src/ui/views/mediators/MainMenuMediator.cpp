/*
 * Forwards each menu choice to the signal through the view's callback, which is set on
 * registration and emptied on removal because it captures this mediator.
 */
#include "ui/views/mediators/MainMenuMediator.h"

#include "ui/views/components/MainMenu.h"

MainMenuMediator::MainMenuMediator(MainMenu *view, MainMenuChangeSignal &menuChange)
    : m_view(view), m_menuChange(menuChange)
{
}

void MainMenuMediator::onRegister()
{
    m_view->selectedMenuCallBack = [this](const QString &item) { m_menuChange.dispatch(item); };
}

void MainMenuMediator::onRemove()
{
    m_view->selectedMenuCallBack = nullptr;
}
