#include "core/services/AnnoncesParMarqueService.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/AnnoncesParMarqueModel.h"

using namespace Qt::StringLiterals;

AnnoncesParMarqueService::AnnoncesParMarqueService(Gateway &gateway, AnnoncesParMarqueModel &model,
                                                   const AnnonceUtils &utils,
                                                   AppSignals &appSignals)
    : m_model(model),
      m_feed(gateway, model, utils, appSignals,
             {u"Marques"_s, u"getAnnoncesByMarqueId"_s, appSignals.annoncesErrorSignal})
{
    // A brand whose first page failed, was empty or was no list is asked for its first page
    // again, never for a page after another brand's ads still in the model.
    QObject::connect(&m_feed, &PagedFeed::answered, &m_feed, [this](PagedFeed::Answer answer) {
        if (!m_feed.isLoadingMore() && answer != PagedFeed::Answer::Page)
            m_marque.reset();
    });
}

void AnnoncesParMarqueService::load(const MarquePtr &marque)
{
    if (m_marque && m_marque->id == marque->id && m_model.hasEntries()) {
        m_marque = marque;
        m_feed.loadNextPage();
        return;
    }
    reload(marque);
}

void AnnoncesParMarqueService::reload(const MarquePtr &marque)
{
    m_marque = marque;
    m_feed.loadFirstPage({AmfValue::integer(marque->id)});
}
