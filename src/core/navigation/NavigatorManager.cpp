/*
 * Moves the view stack and the list of open overlays in step. Both gotoView and goHome announce
 * the change, close the overlays, move the stack and announce the result, in that order. Overlays
 * enter the list in openOverlay and leave it when their closeBy calls forget. The header's goBack
 * and the key's backKeyPressed share backToOverlay, which tells whether an overlay took the
 * request.
 */
#include "core/navigation/NavigatorManager.h"

#include "core/platform/BackKey.h"
#include "core/platform/ViewStack.h"

#include <QPointer>

NavigatorManager::NavigatorManager(ViewStack &navigator, AppSignals &appSignals, BackKey *backKey,
                                   QObject *parent)
    : QObject(parent), m_navigator(navigator), m_signals(appSignals), m_backKey(backKey)
{
    if (m_backKey)
        connect(m_backKey, &BackKey::pressed, this, &NavigatorManager::backKeyPressed);
}

// Clearing the back pointer keeps a later closeBy from calling forget on a destroyed navigator.
NavigatorManager::~NavigatorManager()
{
    // The handles outlive the navigator only as closed ones.
    for (Overlay *overlay : std::as_const(m_overlays))
        overlay->m_navigator.clear();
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
    closeOverlays();
    m_navigator.push(viewName, data);
    m_signals.viewChangedSignal.dispatch();
}

void NavigatorManager::goHome()
{
    if (isChanging())
        return;
    lastActiveViewName.clear();
    m_signals.viewChangingSignal.dispatch();
    closeOverlays();
    m_navigator.popToFirst();
    m_signals.viewChangedSignal.dispatch();
}

void NavigatorManager::goBack()
{
    if (isChanging())
        return;
    if (!backToOverlay()) {
        // Read before the pop, which makes another screen the active one.
        lastActiveViewName = m_navigator.activeViewName();
        m_navigator.pop();
    }
    m_signals.navigationBackCalledSignal.dispatch();
}

Overlay *NavigatorManager::openOverlay(QObject *owner, Overlay::OnBack onBack)
{
    // The owner, as QObject parent, deletes the handle; the list merely refers to it.
    auto *overlay = new Overlay(*this, onBack, owner);
    m_overlays.append(overlay);
    return overlay;
}

void NavigatorManager::forget(Overlay *overlay)
{
    m_overlays.removeOne(overlay);
}

bool NavigatorManager::backToOverlay()
{
    if (m_overlays.isEmpty())
        return false;
    Overlay *top = m_overlays.last();
    if (top->onBack() == Overlay::OnBack::Close)
        top->closeBy(Overlay::ClosedBy::Back);
    // True for a waiting question as well: it stays open, yet the request is used up.
    return true;
}

void NavigatorManager::backKeyPressed()
{
    // An overlay takes the key whatever the stack is doing: closing it changes no screen.
    if (backToOverlay()) {
        m_backKey->suppressDefault();
        return;
    }
    Q_EMIT backKeyOnScreen();
}

void NavigatorManager::closeOverlays()
{
    // The top first, as a user would close them. A handler may close or delete others.
    const QList<QPointer<Overlay>> open(m_overlays.crbegin(), m_overlays.crend());
    // Each closeBy shortens m_overlays through forget, so the loop walks a copy, whose QPointers
    // turn null for deleted handles.
    for (const QPointer<Overlay> &overlay : open) {
        if (overlay)
            overlay->closeBy(Overlay::ClosedBy::ScreenChange);
    }
}
