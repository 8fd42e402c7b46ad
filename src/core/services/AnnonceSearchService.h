#pragma once

#include "core/services/Gateway.h"
#include "core/services/PagedFeed.h"
#include "wire/amf/AmfValue.h"
#include "wire/models/vo/SearchQuery.h"

#include <optional>

class AnnonceSearchModel;
class AnnonceUtils;
struct AppSignals;

/// The search form's lists of choices, the search itself and its later pages.
class AnnonceSearchService
{
public:
    AnnonceSearchService(Gateway &gateway, AnnonceSearchModel &model, const AnnonceUtils &utils,
                         AppSignals &appSignals);

    void loadMarques();
    void loadEnergie();
    void loadCategory();
    void loadVille();
    void submitSearch(const SearchQuery &query);
    /// The page after the last shown result of the remembered query.
    void loadMore();

    const std::optional<SearchQuery> &searchQuery() const { return m_searchQuery; }
    bool loadingMore() const { return m_feed.isLoadingMore(); }

    /// The pages of the results.
    PagedFeed &feed() { return m_feed; }

    /// The criteria map of the gateway's search, its keys in the gateway's order.
    static AmfValue criteria(const SearchQuery &query);
    static QList<Energie> energies();
    static QList<Category> categories();

private:
    Gateway &m_gateway;
    AnnonceSearchModel &m_model;
    AppSignals &m_signals;
    PagedFeed m_feed;
    std::optional<SearchQuery> m_searchQuery;
};
