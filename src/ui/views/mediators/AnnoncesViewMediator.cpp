#include "ui/views/mediators/AnnoncesViewMediator.h"

#include "core/models/AnnoncePagesModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/AnnoncesRubriques.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/AnnoncesView.h"
#include "ui/views/components/Toaster.h"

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

    m_rubrique = m_deps.rubriques.find(m_view->screenData());
    if (!m_rubrique)
        return;
    connect(&m_rubrique->feed, &PagedFeed::answered, this, &AnnoncesViewMediator::onAnswer);
    open();
}

QString AnnoncesViewMediator::currentList() const
{
    return m_rubrique ? m_rubrique->listName : QString();
}

bool AnnoncesViewMediator::isWaiting() const
{
    return m_rubrique && m_rubrique->feed.isBusy();
}

void AnnoncesViewMediator::open()
{
    if (m_rubrique->reportsPageView)
        m_deps.tracker.trackPageView(m_rubrique->listName);
    switch (m_rubrique->opening(m_view->screenData(), shownAgainAfterDetails())) {
    case AnnoncesRubrique::Opening::Ask:
        ask(true);
        break;
    case AnnoncesRubrique::Opening::Show:
        showModel();
        break;
    case AnnoncesRubrique::Opening::Wait:
        break;
    }
}

void AnnoncesViewMediator::ask(bool firstPage)
{
    if (!m_rubrique)
        return;
    m_rubrique->ask(m_view->screenData(), firstPage);
}

void AnnoncesViewMediator::showModel()
{
    m_view->refrech(m_rubrique->model.entries(), m_rubrique->feed.hasMore());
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
    else if (event.type == AnnoncesEvent::REFRESH && m_rubrique)
        refresh();
}

void AnnoncesViewMediator::refresh()
{
    m_deps.tracker.trackEvent(currentList(), u"actualiser"_s);
    m_rubrique->reload(m_view->screenData());
}

void AnnoncesViewMediator::chooseRow(int index)
{
    const std::shared_ptr<AnnonceList> list = m_view->shownList();
    if (!list || index < 0 || index >= list->size())
        return;
    const AnnoncePtr annonce = list->at(index);
    m_deps.tracker.trackEvent(currentList(), SELECTION_ANNONCE, VeloraTracker::ANNONCE_ID,
                              annonce->id);
    ScreenData data;
    data.annonce = annonce;
    if (m_view->isBesideDetails())
        m_view->showDetails(data);
    else
        m_deps.navigator.gotoView(ViewNames::AnnonceDetailsView, data);
}
