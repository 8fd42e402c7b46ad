/*
 * Turns the stored visits into what the view shows: a list of ads with thumbnails and, beside it,
 * the moment of each visit. The view reports a choice as a row of that list, which leads to the
 * details screen, while clearing empties the store and builds the display again from it.
 */
#include "ui/views/mediators/RecentlyViewedViewMediator.h"

#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/AnnoncePictureSource.h"
#include "core/services/RecentlyViewedService.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/RecentlyViewedView.h"

using namespace Qt::StringLiterals;

RecentlyViewedViewMediator::RecentlyViewedViewMediator(RecentlyViewedView *view,
                                                       const Dependencies &dependencies)
    : m_view(view), m_deps(dependencies)
{
}

void RecentlyViewedViewMediator::onRegister()
{
    m_deps.tracker.trackPageView(CATEGORY);
    show();
    connect(m_view, &RecentlyViewedView::selectionChanged, this,
            &RecentlyViewedViewMediator::choose);
    connect(m_view, &RecentlyViewedView::clearRequested, this, &RecentlyViewedViewMediator::clear);
}

void RecentlyViewedViewMediator::show()
{
    const QList<RecentlyViewedService::Visit> visits = m_deps.recents.visits();
    if (visits.isEmpty()) {
        // A null list, not an empty one, tells the view that there are no visits.
        m_view->showVisits(nullptr, {});
        return;
    }
    // The two lists run in parallel: row 2 of the moments belongs to row 2 of the ads, so any
    // filtering or sorting must treat both alike.
    AnnonceRecords records;
    QList<QDateTime> moments;
    for (const RecentlyViewedService::Visit &visit : visits) {
        records.append(visit.annonce);
        moments.append(visit.viewedAt);
    }
    auto list = std::make_shared<AnnonceList>(records);
    AnnoncePictureSource::showThumbs(m_deps.pictures, *list,
                                     AnnonceUtils::PictureFolder::VusRecemment);
    m_view->showVisits(std::move(list), moments);
}

void RecentlyViewedViewMediator::choose(int index)
{
    // The row is looked up in the list on display rather than in the store, so it names the ad
    // that was tapped. It must be a valid row of that list.
    const AnnoncePtr annonce = m_view->shownList()->at(index);
    m_deps.tracker.trackEvent(CATEGORY, u"selection-annonce"_s, VeloraTracker::ANNONCE_ID,
                              annonce->id);
    ScreenData data;
    data.annonce = annonce;
    m_deps.navigator.gotoView(ViewNames::AnnonceDetailsView, data);
}

void RecentlyViewedViewMediator::clear()
{
    m_deps.tracker.trackEvent(CATEGORY, u"tout-effacer"_s);
    m_deps.recents.clear();
    show();
}
