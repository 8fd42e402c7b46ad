/*
 * Fills a search form whose four choice lists arrive independently, then turns the form into a
 * SearchQuery for the results screen. Registration restores the saved query, arms a one-shot error
 * listener and requests the lists. Each apply method reads its list from the model, finds the
 * saved choice by name and hands both to the view; readyWhenComplete reports the form ready once
 * the model holds all four. A RETRY repeats the request step with fresh listeners. search() stores
 * the query in the settings from which the next registration restores it.
 */
#include "ui/views/mediators/AnnonceSearchViewMediator.h"

#include "core/controllers/MainMenuItems.h"
#include "core/controllers/signals/Signals.h"
#include "core/models/AnnonceSearchModel.h"
#include "core/models/SavedSearchQuery.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/AnnonceSearchService.h"
#include "core/services/VeloraTracker.h"
#include "ui/PrixSlider.h"
#include "ui/views/AnnonceSearchView.h"
#include "ui/views/components/MobileComboBox.h"

using namespace Qt::StringLiterals;

namespace {

// Chosen over the template below for a MarquePtr, so a null entry counts as an empty name instead
// of being dereferenced.
QString nameOf(const MarquePtr &marque)
{
    return marque ? marque->name : QString();
}

template<typename Record> QString nameOf(const Record &record)
{
    return record.name;
}

/// The first record of `list` named like the saved choice, -1 when there is none.
template<typename List, typename Saved>
int indexByName(const List &list, const std::optional<Saved> &saved)
{
    if (!saved)
        return -1;
    // The first exact match wins: with Diesel, Essence, Essence in the list and Essence saved, the
    // result is 1.
    for (int i = 0; i < list.size(); ++i) {
        if (nameOf(list.at(i)) == saved->name)
            return i;
    }
    return -1;
}

} // namespace

AnnonceSearchViewMediator::AnnonceSearchViewMediator(AnnonceSearchView *view,
                                                     const Dependencies &dependencies)
    : m_view(view), m_deps(dependencies)
{
}

AnnonceSearchViewMediator::~AnnonceSearchViewMediator() = default;

void AnnonceSearchViewMediator::onRegister()
{
    m_deps.tracker.trackPageView(u"rechercher"_s);
    connect(m_view, &AnnonceSearchView::annoncesEvent, this, &AnnonceSearchViewMediator::onEvent);

    // Restored before requestLists, because a list that the model already holds is applied during
    // that call and needs the saved names.
    m_loadedSearchQueryObject = SavedSearchQuery::restore(m_deps.settings);
    if (m_loadedSearchQueryObject) {
        m_view->setPhoto(m_loadedSearchQueryObject->avecPhoto);
        if (PrixSlider *slider = m_view->budgetSlider();
            slider && m_loadedSearchQueryObject->budget)
            slider->setRange(m_loadedSearchQueryObject->budget->min,
                             m_loadedSearchQueryObject->budget->max);
    }

    AppSignals &appSignals = m_deps.appSignals;
    // Armed before the requests: when the model holds all four lists, readyWhenComplete runs
    // inside requestLists and has to find this listener to remove it.
    m_errorListener =
        appSignals.annonceSearchErrorSignal.listenOnce(this, [this] { m_view->showErrorMsg(); });
    requestLists();

    connect(m_view, &AnnonceSearchView::searchSubmitted, this, &AnnonceSearchViewMediator::search);
    listenToBoxes();
}

void AnnonceSearchViewMediator::requestLists()
{
    AppSignals &appSignals = m_deps.appSignals;
    const AnnonceSearchModel &model = m_deps.model;
    AnnonceSearchService &service = m_deps.service;
    // `apply` runs at once when the model has the list, otherwise on the list's completion signal.
    // On a retry with only the cities missing, three lists are applied again and only loadVille is
    // called.
    const auto request = [this](List list, bool held, Signal &complete,
                                void (AnnonceSearchViewMediator::*apply)(),
                                const std::function<void()> &load) {
        QMetaObject::Connection &listener = m_listListeners[int(list)];
        // On a retry the listener of an unanswered request may still be connected; beside the new
        // one it would apply the list twice.
        Signal::stopListening(listener);
        if (held) {
            (this->*apply)();
            return;
        }
        // Fuel types and categories are announced before their load returns.
        listener = complete.listenOnce(this, [this, apply] { (this->*apply)(); });
        load();
    };
    request(List::Marques, model.marqueResult().has_value(),
            appSignals.annonceSearchMarqueCompleteSignal, &AnnonceSearchViewMediator::applyMarques,
            [&service] { service.loadMarques(); });
    request(List::Energies, model.energieResult().has_value(),
            appSignals.annonceSearchEnergieCompleteSignal,
            &AnnonceSearchViewMediator::applyEnergies, [&service] { service.loadEnergie(); });
    request(List::Categories, model.categoryResult().has_value(),
            appSignals.annonceSearchCategoryCompleteSignal,
            &AnnonceSearchViewMediator::applyCategories, [&service] { service.loadCategory(); });
    request(List::Villes, model.villeResult().has_value(),
            appSignals.annonceSearchVilleCompleteSignal, &AnnonceSearchViewMediator::applyVilles,
            [&service] { service.loadVille(); });
}

void AnnonceSearchViewMediator::applyMarques()
{
    const MarqueRecords marques = m_deps.model.marqueResult().value_or(MarqueRecords{});
    const std::optional<SearchQuery> &saved = m_loadedSearchQueryObject;
    const int selected = indexByName(marques, saved ? saved->marque : std::nullopt);
    m_view->refreshMarques(marques, selected);
    // An index of 0 or more means that a saved query with a brand exists, so `saved` can be
    // dereferenced here. Without a match the model box gets no list.
    if (selected >= 0) {
        const QList<Modele> &models = marques.at(selected)->models;
        m_view->refreshModeles(models, indexByName(models, saved->modele));
    }
    readyWhenComplete();
}

void AnnonceSearchViewMediator::applyEnergies()
{
    const QList<Energie> energies = m_deps.model.energieResult().value_or(QList<Energie>{});
    const std::optional<SearchQuery> &saved = m_loadedSearchQueryObject;
    m_view->refreshEnergies(energies, indexByName(energies, saved ? saved->energie : std::nullopt));
    readyWhenComplete();
}

void AnnonceSearchViewMediator::applyCategories()
{
    const QList<Category> categories = m_deps.model.categoryResult().value_or(QList<Category>{});
    const std::optional<SearchQuery> &saved = m_loadedSearchQueryObject;
    m_view->refreshCategories(categories,
                              indexByName(categories, saved ? saved->category : std::nullopt));
    readyWhenComplete();
}

void AnnonceSearchViewMediator::applyVilles()
{
    const std::optional<QList<Ville>> &villes = m_deps.model.villeResult();
    if (!villes) {
        // An answer that is no list of cities: the form could never be shown, so it offers
        // its retry, which asks for the cities again.
        m_view->showErrorMsg();
        return;
    }
    // Read from the settings again, so a query stored by search() since registration decides the
    // city; the other three lists use the copy taken at registration.
    const std::optional<SearchQuery> saved = SavedSearchQuery::restore(m_deps.settings);
    m_view->refreshVilles(*villes, indexByName(*villes, saved ? saved->ville : std::nullopt));
    readyWhenComplete();
}

// Called after each applied list, whatever the order of arrival, and returns while one is still
// missing. When all four were held from the start, each apply call passes the check, so onReady
// runs four times.
void AnnonceSearchViewMediator::readyWhenComplete()
{
    const AnnonceSearchModel &model = m_deps.model;
    if (!model.marqueResult() || !model.energieResult() || !model.categoryResult() ||
        !model.villeResult())
        return;
    Signal::stopListening(m_errorListener);
    m_view->onReady();
}

void AnnonceSearchViewMediator::listenToBoxes()
{
    // While a list is open a back request closes it, not the screen.
    for (MobileComboBox *box : m_view->boxes())
        box->openListsOn(m_deps.navigator, this);
    if (MobileComboBox *marqueCB = m_view->marqueCB())
        connect(marqueCB, &MobileComboBox::itemPicked, this,
                &AnnonceSearchViewMediator::marquePicked);
}

// The picked index is ignored: the brand is read back from the view. Its models go in with none
// selected (-1), even when the same brand is picked again.
void AnnonceSearchViewMediator::marquePicked(int)
{
    if (const MarquePtr marque = m_view->selectedMarque())
        m_view->refreshModeles(marque->models, -1);
    else
        m_view->clearModeles();
}

void AnnonceSearchViewMediator::onEvent(const AnnoncesEvent &event)
{
    if (event.type != AnnoncesEvent::RETRY)
        return;
    // applyVilles can show the error without the error signal, which leaves the earlier listener
    // connected; a second one beside it would show the next error twice.
    Signal::stopListening(m_errorListener);
    m_errorListener = m_deps.appSignals.annonceSearchErrorSignal.listenOnce(
        this, [this] { m_view->showErrorMsg(); });
    requestLists();
}

void AnnonceSearchViewMediator::search()
{
    SearchQuery query;
    if (const MarquePtr marque = m_view->selectedMarque())
        query.marque = *marque;
    query.modele = m_view->selectedModele();
    query.energie = m_view->selectedEnergie();
    query.category = m_view->selectedCategory();
    query.ville = m_view->selectedVille();
    // Without a slider the budget stays unset, and a later registration then leaves the range
    // alone.
    if (const PrixSlider *slider = m_view->budgetSlider()) {
        Budget budget;
        budget.max = slider->max();
        budget.min = slider->min();
        query.budget = budget;
    }
    query.avecPhoto = m_view->photo();

    // Copied, changed and handed back, so the other fields of the form's own screen data are kept.
    ScreenData data = m_view->screenData();
    data.query = query;
    m_view->setScreenData(data);
    SavedSearchQuery::save(query, m_deps.settings);

    ScreenData results = ScreenData::list(RESULTS_TITLE, MainMenuItems::SEARCH);
    results.query = query;
    m_deps.navigator.gotoView(ViewNames::AnnoncesView, results);
}
