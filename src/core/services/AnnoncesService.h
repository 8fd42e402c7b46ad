#pragma once

#include "core/services/PagedFeed.h"

class AnnonceUtils;
class Gateway;
class NewAnnoncesModel;
class TopOccasionModel;
struct AppSignals;

/// The feeds of the newest ads and of the top used-car ads, page after page: the first page
/// while the model is empty, the next one after its last ad otherwise.
class AnnoncesService
{
public:
    AnnoncesService(Gateway &gateway, NewAnnoncesModel &newAnnonces, TopOccasionModel &topOccasion,
                    const AnnonceUtils &utils, AppSignals &appSignals);

    void loadNewAnnonces();
    void loadTopOccasion();

    bool isLoadingNewAnnonces() const { return m_nouvelles.isBusy(); }
    bool isLoadingTopAnnonces() const { return m_top.isBusy(); }

    PagedFeed &nouvellesFeed() { return m_nouvelles; }
    PagedFeed &topFeed() { return m_top; }

private:
    static void load(PagedFeed &feed, const AnnoncePagesModel &model);

    NewAnnoncesModel &m_newAnnonces;
    TopOccasionModel &m_topOccasion;
    PagedFeed m_nouvelles;
    PagedFeed m_top;
};
