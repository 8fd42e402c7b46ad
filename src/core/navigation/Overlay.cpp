#include "core/navigation/Overlay.h"

#include "core/navigation/NavigatorManager.h"

Overlay::Overlay(NavigatorManager &navigator, OnBack onBack, QObject *owner)
    : QObject(owner), m_navigator(&navigator), m_onBack(onBack)
{
}

Overlay::~Overlay()
{
    // The owner's end: its own listeners are gone by now, the visuals' are not.
    closeBy(ClosedBy::OwnerGone);
}

void Overlay::closeBy(ClosedBy by)
{
    if (!m_open)
        return;
    m_open = false;
    if (m_navigator)
        m_navigator->forget(this);
    Q_EMIT closed(by);
    if (by != ClosedBy::OwnerGone)
        deleteLater();
}
