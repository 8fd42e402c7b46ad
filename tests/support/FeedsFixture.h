#pragma once

#include "controllers/signals/Signals.h"
#include "device/ScreenMetrics.h"
#include "models/AnnonceSearchModel.h"
#include "models/AnnoncesParMarqueModel.h"
#include "models/NewAnnoncesModel.h"
#include "models/TopOccasionModel.h"
#include "services/AnnonceSearchService.h"
#include "services/AnnoncesParMarqueService.h"
#include "services/AnnoncesService.h"
#include "services/GatewayCalls.h"
#include "utils/AnnonceUtils.h"

#include <QNetworkAccessManager>

/// The ad feeds with their real models and signals, calling `gateway`.
/// The device is a dpi240 phone, so every request for ads carries the list font size 16.
struct FeedsFixture
{
    explicit FeedsFixture(Gateway &gateway) : gateway(gateway) {}

    Gateway &gateway;
    ScreenMetrics metrics{480, 240, QSizeF(480, 800), QStringLiteral("AND 6.4.2")};
    AnnonceUtils utils{metrics};
    AppSignals appSignals;
    NewAnnoncesModel newAnnonces{appSignals.annoncesCompleteSignal};
    TopOccasionModel topOccasion{appSignals.annoncesCompleteSignal};
    AnnoncesParMarqueModel annoncesParMarque{appSignals.annoncesCompleteSignal};
    AnnonceSearchModel annonceSearch{appSignals};
    AnnoncesService annoncesService{gateway, newAnnonces, topOccasion, utils, appSignals};
    AnnoncesParMarqueService annoncesParMarqueService{gateway, annoncesParMarque, utils,
                                                      appSignals};
    AnnonceSearchService annonceSearchService{gateway, annonceSearch, utils, appSignals};
};

/// The real gateway calls to `endpoint`, over a network access of their own.
struct LoopbackGateway
{
    explicit LoopbackGateway(const QUrl &endpoint) : calls(&network, endpoint) {}

    QNetworkAccessManager network;
    GatewayCalls calls;
};
