/*
 * Describes each ads list as a record of callbacks, so that a screen can open, page and reload a
 * list without knowing which one it is. The constructor builds the records, and find() picks one
 * by the screen's title and data. The two lists that need nothing from the screen share
 * growingList, while the brand and search lists read their brand or query from the screen data.
 * The callbacks hold references to the services, feeds and models, which therefore have to outlive
 * this object.
 */
#include "core/services/AnnoncesRubriques.h"

#include "core/controllers/MainMenuItems.h"
#include "core/models/AnnonceSearchModel.h"
#include "core/models/AnnoncesParMarqueModel.h"
#include "core/models/NewAnnoncesModel.h"
#include "core/models/TopOccasionModel.h"
#include "core/services/AnnonceSearchService.h"
#include "core/services/AnnoncesParMarqueService.h"
#include "core/services/AnnoncesService.h"

using namespace Qt::StringLiterals;

namespace {

using Opening = AnnoncesRubrique::Opening;

/// The lists that only grow: a first page on its way is waited for, a model filled once is
/// shown as it is, and the feed itself tells a first page from a later one.
AnnoncesRubrique growingList(const QString &itemTitle, const QString &listName, PagedFeed &feed,
                             AnnoncePagesModel &model, std::function<void()> load)
{
    // The values are matched to the members of AnnoncesRubrique by position, so a member added or
    // moved there has to be added or moved here and in the constructor.
    return {itemTitle,
            listName,
            true,
            feed,
            model,
            [](const ScreenData &) { return true; },
            [&feed, &model](const ScreenData &, bool) {
                // Busy but not loading more means that a first page is on its way. A later page on
                // its way does not hold the screen back, as the model can be shown meanwhile.
                if (feed.isBusy() && !feed.isLoadingMore())
                    return Opening::Wait;
                return model.notFirstAcces() ? Opening::Show : Opening::Ask;
            },
            [&feed, load = std::move(load)](const ScreenData &, bool) {
                // A page on its way is never asked for again.
                if (!feed.isBusy())
                    load();
            },
            [&feed](const ScreenData &) { feed.loadFirstPage(); }};
}

} // namespace

AnnoncesRubriques::AnnoncesRubriques(AnnoncesService &annonces, NewAnnoncesModel &newAnnonces,
                                     TopOccasionModel &topOccasion,
                                     AnnoncesParMarqueService &parMarque,
                                     AnnoncesParMarqueModel &parMarqueModel,
                                     AnnonceSearchService &search, AnnonceSearchModel &searchModel)
{
    m_rubriques.push_back(growingList(MainMenuItems::NOUVELLES_ANNONCES, u"nouvelles_annonces"_s,
                                      annonces.nouvellesFeed(), newAnnonces,
                                      [&annonces] { annonces.loadNewAnnonces(); }));
    m_rubriques.push_back(growingList(MainMenuItems::TOP_OCASIONS, u"top_occasions"_s,
                                      annonces.topFeed(), topOccasion,
                                      [&annonces] { annonces.loadTopOccasion(); }));
    PagedFeed &parMarqueFeed = parMarque.feed();
    m_rubriques.push_back(
        {MainMenuItems::ANNONCES_PAR_MARQUE, u"annonces_par_marque"_s, true, parMarqueFeed,
         parMarqueModel, [](const ScreenData &data) { return bool(data.selectedMarque); },
         [&parMarque, &parMarqueFeed](const ScreenData &data, bool shownAgain) {
             // After a first page that failed or was empty, the service holds no brand, which
             // differs from any brand accepted here, so a fresh opening asks again. A screen shown
             // again after the details skips this test and keeps what is there.
             if (!shownAgain && parMarque.marque() != data.selectedMarque)
                 return Opening::Ask;
             // This brand's first page: only wait for it.
             return parMarqueFeed.isBusy() && !parMarqueFeed.isLoadingMore() ? Opening::Wait
                                                                             : Opening::Show;
         },
         [&parMarque](const ScreenData &data, bool) { parMarque.load(data.selectedMarque); },
         [&parMarque](const ScreenData &data) { parMarque.reload(data.selectedMarque); }});
    m_rubriques.push_back(
        {MainMenuItems::SEARCH, u"rechercher"_s, false, search.feed(), searchModel,
         [](const ScreenData &data) { return data.query.has_value(); },
         [](const ScreenData &, bool shownAgain) {
             // A fresh opening asks even when the model still holds results, since those may
             // belong to an earlier query.
             return shownAgain ? Opening::Show : Opening::Ask;
         },
         [&search](const ScreenData &data, bool firstPage) {
             // Reading the query without a test relies on accepts having been true for this data.
             // Later pages follow the query the service remembers, not the one in the data.
             if (firstPage)
                 search.submitSearch(*data.query);
             else
                 search.loadMore();
         },
         [&search](const ScreenData &data) { search.submitSearch(*data.query); }});
}

const AnnoncesRubrique *AnnoncesRubriques::find(const ScreenData &data) const
{
    for (const AnnoncesRubrique &rubrique : m_rubriques) {
        // The title alone is not enough: search data without a query, or brand data without a
        // brand, finds nothing. The address returned stays valid as long as this object, because
        // the vector is filled only in the constructor.
        if (rubrique.itemTitle == data.itemTitle && rubrique.accepts(data))
            return &rubrique;
    }
    return nullptr;
}
