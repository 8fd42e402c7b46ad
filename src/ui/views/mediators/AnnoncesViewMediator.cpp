#include "views/mediators/AnnoncesViewMediator.h"

#include "controllers/MainMenuItems.h"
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
    // With this mediator as the context, so that a screen shown again asks for each toast once.
    connect(m_view, &AnnoncesView::toastRequested, this,
            [this](const QString &text) { m_deps.toaster.show(text); });
    // Back from the chosen ad, no row is shown chosen.
    m_view->clearSelection();

    const ScreenData &data = m_view->screenData();
    if (data.itemTitle == MainMenuItems::NOUVELLES_ANNONCES) {
        m_rubrique = Rubrique::NouvellesAnnonces;
        m_feed = &m_deps.annoncesService.nouvellesFeed();
    } else if (data.itemTitle == MainMenuItems::TOP_OCASIONS) {
        m_rubrique = Rubrique::TopOcasions;
        m_feed = &m_deps.annoncesService.topFeed();
    } else if (data.itemTitle == MainMenuItems::ANNONCES_PAR_MARQUE && data.selectedMarque) {
        m_rubrique = Rubrique::AnnoncesParMarque;
        m_feed = &m_deps.annoncesParMarqueService.feed();
    } else if (data.itemTitle == MainMenuItems::SEARCH && data.query) {
        m_rubrique = Rubrique::Search;
        m_feed = &m_deps.annonceSearchService.feed();
    }
    if (m_feed)
        connect(m_feed, &PagedFeed::answered, this, &AnnoncesViewMediator::onAnswer);
    registerRubrique();
}

void AnnoncesViewMediator::registerRubrique()
{
    switch (m_rubrique) {
    case Rubrique::NouvellesAnnonces:
    case Rubrique::TopOcasions: {
        const bool nouvelles = m_rubrique == Rubrique::NouvellesAnnonces;
        m_currentList = nouvelles ? u"nouvelles_annonces"_s : u"top_occasions"_s;
        m_deps.tracker.trackPageView(m_currentList);
        const bool filled =
            nouvelles ? m_deps.newAnnonces.notFirstAcces() : m_deps.topOccasion.notFirstAcces();
        if (firstPageComing())
            break; // only wait for it
        if (!filled)
            ask(true);
        else
            showModel();
        break;
    }
    case Rubrique::AnnoncesParMarque: {
        m_currentList = u"annonces_par_marque"_s;
        m_deps.tracker.trackPageView(m_currentList);
        if (!shownAgainAfterDetails() &&
            m_deps.annoncesParMarqueService.marque() != m_view->screenData().selectedMarque)
            ask(true);
        else if (!firstPageComing()) // this brand's first page: only wait for it
            showModel();
        break;
    }
    case Rubrique::Search:
        // The search form has already reported the page view "rechercher".
        m_currentList = u"rechercher"_s;
        if (!shownAgainAfterDetails())
            ask(true);
        else
            showModel();
        break;
    case Rubrique::None:
        break;
    }
}

void AnnoncesViewMediator::ask(bool firstPage)
{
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
        break;
    }
}

void AnnoncesViewMediator::showModel()
{
    m_view->refrech(entries(), m_feed->hasMore());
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

bool AnnoncesViewMediator::firstPageComing() const
{
    return m_feed->isBusy() && !m_feed->isLoadingMore();
}

bool AnnoncesViewMediator::shownAgainAfterDetails() const
{
    // Cleared by every gotoView and goHome: it names only the screen whose closing by the
    // back navigation revealed this one.
    return m_deps.navigator.lastActiveViewName == ViewNames::AnnonceDetailsView;
}

void AnnoncesViewMediator::onAnswer(PagedFeed::Answer answer)
{
    switch (answer) {
    case PagedFeed::Answer::Page:
        showModel();
        break;
    case PagedFeed::Answer::NoAnnonces:
        m_view->onNoAnnoncesFound();
        break;
    case PagedFeed::Answer::NoMoreAnnonces:
        m_view->onNoMoreAnnoncesFound();
        break;
    case PagedFeed::Answer::Failed:
        m_view->showErrorMsg();
        break;
    case PagedFeed::Answer::NotAList:
        // Over a list nothing changed; a later page's loading row has gone, so the end may
        // ask again. With no list yet there is nothing to show: the screen offers its retry.
        if (m_view->isListShown())
            showModel();
        else
            m_view->showErrorMsg();
        break;
    }
}

void AnnoncesViewMediator::onEvent(const AnnoncesEvent &event)
{
    if (event.type == AnnoncesEvent::LOAD_NEXT)
        ask(false);
    else if (event.type == AnnoncesEvent::RETRY)
        ask(true);
}

void AnnoncesViewMediator::chooseRow(int index)
{
    const std::shared_ptr<AnnonceList> list = m_view->shownList();
    if (!list || index < 0 || index >= list->size())
        return;
    const AnnoncePtr annonce = list->at(index);
    m_deps.tracker.trackEvent(m_currentList, SELECTION_ANNONCE, ANNONCE_ID, annonce->id);
    ScreenData data;
    data.annonce = annonce;
    m_deps.navigator.gotoView(ViewNames::AnnonceDetailsView, data);
}
