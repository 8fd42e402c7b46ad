#pragma once

#include "core/models/AnnoncePagesModel.h"

/// An ads feed that grows: each page is appended to the same list object; a first page asked
/// for again (the list refreshed) takes the place of its rows, in that same object.
class GrowingAnnoncesModel : public AnnoncePagesModel
{
public:
    explicit GrowingAnnoncesModel(Signal &complete)
        : AnnoncePagesModel(complete, std::make_shared<AnnonceList>())
    {
    }

    /// Appends the page to the model's own list.
    void setEntries(const AnnonceRecords &page) { append(page); }
    void takePage(const AnnonceRecords &page, bool firstPage) override
    {
        if (firstPage)
            refill(page);
        else
            setEntries(page);
    }
};
