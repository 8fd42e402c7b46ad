#pragma once

#include "services/GatewayCalls.h"

class AnnoncesErrorSignal;
class AnnonceUtils;
class GrowingAnnoncesModel;
class NewAnnoncesModel;
class NoAnnoncesFoundSignal;
class NoMoreAnnoncesFoundSignal;
class TopOccasionModel;
struct AppSignals;

/// The feeds of the newest ads and of the top used-car ads, page after page.
/// Callers ask again only once the feed's busy flag is down.
class AnnoncesService
{
public:
    AnnoncesService(GatewayCalls calls, NewAnnoncesModel &newAnnonces,
                    TopOccasionModel &topOccasion, const AnnonceUtils &utils,
                    AppSignals &appSignals);

    void loadNewAnnonces();
    void loadTopOccasion();

    bool isLoadingNewAnnonces() const { return m_isLoadingNewAnnonces; }
    bool isLoadingTopAnnonces() const { return m_isLoadingTopAnnonces; }

private:
    void load(const QString &service, const QString &method, GrowingAnnoncesModel &model,
              bool &busy);

    GatewayCalls m_calls;
    NewAnnoncesModel &m_newAnnonces;
    TopOccasionModel &m_topOccasion;
    const AnnonceUtils &m_utils;
    AppSignals &m_signals;
    bool m_isLoadingNewAnnonces = false;
    bool m_isLoadingTopAnnonces = false;
};
