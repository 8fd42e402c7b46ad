#pragma once

#include "models/AnnoncePagesModel.h"

/// An ads feed that only grows: each page is appended to the same list object.
class GrowingAnnoncesModel : public AnnoncePagesModel
{
public:
    explicit GrowingAnnoncesModel(Signal &complete)
        : AnnoncePagesModel(complete, std::make_shared<AnnonceList>())
    {
    }

    /// Appends the page to the model's own list.
    void setEntries(const AnnonceRecords &page) { append(page); }
    void takePage(const AnnonceRecords &page, bool) override { setEntries(page); }
};
