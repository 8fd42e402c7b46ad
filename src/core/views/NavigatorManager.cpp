#include "views/NavigatorManager.h"

#include "device/ViewStack.h"

NavigatorManager::NavigatorManager(ViewStack &navigator, AppSignals &appSignals, QObject *parent)
    : QObject(parent), m_navigator(navigator), m_signals(appSignals)
{
}

void NavigatorManager::gotoView(const QString &viewName, const ScreenData &data)
{
    lastActiveViewName.clear();
    m_signals.viewChangingSignal.dispatch();
    m_navigator.push(viewName, data);
    canPopView = true;
    m_signals.viewChangedSignal.dispatch();
}

void NavigatorManager::goHome()
{
    lastActiveViewName.clear();
    m_signals.viewChangingSignal.dispatch();
    m_navigator.popToFirst();
    canPopView = true;
    m_signals.viewChangedSignal.dispatch();
}

void NavigatorManager::goBack()
{
    if (canPopView) {
        lastActiveViewName = m_navigator.activeViewName();
        m_navigator.pop();
    }
    m_signals.navigationBackCalledSignal.dispatch();
}
