#pragma once

#include "core/navigation/ScreenData.h"

#include <QString>

#include <functional>
#include <vector>

class AnnonceSearchModel;
class AnnonceSearchService;
class AnnoncePagesModel;
class AnnoncesParMarqueModel;
class AnnoncesParMarqueService;
class AnnoncesService;
class NewAnnoncesModel;
class PagedFeed;
class TopOccasionModel;

/// One ads list that the list screen shows: the screens it serves, its feed and model, the
/// tracker's name, and how a screen opening on it starts and asks for pages.
struct AnnoncesRubrique
{
    /// What a screen opening on the list does first.
    enum class Opening
    {
        /// Asks for the first page.
        Ask,
        /// Shows what the model holds.
        Show,
        /// Waits for the first page already on its way.
        Wait
    };

    /// The screen data's item title that names the list (MainMenuItems).
    QString itemTitle;
    /// The list name: the tracker's category.
    QString listName;
    /// Opening the list reports its page view (the search form has reported its own).
    bool reportsPageView;
    PagedFeed &feed;
    AnnoncePagesModel &model;
    /// The screen data carries what the list needs (a brand, a query).
    std::function<bool(const ScreenData &)> accepts;
    /// For a screen with that data, shown again after the ad's details or not.
    std::function<Opening(const ScreenData &, bool shownAgainAfterDetails)> opening;
    /// Asks for a page for a screen with that data: the first one again, or the next one.
    std::function<void(const ScreenData &, bool firstPage)> ask;
    /// Asks for the first page again, in place of what the list holds (a pull at its top).
    std::function<void(const ScreenData &)> reload;
};

/// The four ads lists: the new ads, the top ads, a brand's ads and the search results.
class AnnoncesRubriques
{
public:
    AnnoncesRubriques(AnnoncesService &annonces, NewAnnoncesModel &newAnnonces,
                      TopOccasionModel &topOccasion, AnnoncesParMarqueService &parMarque,
                      AnnoncesParMarqueModel &parMarqueModel, AnnonceSearchService &search,
                      AnnonceSearchModel &searchModel);

    /// The list a screen with `data` shows; null when there is none.
    const AnnoncesRubrique *find(const ScreenData &data) const;

private:
    std::vector<AnnoncesRubrique> m_rubriques;
};
