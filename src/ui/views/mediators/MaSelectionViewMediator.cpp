#include "views/mediators/MaSelectionViewMediator.h"

#include "services/LocalPictures.h"
#include "services/MaSelectionService.h"
#include "services/VeloraTracker.h"
#include "views/MaSelectionView.h"
#include "views/NavigatorManager.h"
#include "views/ViewNames.h"

using namespace Qt::StringLiterals;

MaSelectionViewMediator::MaSelectionViewMediator(MaSelectionView *view,
                                                 const Dependencies &dependencies)
    : m_view(view), m_deps(dependencies)
{
}

void MaSelectionViewMediator::onRegister()
{
    m_deps.tracker.trackPageView(u"maSelection"_s);
    m_view->setPictures(&m_deps.pictures);
    m_view->refrech(m_deps.maSelection.getAllSelections());
    connect(m_view, &MaSelectionView::selectionChanged, this, &MaSelectionViewMediator::choose);
}

void MaSelectionViewMediator::choose(int index)
{
    const AnnoncePtr annonce = m_view->shownList()->at(index);
    m_deps.tracker.trackEvent(u"maSelection"_s, u"selection-annonce"_s, u"annonce_id"_s,
                              annonce->id);
    ScreenData data;
    data.annonce = annonce;
    m_deps.navigator.gotoView(ViewNames::AnnonceDetailsView, data);
}
