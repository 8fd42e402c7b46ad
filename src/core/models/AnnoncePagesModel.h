#pragma once

#include "models/AnnonceList.h"
#include "models/ListModelBase.h"

/// A model of ads that a paged feed fills. Its first page either replaces the list (a new
/// brand, a new search) or is appended to the list object the model always had (the feeds
/// that only grow); later pages are appended.
class AnnoncePagesModel : public ListModelBase<AnnonceList>
{
public:
    enum class FirstPage
    {
        Replaces,
        Appends
    };

    void takePage(const AnnonceRecords &page, bool firstPage)
    {
        if (firstPage && m_firstPage == FirstPage::Replaces)
            replace(std::make_shared<AnnonceList>(page));
        else
            append(page);
    }

protected:
    AnnoncePagesModel(Signal &complete, FirstPage firstPage)
        : ListModelBase(complete, firstPage == FirstPage::Appends ? std::make_shared<AnnonceList>()
                                                                  : nullptr),
          m_firstPage(firstPage)
    {
    }

private:
    const FirstPage m_firstPage;
};
