#pragma once

#include "models/vo/SearchQuery.h"
#include "services/GatewayCalls.h"
#include "amf/AmfValue.h"

#include <optional>

class AnnonceSearchModel;
class AnnonceUtils;
struct AppSignals;

/// The search form's lists of choices, the search itself and its later pages.
class AnnonceSearchService
{
public:
    AnnonceSearchService(GatewayCalls calls, AnnonceSearchModel &model, const AnnonceUtils &utils,
                         AppSignals &appSignals);

    void loadMarques();
    void loadEnergie();
    void loadCategory();
    void loadVille();
    void submitSearch(const SearchQuery &query);
    /// The page after the last shown result of the remembered query.
    void loadMore();

    const std::optional<SearchQuery> &searchQuery() const { return m_searchQuery; }
    bool loadingMore() const { return m_loadingMore; }

    /// The criteria map of the gateway's search, its keys in the gateway's order.
    static AmfValue criteria(const SearchQuery &query);
    static QList<Energie> energies();
    static QList<Category> categories();

private:
    void submit(std::optional<int> cursor);

    GatewayCalls m_calls;
    AnnonceSearchModel &m_model;
    const AnnonceUtils &m_utils;
    AppSignals &m_signals;
    std::optional<SearchQuery> m_searchQuery;
    bool m_loadingMore = false;
};
