#pragma once

#include "core/framework/Command.h"

#include <QString>

class NavigatorManager;

/// Opens the screen of a main menu item; any other text opens nothing.
class MainMenuChangeCommand final : public Command
{
public:
    MainMenuChangeCommand(NavigatorManager &navigator, QString selectedMenu);
    void execute() override;

private:
    NavigatorManager &m_navigator;
    const QString m_selectedMenu;
};
