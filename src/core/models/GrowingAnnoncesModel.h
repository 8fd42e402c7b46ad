#pragma once

#include "models/AnnonceList.h"
#include "models/ListModelBase.h"

/// An ads feed that only grows: each page is appended to the same list object.
class GrowingAnnoncesModel : public ListModelBase<AnnonceList>
{
public:
    explicit GrowingAnnoncesModel(Signal &complete)
        : ListModelBase(complete, std::make_shared<AnnonceList>())
    {
    }

    /// Appends the page to the model's own list.
    void setEntries(const AnnonceRecords &page) { append(page); }
};
