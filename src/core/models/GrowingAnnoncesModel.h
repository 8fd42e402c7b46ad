#pragma once

#include "models/AnnoncePagesModel.h"

/// An ads feed that only grows: each page is appended to the same list object.
class GrowingAnnoncesModel : public AnnoncePagesModel
{
public:
    explicit GrowingAnnoncesModel(Signal &complete)
        : AnnoncePagesModel(complete, FirstPage::Appends)
    {
    }

    /// Appends the page to the model's own list.
    void setEntries(const AnnonceRecords &page) { append(page); }
};
