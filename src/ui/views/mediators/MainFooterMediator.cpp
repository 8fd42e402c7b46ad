/*
 * Ties the footer to the navigator in both directions. A press only asks the navigator for a
 * screen; the marked button is never set by the press itself but follows the active view name each
 * time the stack reports a change, so it also stays right after back navigation.
 */
#include "ui/views/mediators/MainFooterMediator.h"

#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/ViewStack.h"
#include "ui/views/components/MainFooter.h"

using namespace Qt::StringLiterals;

MainFooterMediator::MainFooterMediator(MainFooter *view, NavigatorManager &navigator)
    : m_view(view), m_navigator(navigator)
{
}

void MainFooterMediator::onRegister()
{
    connect(m_view, &MainFooter::searchPressed, this,
            [this] { m_navigator.gotoView(ViewNames::AnnonceSearchView); });
    connect(m_view, &MainFooter::favorisPressed, this,
            [this] { m_navigator.gotoView(ViewNames::MaSelectionView); });
    connect(m_view, &MainFooter::recentsPressed, this,
            [this] { m_navigator.gotoView(ViewNames::RecentlyViewedView); });
    connect(m_view, &MainFooter::aproposPressed, this,
            [this] { m_navigator.gotoView(ViewNames::AproposView); });
    connect(&m_navigator.navigator(), &ViewStack::changed, this, &MainFooterMediator::stackChanged);
    // The signal reports later changes only, so the screen already shown is read once here.
    stackChanged();
}

void MainFooterMediator::stackChanged()
{
    // The results of a search are an ads list: they do not dim the search button.
    const QString shown = m_navigator.navigator().activeViewName();
    // The names passed on must match the footer's own button names. A screen without a footer
    // button, such as the home screen, passes an empty name.
    if (shown == ViewNames::AnnonceSearchView)
        m_view->setCurrentButton(u"searchBtn"_s);
    else if (shown == ViewNames::MaSelectionView)
        m_view->setCurrentButton(u"favorisBtn"_s);
    else if (shown == ViewNames::RecentlyViewedView)
        m_view->setCurrentButton(u"recentsBtn"_s);
    else if (shown == ViewNames::AproposView)
        m_view->setCurrentButton(u"aproposBtn"_s);
    else
        m_view->setCurrentButton({});
}
