#pragma once

#include "models/vo/Marque.h"
#include "services/GatewayCalls.h"

class AnnoncesParMarqueModel;
class AnnonceUtils;
struct AppSignals;

/// The feed of the ads of one brand: the first page of a brand replaces the list of the
/// previous one, later pages are appended.
class AnnoncesParMarqueService
{
public:
    AnnoncesParMarqueService(GatewayCalls calls, AnnoncesParMarqueModel &model,
                             const AnnonceUtils &utils, AppSignals &appSignals);

    void load(const MarquePtr &marque);

    /// The brand of the latest request; none again once its first page failed or was empty.
    const MarquePtr &marque() const { return m_marque; }
    /// The latest request asks for a later page.
    bool loadingMore() const { return m_loadingMore; }

private:
    GatewayCalls m_calls;
    AnnoncesParMarqueModel &m_model;
    const AnnonceUtils &m_utils;
    AppSignals &m_signals;
    MarquePtr m_marque;
    bool m_loadingMore = false;
};
