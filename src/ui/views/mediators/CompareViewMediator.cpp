/*
 * Reports the page view, then gives the comparison screen a new list built from its own ads, with
 * their thumbnails requested.
 */
#include "ui/views/mediators/CompareViewMediator.h"

#include "core/services/AnnoncePictureSource.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/CompareView.h"

using namespace Qt::StringLiterals;

CompareViewMediator::CompareViewMediator(CompareView *view, LocalPictures &pictures,
                                         VeloraTracker &tracker)
    : m_view(view), m_pictures(pictures), m_tracker(tracker)
{
}

void CompareViewMediator::onRegister()
{
    m_tracker.trackPageView(u"comparaison"_s);
    auto list = std::make_shared<AnnonceList>(m_view->annonces());
    // Must come before the move below, which hands the list over and leaves `list` unusable.
    AnnoncePictureSource::showThumbs(m_pictures, *list, AnnonceUtils::PictureFolder::MaSelection);
    m_view->show(std::move(list));
}
