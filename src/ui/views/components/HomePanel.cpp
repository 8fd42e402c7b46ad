/*
 * Keeps a panel's message state and its retry flag together, changing both through
 * setMessagesState. Taps and pulls raise events for a load; subclasses report the outcome through
 * removeMessages or showRetry.
 */
#include "ui/views/components/HomePanel.h"

#include "ui/views/components/AnnoncesContentsMessages.h"

HomePanel::HomePanel(QQuickItem *parent)
    : MediatedView(parent), m_messagesState(AnnoncesContentsMessages::LOADING)
{
}

void HomePanel::tapped()
{
    if (!m_retryArmed)
        return;
    // Disarms before the event goes out, so a second tap does nothing and an answer arriving
    // during the signal is not overwritten by "loading".
    setMessagesState(AnnoncesContentsMessages::LOADING, false);
    Q_EMIT annoncesEvent(AnnoncesEvent{AnnoncesEvent::RETRY});
}

void HomePanel::pulled()
{
    if (m_retryArmed) {
        tapped();
        return;
    }
    // A load on its way, the first one or a reload, answers for this pull too.
    if (!m_messagesState.isEmpty())
        return;
    setMessagesState(AnnoncesContentsMessages::LOADING, false);
    Q_EMIT annoncesEvent(AnnoncesEvent{AnnoncesEvent::REFRESH});
}

void HomePanel::refreshFailed()
{
    // Clearing the state uncovers the old list and lets the next pull through.
    removeMessages();
    Q_EMIT toastRequested(AnnoncesContentsMessages::noInternetLabel());
}

void HomePanel::removeMessages()
{
    setMessagesState({}, false);
}

void HomePanel::showRetry()
{
    setMessagesState(AnnoncesContentsMessages::NO_INTERNET, true);
}

void HomePanel::setMessagesState(const QString &state, bool retryArmed)
{
    // One signal serves both properties, so a change in either sends it.
    if (state == m_messagesState && retryArmed == m_retryArmed)
        return;
    m_messagesState = state;
    m_retryArmed = retryArmed;
    Q_EMIT messagesStateChanged();
}
