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
    setMessagesState(AnnoncesContentsMessages::LOADING, false);
    Q_EMIT annoncesEvent(AnnoncesEvent{AnnoncesEvent::RETRY});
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
    if (state == m_messagesState && retryArmed == m_retryArmed)
        return;
    m_messagesState = state;
    m_retryArmed = retryArmed;
    Q_EMIT messagesStateChanged();
}
