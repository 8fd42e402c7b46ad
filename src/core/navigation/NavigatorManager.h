#pragma once

#include "core/controllers/signals/Signals.h"
#include "core/navigation/Overlay.h"
#include "core/navigation/ScreenData.h"

#include <QList>
#include <QObject>
#include <QString>

class BackKey;
class ViewStack;

/// The single way screens are pushed and popped, and the owner of what is open over the
/// shown screen. A request made while the stack is still changing (a tap or key press during
/// a transition) is ignored: the header, footer and back key act only on a stack whose shown
/// screen they know. While an overlay is open a back request closes it instead of popping
/// the screen; a screen change closes every overlay.
class NavigatorManager : public QObject
{
    Q_OBJECT

public:
    /// With `backKey`, an open overlay takes the key's presses before anything else.
    NavigatorManager(ViewStack &navigator, AppSignals &appSignals, BackKey *backKey = nullptr,
                     QObject *parent = nullptr);
    ~NavigatorManager() override;

    void gotoView(const QString &viewName, const ScreenData &data = {});
    /// Back to the first screen, whatever is open over the shown one.
    void goHome();
    /// Closes the top overlay (a question waits) or, with none open, pops one screen; always
    /// dispatches NavigationBackCalledSignal.
    void goBack();

    /// Opens an overlay over the shown screen, owned by `owner`: it closes when `owner` goes.
    Overlay *openOverlay(QObject *owner, Overlay::OnBack onBack = Overlay::OnBack::Close);
    /// A back request would pop the shown screen: nothing is open over it.
    bool canPopView() const { return m_overlays.isEmpty(); }
    /// The overlays open, the last one on top.
    const QList<Overlay *> &overlays() const { return m_overlays; }

    /// The screen whose closing by the last goBack revealed the shown one.
    QString lastActiveViewName;

    ViewStack &navigator() const { return m_navigator; }
    /// From a push or pop until the stack has settled and reported it.
    bool isChanging() const;

Q_SIGNALS:
    /// The back key was pressed with no overlay open: the shell pops the screen, or asks
    /// before leaving the app.
    void backKeyOnScreen();

private:
    friend class Overlay;
    void forget(Overlay *overlay);
    void backKeyPressed();
    /// A back request: false when there is no overlay to take it.
    bool backToOverlay();
    void closeOverlays();

    ViewStack &m_navigator;
    AppSignals &m_signals;
    BackKey *m_backKey;
    QList<Overlay *> m_overlays;
};
