/*
 * Drives a mail form from tap to answer, leaving the checks and the message itself to the subclass
 * through firstFailure() and sendForm(). A send stores its call number in m_pendingCall; the
 * success and error signals, which other senders also raise, are acted on only while that number
 * matches the call being answered. Either answer resets the number to 0.
 */
#include "ui/views/mediators/MailFormMediator.h"

#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/services/MailService.h"
#include "ui/views/MailFormView.h"
#include "ui/views/components/Alerts.h"
#include "ui/views/components/Messages.h"
#include "ui/views/components/Toaster.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

MailFormMediator::MailFormMediator(MailFormView *view, const Dependencies &dependencies,
                                   MailService &service, Signal &complete, QString successTitle)
    : m_deps(dependencies), m_view(view), m_service(service), m_complete(complete),
      m_successTitle(std::move(successTitle))
{
}

bool MailFormMediator::isEmailAddress(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        u"[a-z][A-Za-z0-9_.\\-]+@[A-Za-z0-9_][A-Za-z0-9_.\\-]+\\.[A-Za-z0-9_.\\-]*[a-z]{2}"_s));
    return pattern.match(text).hasMatch();
}

void MailFormMediator::onRegister()
{
    connect(m_view, &MailFormView::sendTapped, this, &MailFormMediator::sendTapped);
    m_complete.listen(this, [this] {
        if (answersMine())
            sent();
    });
    m_deps.appSignals.annoncesErrorSignal.listen(this, [this] {
        if (answersMine())
            failed();
    });
}

bool MailFormMediator::answersMine() const
{
    // The test against 0 keeps an idle form from matching when the service has no call to name.
    return m_pendingCall != 0 && m_service.answeringCall() == m_pendingCall;
}

void MailFormMediator::sendTapped()
{
    if (const QString failure = firstFailure(); !failure.isEmpty()) {
        m_deps.alerts.show(failure);
        return;
    }
    m_view->setFormEnabled(false);
    m_deps.toaster.show(Messages::ENVOI_EN_COURS);
    m_pendingCall = sendForm();
}

void MailFormMediator::sent()
{
    m_pendingCall = 0;
    // The form stays disabled until it is left.
    NavigatorManager &navigator = m_deps.navigator;
    // The handler outlives neither the navigator nor the dialog, which is modal over the
    // whole application, so it holds nothing of this mediator.
    m_deps.alerts.ask(navigator, Messages::MESSAGE_ENVOYE, m_successTitle, SkinnableAlert::OK,
                      nullptr, [&navigator](quint32) { navigator.goBack(); });
}

void MailFormMediator::failed()
{
    m_pendingCall = 0;
    m_view->setFormEnabled(true);
    m_deps.toaster.show(Messages::ECHEC_ENVOI);
}
