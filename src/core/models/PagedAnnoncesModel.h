#pragma once

#include "models/AnnonceList.h"
#include "models/ListModelBase.h"

/// Ads whose first page replaces the list (a new brand, a new search) and whose later
/// pages are appended to it.
class PagedAnnoncesModel : public ListModelBase<AnnonceList>
{
public:
    using ListModelBase::ListModelBase;

    /// Takes the given list object itself.
    void setEntries(std::shared_ptr<AnnonceList> entries) { replace(std::move(entries)); }
    void addEntries(const AnnonceRecords &page) { append(page); }
};
