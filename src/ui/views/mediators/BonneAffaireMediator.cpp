/*
 * Puts the good deals on the shared home panel flow and opens the details of a chosen ad. The base
 * class decides when load, reload and showFailure run, and hears the outcome through the two
 * signals passed to it by the constructor. Both kinds of loading call the service directly.
 */
#include "ui/views/mediators/BonneAffaireMediator.h"

#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/BonneAffaireServices.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/components/ScrollingBonneAnnonces.h"

BonneAffaireMediator::BonneAffaireMediator(BonneAffaire *view, const Dependencies &dependencies)
    : HomePanelMediatorOf({view, CATEGORY, dependencies.appSignals.bonneAffairesCompleteSignal,
                           dependencies.appSignals.bonneAffairesErrorSignal},
                          view, dependencies.model, dependencies.pictures, dependencies.toaster,
                          dependencies.tracker),
      m_deps(dependencies)
{
}

void BonneAffaireMediator::onRegister()
{
    start();
    // The carousel may be null, and is looked up once, after start() has shown the list or asked
    // for it.
    if (ScrollingBonneAnnonces *carousel = m_view->scrollingAnnonces()) {
        connect(carousel, &ScrollingBonneAnnonces::annonceSelected, this,
                &BonneAffaireMediator::onAnnonceSelected);
    }
}

void BonneAffaireMediator::load()
{
    // The panel asks the cache itself; the start-up signal is not used.
    m_deps.services.load();
}

void BonneAffaireMediator::reload()
{
    m_deps.services.refresh();
}

void BonneAffaireMediator::showFailure()
{
    m_view->showMsg();
}

void BonneAffaireMediator::onAnnonceSelected(int index)
{
    // No null check on the carousel: this slot is connected only when there is one.
    const AnnoncePtr annonce = m_view->scrollingAnnonces()->annonceAt(index);
    if (!annonce)
        return;
    m_deps.tracker.trackEvent(CATEGORY, SELECTION_ANNONCE, m_deps.goodDealEventLabel, annonce->id);
    ScreenData data;
    data.annonce = annonce;
    m_deps.navigator.gotoView(ViewNames::AnnonceDetailsView, data);
}
