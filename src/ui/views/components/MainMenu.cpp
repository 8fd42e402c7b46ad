/*
 * Turns a menu press into its item constant, stores it, then signals it and calls back, even when
 * the same item is pressed twice running.
 */
#include "ui/views/components/MainMenu.h"

#include "core/controllers/MainMenuItems.h"

void MainMenu::nouvellesPressed()
{
    select(MainMenuItems::NOUVELLES_ANNONCES);
}
void MainMenu::topOPressed()
{
    select(MainMenuItems::TOP_OCASIONS);
}
void MainMenu::searchPressed()
{
    select(MainMenuItems::SEARCH);
}

void MainMenu::select(const QString &item)
{
    m_selectedMenu = item;
    Q_EMIT selectedMenuChanged();
    if (selectedMenuCallBack)
        selectedMenuCallBack(m_selectedMenu);
}
