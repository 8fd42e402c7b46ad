#pragma once

#include "core/models/AnnonceList.h"
#include "core/models/ListModelBase.h"

/// A model of ads that a paged feed fills, page by page. Whether a first page replaces the
/// list (a new brand, a new search) or is appended to the list object the model always had
/// (the feeds that only grow) is the model's own rule; later pages are appended.
class AnnoncePagesModel : public ListModelBase<AnnonceList>
{
public:
    virtual void takePage(const AnnonceRecords &page, bool firstPage) = 0;

protected:
    using ListModelBase::ListModelBase;
    ~AnnoncePagesModel() = default;
};
