/*
 * Supplies the choices of the search form and runs the search. Fuels and categories are fixed
 * lists put into the model at once, while brands and towns are asked of the gateway and reach the
 * model in a callback. A submitted query is turned into a criteria map and handed to the paged
 * feed, which then serves the later pages too. Failures of the brand and town calls go to the same
 * signal that the feed is given for its own errors.
 */
#include "core/services/AnnonceSearchService.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/AnnonceSearchModel.h"
#include "wire/remoting/VoMapping.h"

using namespace Qt::StringLiterals;

AnnonceSearchService::AnnonceSearchService(Gateway &gateway, AnnonceSearchModel &model,
                                           const AnnonceUtils &utils, AppSignals &appSignals)
    : m_gateway(gateway), m_model(model), m_signals(appSignals),
      m_feed(gateway, model, utils, appSignals,
             {u"Search"_s, u"submitSearch"_s, appSignals.annonceSearchErrorSignal})
{
}

QList<Energie> AnnonceSearchService::energies()
{
    // The numbers are sent to the gateway as they are: choosing Diesel makes criteria() send
    // energie = 2. Changing a code here changes what is searched, not just what is shown.
    return {{u"Essence"_s, 1},
            {u"Diesel"_s, 2},
            {u"GPL"_s, 3},
            {u"Electricité"_s, 4},
            {u"Hybrid"_s, 5}};
}

QList<Category> AnnonceSearchService::categories()
{
    return {{u"Berline"_s, 1},        {u"Citadine"_s, 2}, {u"Familiale"_s, 3},
            {u"Monospace"_s, 4},      {u"4x4"_s, 5},      {u"Coupé et Cabriolet"_s, 6},
            {u"Véhicule Ancien"_s, 7}};
}

void AnnonceSearchService::loadMarques()
{
    m_gateway.call(
        u"Search"_s, u"getAllMarques"_s, {},
        [this](const AmfValue &result) {
            // An answer that is no list of brands is told like a failure: the search form
            // would otherwise wait for its brands with no retry to offer.
            if (std::optional<MarqueRecords> marques = VoMapping::marques(result))
                m_model.setMarqueResult(std::move(*marques));
            else
                m_signals.annonceSearchErrorSignal.dispatch();
        },
        [this] { m_signals.annonceSearchErrorSignal.dispatch(); });
}

void AnnonceSearchService::loadEnergie()
{
    m_model.setEnergieResult(energies());
}

void AnnonceSearchService::loadCategory()
{
    m_model.setCategoryResult(categories());
}

void AnnonceSearchService::loadVille()
{
    // A failed city list is reported like a failed brand list, so that the search form
    // offers its retry instead of waiting for ever.
    m_gateway.call(
        u"Search"_s, u"getVilles"_s, {},
        [this](const AmfValue &result) { m_model.setVilleResult(VoMapping::villes(result)); },
        [this] { m_signals.annonceSearchErrorSignal.dispatch(); });
}

AmfValue AnnonceSearchService::criteria(const SearchQuery &query)
{
    // A criterion that is not set is left out rather than sent as null or zero. A query for Diesel
    // with a budget of 1000 to 5000 gives energie = 2, budgetMin = 1000, budgetMax = 5000 and
    // nothing else. The order of the appends is the order of the keys.
    QList<AmfMember> map;
    if (query.marque)
        map.append({u"marque"_s, AmfValue::integer(query.marque->id)});
    if (query.modele)
        map.append({u"modele"_s, AmfValue::string(query.modele->id)});
    if (query.energie)
        map.append({u"energie"_s, AmfValue::integer(query.energie->code)});
    if (query.category)
        map.append({u"categorie"_s, AmfValue::integer(query.category->code)});
    if (query.ville)
        map.append({u"ville"_s, AmfValue::string(query.ville->id)});
    // Sent only when true: without it the key is missing, never false.
    if (query.avecPhoto)
        map.append({u"avecPhoto"_s, AmfValue::boolean(true)});
    if (query.budget) {
        map.append({u"budgetMin"_s, AmfValue::fromNumber(query.budget->min)});
        map.append({u"budgetMax"_s, AmfValue::fromNumber(query.budget->max)});
    }
    return AmfValue::anonymousObject(map);
}

void AnnonceSearchService::submitSearch(const SearchQuery &query)
{
    // Remembered whether or not the first page arrives, since loadMore() tests only that a query
    // was submitted.
    m_searchQuery = query;
    m_feed.loadFirstPage({criteria(query)});
}

void AnnonceSearchService::loadMore()
{
    if (m_searchQuery)
        m_feed.loadNextPage();
}
