#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/AnnonceSearchModel.h"
#include "core/models/AnnoncesParMarqueModel.h"
#include "core/models/NewAnnoncesModel.h"
#include "core/models/TopOccasionModel.h"
#include "core/platform/ScreenMetrics.h"
#include "core/services/AnnonceSearchService.h"
#include "core/services/AnnoncesParMarqueService.h"
#include "core/services/AnnoncesService.h"
#include "core/services/GatewayCalls.h"
#include "core/utils/AnnonceUtils.h"
#include "support/RecordingGateway.h"

#include <QNetworkAccessManager>

/// The ad feeds with their real models and signals, calling `gateway`, which must outlive
/// them (a base class listed before this one).
/// The device is a dpi240 phone, so every request for ads carries the list font size 16.
struct FeedsFixture
{
    explicit FeedsFixture(Gateway &gateway) : feedsGateway(gateway) {}

    Gateway &feedsGateway;
    ScreenMetrics metrics{480, 240, QSizeF(480, 800), QStringLiteral("AND 6.4.2")};
    AnnonceUtils utils{metrics};
    AppSignals appSignals;
    NewAnnoncesModel newAnnonces{appSignals.annoncesCompleteSignal};
    TopOccasionModel topOccasion{appSignals.annoncesCompleteSignal};
    AnnoncesParMarqueModel annoncesParMarque{appSignals.annoncesCompleteSignal};
    AnnonceSearchModel annonceSearch{appSignals};
    AnnoncesService annoncesService{feedsGateway, newAnnonces, topOccasion, utils, appSignals};
    AnnoncesParMarqueService annoncesParMarqueService{feedsGateway, annoncesParMarque, utils,
                                                      appSignals};
    AnnonceSearchService annonceSearchService{feedsGateway, annonceSearch, utils, appSignals};
};

/// The recording double, as a base listed before FeedsFixture.
struct Recorded
{
    RecordingGateway gateway;
};

/// The real gateway calls to `endpoint`, over a network access of their own.
struct LoopbackGateway
{
    explicit LoopbackGateway(const QUrl &endpoint) : calls(&network, endpoint) {}

    QNetworkAccessManager network;
    GatewayCalls calls;
};
