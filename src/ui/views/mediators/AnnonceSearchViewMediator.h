#pragma once

#include "core/framework/Mediator.h"
#include "wire/models/vo/SearchQuery.h"

#include <QMetaObject>
#include <QString>

#include <functional>

#include <optional>

class AnnonceSearchModel;
class AnnonceSearchService;
class AnnonceSearchView;
class AnnoncesEvent;
class NavigatorManager;
class SettingsStore;
class VeloraTracker;
struct AppSignals;

/// Runs the search form: applies the four lists of choices from the model or asks for the
/// missing ones, preselects the saved query by name, keeps the model box on the chosen
/// brand, opens the lists of choices as overlays, and on a search stores the query and
/// opens its results.
class AnnonceSearchViewMediator final : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppSignals &appSignals;
        AnnonceSearchModel &model;
        AnnonceSearchService &service;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
        SettingsStore &settings;
    };

    static inline const QString RESULTS_TITLE = QStringLiteral("Resultas de votre recherche");

    AnnonceSearchViewMediator(AnnonceSearchView *view, const Dependencies &dependencies);
    ~AnnonceSearchViewMediator() override;

    void onRegister() override;

private:
    enum class List
    {
        Marques,
        Energies,
        Categories,
        Villes
    };

    /// Applies what the model holds and asks for the rest, each listener first.
    void requestLists();
    void applyMarques();
    void applyEnergies();
    void applyCategories();
    void applyVilles();
    void readyWhenComplete();
    void listenToBoxes();
    void marquePicked(int index);
    void onEvent(const AnnoncesEvent &event);
    void search();

    AnnonceSearchView *m_view;
    Dependencies m_deps;
    /// The saved query read at registration, if any.
    std::optional<SearchQuery> m_loadedSearchQueryObject;
    QMetaObject::Connection m_errorListener;
    QMetaObject::Connection m_listListeners[4];
};
