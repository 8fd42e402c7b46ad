#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/GrowingAnnoncesModel.h"

/// The newest ads, page after page.
class NewAnnoncesModel final : public GrowingAnnoncesModel
{
public:
    explicit NewAnnoncesModel(AnnoncesCompleteSignal &complete) : GrowingAnnoncesModel(complete) {}
};
