/*
 * Forwards screen requests to the view stack; a push or a return home is bracketed by
 * viewChangingSignal and viewChangedSignal, while goBack sends neither.
 */
#include "views/NavigatorManager.h"

#include "device/ViewStack.h"

NavigatorManager::NavigatorManager(ViewStack &navigator, AppSignals &appSignals, QObject *parent)
    : QObject(parent), m_navigator(navigator), m_signals(appSignals)
{
}

bool NavigatorManager::isChanging() const
{
    return m_navigator.isChanging();
}

void NavigatorManager::gotoView(const QString &viewName, const ScreenData &data)
{
    if (isChanging())
        return;
    lastActiveViewName.clear();
    m_signals.viewChangingSignal.dispatch();
    m_navigator.push(viewName, data);
    canPopView = true;
    m_signals.viewChangedSignal.dispatch();
}

void NavigatorManager::goHome()
{
    if (isChanging())
        return;
    lastActiveViewName.clear();
    m_signals.viewChangingSignal.dispatch();
    m_navigator.popToFirst();
    canPopView = true;
    m_signals.viewChangedSignal.dispatch();
}

void NavigatorManager::goBack()
{
    if (isChanging())
        return;
    if (canPopView) {
        // Read before pop(), while the closing screen is still the active one. When canPopView is
        // false, the name keeps its earlier value.
        lastActiveViewName = m_navigator.activeViewName();
        m_navigator.pop();
    }
    m_signals.navigationBackCalledSignal.dispatch();
}
