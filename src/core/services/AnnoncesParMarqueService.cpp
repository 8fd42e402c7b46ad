#include "services/AnnoncesParMarqueService.h"

#include "controllers/signals/Signals.h"
#include "models/AnnoncesParMarqueModel.h"
#include "remoting/VoMapping.h"
#include "utils/AnnonceUtils.h"

using namespace Qt::StringLiterals;

AnnoncesParMarqueService::AnnoncesParMarqueService(GatewayCalls calls,
                                                   AnnoncesParMarqueModel &model,
                                                   const AnnonceUtils &utils,
                                                   AppSignals &appSignals)
    : m_calls(std::move(calls)), m_model(model), m_utils(utils), m_signals(appSignals)
{
}

void AnnoncesParMarqueService::load(const MarquePtr &marque)
{
    QList<AmfValue> arguments{AmfValue::integer(marque->id),
                              AmfValue::integer(m_utils.getAnnonceListFontSize())};
    const std::optional<int> cursor =
        m_model.hasEntries() ? m_model.entries()->pageCursor() : std::nullopt;
    m_loadingMore = m_marque && m_marque->id == marque->id && cursor;
    if (m_loadingMore)
        arguments.append(AmfValue::integer(*cursor));
    m_marque = marque;

    // Answers are read with the state of the latest request.
    m_calls.call(
        u"Marques"_s, u"getAnnoncesByMarqueId"_s, arguments,
        [this](const AmfValue &result) {
            const std::optional<AnnonceRecords> page = VoMapping::annonces(result);
            if (!page)
                return;
            if (page->isEmpty()) {
                if (m_loadingMore) {
                    m_signals.noMoreAnnoncesFoundSignal.dispatch();
                } else {
                    m_marque.reset();
                    m_signals.noAnnoncesFoundSignal.dispatch();
                }
            } else if (m_loadingMore) {
                m_model.addEntries(*page);
            } else {
                m_model.setEntries(std::make_shared<AnnonceList>(*page));
            }
        },
        [this] {
            m_signals.annoncesErrorSignal.dispatch();
            if (!m_loadingMore)
                m_marque.reset();
        });
}
