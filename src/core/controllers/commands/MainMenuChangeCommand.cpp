/*
 * Turns the menu text held since construction into a navigation request; execute() compares it
 * with the known items one after another and asks the navigator for the matching view.
 */
#include "core/controllers/commands/MainMenuChangeCommand.h"

#include "core/controllers/MainMenuItems.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"

using namespace Qt::StringLiterals;

MainMenuChangeCommand::MainMenuChangeCommand(NavigatorManager &navigator, QString selectedMenu)
    : m_navigator(navigator), m_selectedMenu(std::move(selectedMenu))
{
}

void MainMenuChangeCommand::execute()
{
    if (m_selectedMenu == MainMenuItems::NOUVELLES_ANNONCES) {
        // Both ad lists open the same view, so the heading and the menu text go along to tell them
        // apart.
        m_navigator.gotoView(ViewNames::AnnoncesView,
                             ScreenData::list(u"LES NOUVELLES ANNONCES"_s, m_selectedMenu));
    } else if (m_selectedMenu == MainMenuItems::TOP_OCASIONS) {
        m_navigator.gotoView(ViewNames::AnnoncesView,
                             ScreenData::list(u"TOP OCCASIONS"_s, m_selectedMenu));
    } else if (m_selectedMenu == MainMenuItems::SEARCH) {
        m_navigator.gotoView(ViewNames::AnnonceSearchView);
    }
}
