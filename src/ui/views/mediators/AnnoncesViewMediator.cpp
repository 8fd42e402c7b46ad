#include "views/mediators/AnnoncesViewMediator.h"

#include "controllers/MainMenuItems.h"
#include "controllers/signals/Signals.h"
#include "models/AnnonceSearchModel.h"
#include "models/AnnoncesParMarqueModel.h"
#include "models/NewAnnoncesModel.h"
#include "models/TopOccasionModel.h"
#include "services/AnnonceSearchService.h"
#include "services/AnnoncesParMarqueService.h"
#include "services/AnnoncesService.h"
#include "services/VeloraTracker.h"
#include "views/AnnoncesView.h"
#include "views/NavigatorManager.h"
#include "views/ViewNames.h"
#include "views/components/Toaster.h"

using namespace Qt::StringLiterals;

AnnoncesViewMediator::AnnoncesViewMediator(AnnoncesView *view, const Dependencies &dependencies)
    : m_view(view), m_deps(dependencies)
{
}

AnnoncesViewMediator::~AnnoncesViewMediator() = default;

void AnnoncesViewMediator::onRegister()
{
    connect(m_view, &AnnoncesView::rowSelected, this, &AnnoncesViewMediator::chooseRow);
    connect(m_view, &AnnoncesView::annoncesEvent, this, &AnnoncesViewMediator::onEvent);
    connect(m_view, &AnnoncesView::toastRequested, &m_deps.toaster, &Toaster::show);
    m_deps.appSignals.noAnnoncesFoundSignal.listen(this, [this] {
        if (m_waiting)
            takeAnswer(&AnnoncesView::onNoAnnoncesFound);
    });

    const QString itemTitle = m_view->screenData().itemTitle;
    if (AnnoncesView::currentAnnoncesRubrique != itemTitle) {
        AnnoncesView::currentAnnoncesRubrique = itemTitle;
        AnnoncesView::resetAnnonceIdToRemove();
    }
    if (itemTitle == MainMenuItems::NOUVELLES_ANNONCES)
        m_rubrique = Rubrique::NouvellesAnnonces;
    else if (itemTitle == MainMenuItems::TOP_OCASIONS)
        m_rubrique = Rubrique::TopOcasions;
    else if (itemTitle == MainMenuItems::ANNONCES_PAR_MARQUE && m_view->screenData().selectedMarque)
        m_rubrique = Rubrique::AnnoncesParMarque;
    else if (itemTitle == MainMenuItems::SEARCH && m_view->screenData().query)
        m_rubrique = Rubrique::Search;
    registerRubrique();
    remember();
}

void AnnoncesViewMediator::registerRubrique()
{
    AnnoncesService &annonces = m_deps.annoncesService;
    switch (m_rubrique) {
    case Rubrique::NouvellesAnnonces:
    case Rubrique::TopOcasions: {
        const bool nouvelles = m_rubrique == Rubrique::NouvellesAnnonces;
        m_currentList = nouvelles ? u"nouvelles_annonces"_s : u"top_occasions"_s;
        m_deps.tracker.trackPageView(m_currentList);
        listenToFeed(m_deps.appSignals.annoncesCompleteSignal,
                     m_deps.appSignals.annoncesErrorSignal);
        const bool busy =
            nouvelles ? annonces.isLoadingNewAnnonces() : annonces.isLoadingTopAnnonces();
        const bool filled =
            nouvelles ? m_deps.newAnnonces.notFirstAcces() : m_deps.topOccasion.notFirstAcces();
        if (busy)
            m_waiting = true; // the feed's answer is on its way: only wait for it
        else if (!filled)
            ask(true);
        else
            showModel();
        break;
    }
    case Rubrique::AnnoncesParMarque: {
        const MarquePtr &selected = m_view->screenData().selectedMarque;
        const MarquePtr &loaded = m_deps.annoncesParMarqueService.marque();
        if (loaded && loaded->id != selected->id)
            AnnoncesView::resetAnnonceIdToRemove();
        m_currentList = u"annonces_par_marque"_s;
        m_deps.tracker.trackPageView(m_currentList);
        listenToFeed(m_deps.appSignals.annoncesCompleteSignal,
                     m_deps.appSignals.annoncesErrorSignal);
        if (!shownAgainAfterDetails() && loaded != selected)
            ask(true);
        else
            showModel();
        break;
    }
    case Rubrique::Search:
        // The search form has already reported the page view "rechercher".
        m_currentList = u"rechercher"_s;
        listenToFeed(m_deps.appSignals.annonceSearchCompleteSignal,
                     m_deps.appSignals.annonceSearchErrorSignal);
        if (!shownAgainAfterDetails())
            ask(true);
        else
            showModel();
        break;
    case Rubrique::None:
        break;
    }
}

void AnnoncesViewMediator::listenToFeed(Signal &complete, Signal &error)
{
    complete.listen(this, [this] { onComplete(); });
    error.listen(this, [this] {
        if (m_waiting)
            takeAnswer(&AnnoncesView::showErrorMsg);
    });
}

void AnnoncesViewMediator::ask(bool firstPage)
{
    m_waiting = true;
    AnnoncesService &annonces = m_deps.annoncesService;
    switch (m_rubrique) {
    case Rubrique::NouvellesAnnonces:
        // The feed itself tells a first page from a later one by what its model holds.
        if (!annonces.isLoadingNewAnnonces())
            annonces.loadNewAnnonces();
        break;
    case Rubrique::TopOcasions:
        if (!annonces.isLoadingTopAnnonces())
            annonces.loadTopOccasion();
        break;
    case Rubrique::AnnoncesParMarque:
        m_deps.annoncesParMarqueService.load(m_view->screenData().selectedMarque);
        break;
    case Rubrique::Search:
        if (firstPage)
            m_deps.annonceSearchService.submitSearch(*m_view->screenData().query);
        else
            m_deps.annonceSearchService.loadMore();
        break;
    case Rubrique::None:
        m_waiting = false;
        break;
    }
}

void AnnoncesViewMediator::showModel()
{
    m_view->refrech(entries());
}

std::shared_ptr<AnnonceList> AnnoncesViewMediator::entries() const
{
    switch (m_rubrique) {
    case Rubrique::NouvellesAnnonces:
        return m_deps.newAnnonces.entries();
    case Rubrique::TopOcasions:
        return m_deps.topOccasion.entries();
    case Rubrique::AnnoncesParMarque:
        return m_deps.annoncesParMarque.entries();
    case Rubrique::Search:
        return m_deps.annonceSearch.entries();
    case Rubrique::None:
        break;
    }
    return {};
}

bool AnnoncesViewMediator::shownAgainAfterDetails() const
{
    // Cleared by every gotoView and goHome: it names only the screen whose closing by the
    // back navigation revealed this one.
    return m_deps.navigator.lastActiveViewName == ViewNames::AnnonceDetailsView;
}

void AnnoncesViewMediator::onComplete()
{
    if (!modelChanged())
        return;
    answered();
    m_listeningForLoadNext = true;
    showModel();
    remember();
}

void AnnoncesViewMediator::takeAnswer(void (AnnoncesView::*show)())
{
    answered();
    (m_view->*show)();
    remember();
}

void AnnoncesViewMediator::onEvent(const AnnoncesEvent &event)
{
    if (event.type == AnnoncesEvent::LOAD_NEXT && m_listeningForLoadNext) {
        loadNext();
    } else if (event.type == AnnoncesEvent::RETRY) {
        ask(true);
        remember();
    }
}

void AnnoncesViewMediator::loadNext()
{
    if (const std::shared_ptr<AnnonceList> list = m_view->shownList();
        list && !list->isEmpty() && !list->last()->isLoadingRow()) {
        list->append(Annonce::loadingRow());
    }
    Signal::stopListening(m_noMoreListener);
    m_noMoreListener = m_deps.appSignals.noMoreAnnoncesFoundSignal.listenOnce(
        this, [this] { takeAnswer(&AnnoncesView::onNoMoreAnnoncesFound); });
    ask(false);
    // The completion listens again.
    m_listeningForLoadNext = false;
    remember();
}

void AnnoncesViewMediator::chooseRow(int index)
{
    const std::shared_ptr<AnnonceList> list = m_view->shownList();
    if (!list || index < 0 || index >= list->size())
        return;
    const AnnoncePtr annonce = list->at(index);
    if (!annonce || annonce->isLoadingRow())
        return;
    m_deps.tracker.trackEvent(m_currentList, SELECTION_ANNONCE, ANNONCE_ID, annonce->id);
    ScreenData data;
    data.annonce = annonce;
    m_deps.navigator.gotoView(ViewNames::AnnonceDetailsView, data);
}

void AnnoncesViewMediator::remember()
{
    m_seenList = entries();
    m_seenLength = m_seenList ? m_seenList->size() : 0;
}

bool AnnoncesViewMediator::modelChanged() const
{
    const std::shared_ptr<AnnonceList> list = entries();
    return list != m_seenList || (list && list->size() != m_seenLength);
}

void AnnoncesViewMediator::answered()
{
    m_waiting = false;
    Signal::stopListening(m_noMoreListener);
}
