/*
 * Puts the brand grid on the shared home panel flow and opens an ads list for a chosen brand. The
 * base class decides when load, reload and showFailure run, and waits on the two signals passed to
 * it by the constructor. A load goes through the start-up signal, a reload straight to the
 * service.
 */
#include "ui/views/mediators/AutoMarqueMediator.h"

#include "core/controllers/MainMenuItems.h"
#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/AutoMarqueServices.h"
#include "core/services/VeloraTracker.h"

AutoMarqueMediator::AutoMarqueMediator(AutoMarque *view, const Dependencies &dependencies)
    : HomePanelMediatorOf({view, CATEGORY, dependencies.appSignals.autoMarqueCompleteSignal,
                           dependencies.appSignals.autoMarqueErrorSignal},
                          view, dependencies.model, dependencies.pictures, dependencies.toaster,
                          dependencies.tracker),
      m_deps(dependencies)
{
}

void AutoMarqueMediator::onRegister()
{
    // Connected before start(), which can fill the grid before it returns.
    connect(m_view, &AutoMarque::marqueSelected, this, &AutoMarqueMediator::onMarqueSelected);
    start();
}

void AutoMarqueMediator::load()
{
    m_deps.appSignals.autoMarqueStartUpSignal.dispatch();
}

void AutoMarqueMediator::reload()
{
    m_deps.services.refresh();
}

void AutoMarqueMediator::showFailure()
{
    m_view->showErrorMsg();
}

void AutoMarqueMediator::onMarqueSelected(int index)
{
    // An index without a brand gives null; then neither the event nor the navigation follows.
    const MarquePtr marque = m_view->marqueAt(index);
    if (!marque)
        return;
    m_deps.tracker.trackEvent(CATEGORY, SELECTION_MARQUE, MARQUE_ID, marque->id);
    ScreenData data =
        ScreenData::list(TITLE_PREFIX + marque->name, MainMenuItems::ANNONCES_PAR_MARQUE);
    data.selectedMarque = marque;
    m_deps.navigator.gotoView(ViewNames::AnnoncesView, data);
}
