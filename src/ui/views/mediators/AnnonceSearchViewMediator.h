#pragma once

#include "framework/Mediator.h"
#include "models/vo/SearchQuery.h"

#include <QMetaObject>
#include <QString>
#include <QTimer>

#include <functional>

#include <optional>

class AnnonceSearchModel;
class AnnonceSearchService;
class AnnonceSearchView;
class AnnoncesEvent;
class BackKey;
class NavigatorManager;
class SettingsStore;
class VeloraTracker;
struct AppSignals;

/// Runs the search form: applies the four lists of choices from the model or asks for the
/// missing ones, preselects the saved query by name, keeps the model box on the chosen
/// brand, holds the back key while a list of choices is open, and on a search stores the
/// query and opens its results.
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
        BackKey &backKey;
    };

    static inline const QString RESULTS_TITLE = QStringLiteral("Resultas de votre recherche");
    /// After a list closed, the back key press that closed it is handled before the screen
    /// may be left.
    static constexpr int CanPopDelayMs = 10;

    AnnonceSearchViewMediator(AnnonceSearchView *view, const Dependencies &dependencies);
    ~AnnonceSearchViewMediator() override;

    void onRegister() override;
    void onRemove() override;

    const QTimer &canPopTimer() const { return m_canPopTimer; }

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
    QTimer m_canPopTimer;
};
