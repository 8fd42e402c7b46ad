#include "ui/views/mediators/VeloraMobileMediator.h"

#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/BackKey.h"
#include "core/platform/ViewStack.h"
#include "core/services/VeloraTracker.h"
#include "ui/VeloraMobile.h"
#include "ui/views/components/Alerts.h"
#include "ui/views/components/Messages.h"
#include "ui/views/components/SkinnableAlert.h"

using namespace Qt::StringLiterals;

VeloraMobileMediator::VeloraMobileMediator(VeloraMobile *view, BackKey &backKey,
                                           NavigatorManager &navigator, VeloraTracker &tracker,
                                           Alerts &alerts)
    : m_view(view), m_backKey(backKey), m_navigator(navigator), m_tracker(tracker), m_alerts(alerts)
{
}

void VeloraMobileMediator::onRegister()
{
    m_tracker.trackPageView(u"home"_s);
    // The presses that no overlay took.
    connect(&m_navigator, &NavigatorManager::backKeyOnScreen, this,
            &VeloraMobileMediator::backPressed);
    // A pop that this handler started re-arms it only once the stack has changed.
    connect(&m_navigator.navigator(), &ViewStack::changed, this, [this] { m_armed = true; });
    m_armed = true;
}

void VeloraMobileMediator::backPressed()
{
    // Leaving the app is only ever the answer to the exit question, never the key itself:
    // a press while the handler is disarmed (a pop under way) does nothing, and the exit
    // question, an overlay, takes the presses while it is shown.
    m_backKey.suppressDefault();
    // While the stack changes the shown screen is not yet the one the user sees settle.
    if (!m_armed || m_navigator.isChanging())
        return;
    if (m_navigator.navigator().activeViewName() != ViewNames::HomeView) {
        m_navigator.goBack();
        m_armed = false;
        return;
    }
    askToExit();
}

void VeloraMobileMediator::askToExit()
{
    // While it is shown the back key waits for its answer; "Non" gives the key back.
    m_alerts.ask(
        m_navigator, Messages::QUITTER_APPLICATION, {}, SkinnableAlert::YES | SkinnableAlert::NO,
        nullptr,
        [this](quint32 detail) {
            if (detail == SkinnableAlert::YES)
                m_view->exit();
        },
        Messages::OUI_NON);
}
