#pragma once

#include "framework/Mediator.h"
#include "services/PagedFeed.h"

#include <QString>

#include <memory>

class AnnonceList;
class AnnonceSearchModel;
class AnnonceSearchService;
class AnnoncesParMarqueModel;
class AnnoncesParMarqueService;
class AnnoncesService;
class AnnoncesView;
class NavigatorManager;
class NewAnnoncesModel;
class Toaster;
class TopOccasionModel;
class VeloraTracker;
class AnnoncesEvent;

/// Runs an ads list screen: picks the feed and model of the screen's rubric, asks for the
/// first page or shows what the model already holds, pages on LOAD_NEXT, asks again on
/// RETRY and opens the ad that the user chooses: on a screen of its own, or beside the list
/// where the layout puts the details there.
///
/// It hears the answers of its own rubric's feed only, so a page of another feed never
/// changes this screen, and a page asked for by an earlier screen of the same rubric (the
/// user opened an ad meanwhile) reaches the screen that shows the rubric now.
class AnnoncesViewMediator final : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        NewAnnoncesModel &newAnnonces;
        TopOccasionModel &topOccasion;
        AnnoncesParMarqueModel &annoncesParMarque;
        AnnonceSearchModel &annonceSearch;
        AnnoncesService &annoncesService;
        AnnoncesParMarqueService &annoncesParMarqueService;
        AnnonceSearchService &annonceSearchService;
        NavigatorManager &navigator;
        VeloraTracker &tracker;
        Toaster &toaster;
    };

    static inline const QString SELECTION_ANNONCE = QStringLiteral("selection-annonce");
    static inline const QString ANNONCE_ID = QStringLiteral("annonce_id");

    AnnoncesViewMediator(AnnoncesView *view, const Dependencies &dependencies);
    ~AnnoncesViewMediator() override;

    void onRegister() override;

    /// The list name of the rubric, the tracker's category.
    QString currentList() const { return m_currentList; }
    /// The rubric's feed has a request on its way.
    bool isWaiting() const { return m_feed && m_feed->isBusy(); }

private:
    enum class Rubrique
    {
        None,
        NouvellesAnnonces,
        TopOcasions,
        AnnoncesParMarque,
        Search
    };

    void registerRubrique();
    /// Asks the rubric's feed for a page: the first one again, or the next one.
    void ask(bool firstPage);
    void showModel();
    std::shared_ptr<AnnonceList> entries() const;
    bool shownAgainAfterDetails() const;
    /// The feed's first page is on its way: the screen waits for it.
    bool firstPageComing() const;

    void onAnswer(PagedFeed::Answer answer);
    void onEvent(const AnnoncesEvent &event);
    void chooseRow(int index);

    AnnoncesView *m_view;
    Dependencies m_deps;
    Rubrique m_rubrique = Rubrique::None;
    PagedFeed *m_feed = nullptr;
    QString m_currentList;
};
