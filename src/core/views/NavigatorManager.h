#pragma once

#include "controllers/signals/Signals.h"
#include "views/ScreenData.h"

#include <QObject>
#include <QString>

class ViewStack;

/// The single way screens are pushed and popped. A request made while the stack is still
/// changing (a tap or key press during a transition) is ignored: the header, footer and back
/// key act only on a stack whose shown screen they know.
class NavigatorManager : public QObject
{
    Q_OBJECT

public:
    NavigatorManager(ViewStack &navigator, AppSignals &appSignals, QObject *parent = nullptr);

    void gotoView(const QString &viewName, const ScreenData &data = {});
    /// Back to the first screen, whatever canPopView says.
    void goHome();
    /// Pops one screen when canPopView allows it; always dispatches NavigationBackCalledSignal.
    void goBack();

    /// Cleared by a screen while it holds an overlay or a pending question.
    bool canPopView = true;
    /// The screen whose closing by the last goBack revealed the shown one.
    QString lastActiveViewName;

    ViewStack &navigator() const { return m_navigator; }
    /// From a push or pop until the stack has settled and reported it.
    bool isChanging() const;

private:
    ViewStack &m_navigator;
    AppSignals &m_signals;
};
