#include "views/mediators/MainHeaderMediator.h"

#include "device/ViewStack.h"
#include "views/NavigatorManager.h"
#include "views/ViewNames.h"
#include "views/components/MainHeader.h"

MainHeaderMediator::MainHeaderMediator(MainHeader *view, NavigatorManager &navigator,
                                       ViewChangingSignal &viewChanging)
    : m_view(view), m_navigator(navigator), m_viewChanging(viewChanging)
{
}

void MainHeaderMediator::onRegister()
{
    connect(m_view, &MainHeader::homePressed, this, [this] {
        m_navigator.goHome();
        m_view->setButtonsVisible(false);
    });
    connect(m_view, &MainHeader::backPressed, this, [this] {
        m_view->setBackEnabled(false);
        m_navigator.goBack();
    });
    m_viewChanging.listen(this, [this] {
        m_view->setButtonsVisible(true);
        m_view->setBackEnabled(true);
        m_view->setHomeEnabled(true);
    });
    connect(&m_navigator.navigator(), &ViewStack::depthChanged, this,
            &MainHeaderMediator::stackChanged);
    stackChanged();
}

void MainHeaderMediator::stackChanged()
{
    if (m_navigator.navigator().activeViewName() == ViewNames::HomeView)
        m_view->setButtonsVisible(false);
    m_view->setBackEnabled(true);
    m_view->setHomeEnabled(true);
}
