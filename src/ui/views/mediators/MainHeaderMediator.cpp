#include "ui/views/mediators/MainHeaderMediator.h"

#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/ViewStack.h"
#include "ui/views/components/MainHeader.h"

MainHeaderMediator::MainHeaderMediator(MainHeader *view, NavigatorManager &navigator,
                                       ViewChangingSignal &viewChanging)
    : m_view(view), m_navigator(navigator), m_viewChanging(viewChanging)
{
}

void MainHeaderMediator::onRegister()
{
    // A press while the stack changes is ignored like the navigator ignores it, so the
    // buttons keep the state of the screen being shown.
    connect(m_view, &MainHeader::homePressed, this, [this] {
        if (m_navigator.isChanging())
            return;
        m_navigator.goHome();
        m_view->setButtonsVisible(false);
    });
    connect(m_view, &MainHeader::backPressed, this, [this] {
        if (m_navigator.isChanging())
            return;
        // Closing an overlay changes no screen: the button stays usable.
        if (m_navigator.canPopView())
            m_view->setBackEnabled(false);
        m_navigator.goBack();
    });
    m_viewChanging.listen(this, [this] {
        m_view->setButtonsVisible(true);
        m_view->setBackEnabled(true);
        m_view->setHomeEnabled(true);
    });
    connect(&m_navigator.navigator(), &ViewStack::changed, this, &MainHeaderMediator::stackChanged);
    stackChanged();
}

void MainHeaderMediator::stackChanged()
{
    // Shown on every screen but the home screen, whatever happened during the transition.
    m_view->setButtonsVisible(m_navigator.navigator().activeViewName() != ViewNames::HomeView);
    m_view->setBackEnabled(true);
    m_view->setHomeEnabled(true);
}
