/*
 * Loads the new ads and the top ads, each through a feed and a model of its own. Both public loads
 * go through one shared rule that looks at the model to choose the page, and both feeds are given
 * the same error signal.
 */
#include "core/services/AnnoncesService.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/NewAnnoncesModel.h"
#include "core/models/TopOccasionModel.h"

using namespace Qt::StringLiterals;

AnnoncesService::AnnoncesService(Gateway &gateway, NewAnnoncesModel &newAnnonces,
                                 TopOccasionModel &topOccasion, const AnnonceUtils &utils,
                                 AppSignals &appSignals)
    : m_newAnnonces(newAnnonces), m_topOccasion(topOccasion),
      m_nouvelles(gateway, newAnnonces, utils, appSignals,
                  {u"Nouvelles"_s, u"getNewAnnonces"_s, appSignals.annoncesErrorSignal}),
      m_top(gateway, topOccasion, utils, appSignals,
            {u"Top"_s, u"getTopAnnonces"_s, appSignals.annoncesErrorSignal})
{
}

void AnnoncesService::loadNewAnnonces()
{
    load(m_nouvelles, m_newAnnonces);
}

void AnnoncesService::loadTopOccasion()
{
    load(m_top, m_topOccasion);
}

void AnnoncesService::load(PagedFeed &feed, const AnnoncePagesModel &model)
{
    // After an empty first page the model still has no entries, so the next call asks for the
    // first page again.
    if (model.hasEntries())
        feed.loadNextPage();
    else
        feed.loadFirstPage();
}
