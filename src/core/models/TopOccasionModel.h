#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/GrowingAnnoncesModel.h"

/// The top used-car ads, page after page.
class TopOccasionModel final : public GrowingAnnoncesModel
{
public:
    explicit TopOccasionModel(AnnoncesCompleteSignal &complete) : GrowingAnnoncesModel(complete) {}

    QString listTitle = QStringLiteral("LISTE");
};
