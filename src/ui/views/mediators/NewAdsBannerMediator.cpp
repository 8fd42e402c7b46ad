/*
 * Keeps the banner's number equal to the service's count and turns a tap into a results screen.
 * The count arrives through countChanged, and the query behind it travels to the ads list inside
 * the ScreenData.
 */
#include "ui/views/mediators/NewAdsBannerMediator.h"

#include "core/controllers/MainMenuItems.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/NewSinceLastSearch.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/components/NewAdsBanner.h"
#include "ui/views/mediators/AnnonceSearchViewMediator.h"

using namespace Qt::StringLiterals;

NewAdsBannerMediator::NewAdsBannerMediator(NewAdsBanner *view, NewSinceLastSearch &newAds,
                                           NavigatorManager &navigator, VeloraTracker &tracker)
    : m_view(view), m_newAds(newAds), m_navigator(navigator), m_tracker(tracker)
{
}

void NewAdsBannerMediator::onRegister()
{
    connect(&m_newAds, &NewSinceLastSearch::countChanged, this,
            [this] { m_view->setCount(m_newAds.count()); });
    connect(m_view, &NewAdsBanner::tapped, this, &NewAdsBannerMediator::openResults);
    // The count already known is shown first; connecting before check() means that a change it
    // causes reaches the view.
    m_view->setCount(m_newAds.count());
    m_newAds.check();
}

void NewAdsBannerMediator::openResults()
{
    // A tap needs both a positive count and a saved query; otherwise nothing is tracked or opened.
    if (m_newAds.count() <= 0 || !m_newAds.query())
        return;
    m_tracker.trackEvent(CATEGORY, u"ouvrir-resultats"_s, u"nombre"_s, m_newAds.count());
    ScreenData results =
        ScreenData::list(AnnonceSearchViewMediator::RESULTS_TITLE, MainMenuItems::SEARCH);
    results.query = m_newAds.query();
    m_navigator.gotoView(ViewNames::AnnoncesView, results);
}
