#pragma once

#include "core/models/AnnoncePagesModel.h"

/// Ads whose first page replaces the list (a new brand, a new search) and whose later
/// pages are appended to it.
class PagedAnnoncesModel : public AnnoncePagesModel
{
public:
    using AnnoncePagesModel::AnnoncePagesModel;

    /// Takes the given list object itself.
    void setEntries(std::shared_ptr<AnnonceList> entries) { replace(std::move(entries)); }
    void addEntries(const AnnonceRecords &page) { append(page); }
    void takePage(const AnnonceRecords &page, bool firstPage) override
    {
        if (firstPage)
            setEntries(std::make_shared<AnnonceList>(page));
        else
            addEntries(page);
    }
};
