#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/PagedAnnoncesModel.h"

/// The pages of the ads of one brand.
class AnnoncesParMarqueModel final : public PagedAnnoncesModel
{
public:
    explicit AnnoncesParMarqueModel(AnnoncesCompleteSignal &complete) : PagedAnnoncesModel(complete)
    {
    }
};
