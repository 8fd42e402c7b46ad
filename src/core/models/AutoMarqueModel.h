#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/ListModelBase.h"
#include "core/models/MarqueList.h"

/// The brand catalogue of the home screen; replaced by each load of the brand cache.
class AutoMarqueModel final : public ListModelBase<MarqueList>
{
public:
    explicit AutoMarqueModel(AutoMarqueCompleteSignal &complete) : ListModelBase(complete) {}

    void setEntries(std::shared_ptr<MarqueList> entries) { replace(std::move(entries)); }

    double selectedIdMarque = 0;
};
