#include "services/AnnoncesService.h"

#include "controllers/signals/Signals.h"
#include "models/NewAnnoncesModel.h"
#include "models/TopOccasionModel.h"
#include "remoting/VoMapping.h"
#include "utils/AnnonceUtils.h"

using namespace Qt::StringLiterals;

AnnoncesService::AnnoncesService(GatewayCalls calls, NewAnnoncesModel &newAnnonces,
                                 TopOccasionModel &topOccasion, const AnnonceUtils &utils,
                                 AppSignals &appSignals)
    : m_calls(std::move(calls)), m_newAnnonces(newAnnonces), m_topOccasion(topOccasion),
      m_utils(utils), m_signals(appSignals)
{
}

void AnnoncesService::loadNewAnnonces()
{
    load(u"Nouvelles"_s, u"getNewAnnonces"_s, m_newAnnonces, m_isLoadingNewAnnonces);
}

void AnnoncesService::loadTopOccasion()
{
    load(u"Top"_s, u"getTopAnnonces"_s, m_topOccasion, m_isLoadingTopAnnonces);
}

void AnnoncesService::load(const QString &service, const QString &method,
                           GrowingAnnoncesModel &model, bool &busy)
{
    busy = true;
    QList<AmfValue> arguments{AmfValue::integer(m_utils.getAnnonceListFontSize())};
    if (const std::optional<int> cursor = model.entries()->pageCursor())
        arguments.append(AmfValue::integer(*cursor));
    m_calls.call(
        service, method, arguments,
        [this, &model, &busy](const AmfValue &result) {
            busy = false;
            const std::optional<AnnonceRecords> page = VoMapping::annonces(result);
            if (!page)
                return;
            if (!page->isEmpty())
                model.setEntries(*page);
            else if (model.hasEntries())
                m_signals.noMoreAnnoncesFoundSignal.dispatch();
            else
                m_signals.noAnnoncesFoundSignal.dispatch();
        },
        [this, &busy] {
            busy = false;
            m_signals.annoncesErrorSignal.dispatch();
        });
}
