#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/models/AnnonceList.h"
#include "core/models/ListModelBase.h"

/// The good deals of the home carousel; replaced by each load of the good-deals cache.
class BonneAffaireModel final : public ListModelBase<AnnonceList>
{
public:
    explicit BonneAffaireModel(BonneAffairesCompleteSignal &complete) : ListModelBase(complete) {}

    void setEntries(std::shared_ptr<AnnonceList> entries) { replace(std::move(entries)); }
};
