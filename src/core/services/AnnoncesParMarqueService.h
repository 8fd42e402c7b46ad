#pragma once

#include "core/services/PagedFeed.h"
#include "wire/models/vo/Marque.h"

class AnnoncesParMarqueModel;
class AnnonceUtils;
class Gateway;
struct AppSignals;

/// The feed of the ads of one brand: the first page of a brand replaces the list of the
/// previous one, later pages are appended.
class AnnoncesParMarqueService
{
public:
    AnnoncesParMarqueService(Gateway &gateway, AnnoncesParMarqueModel &model,
                             const AnnonceUtils &utils, AppSignals &appSignals);

    /// The next page of the brand whose pages the model holds, else the brand's first page.
    void load(const MarquePtr &marque);
    /// The brand's first page, in place of the pages the model holds.
    void reload(const MarquePtr &marque);

    /// The brand of the latest request; none again once its first page failed or was empty.
    const MarquePtr &marque() const { return m_marque; }
    /// The latest request asks for a later page.
    bool loadingMore() const { return m_feed.isLoadingMore(); }

    PagedFeed &feed() { return m_feed; }

private:
    AnnoncesParMarqueModel &m_model;
    PagedFeed m_feed;
    MarquePtr m_marque;
};
