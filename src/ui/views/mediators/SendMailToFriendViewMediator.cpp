/*
 * Supplies the friend form's part of the shared mail flow: the base asks firstFailure() on a tap
 * and calls sendForm() only when that returns an empty text. The checks are a static function of
 * plain values, so they can run without a view.
 */
#include "ui/views/mediators/SendMailToFriendViewMediator.h"

#include "core/controllers/signals/Signals.h"
#include "core/services/SendMailToFriendService.h"
#include "ui/views/SendMailToFriendView.h"
#include "ui/views/components/Messages.h"

// The base keeps the view and the service under their general types for the shared steps; the
// members here hold the same objects under their own types, to reach this form's fields and its
// send().
SendMailToFriendViewMediator::SendMailToFriendViewMediator(SendMailToFriendView *view,
                                                           const Dependencies &dependencies,
                                                           SendMailToFriendService &service)
    : MailFormMediator(view, dependencies, service,
                       dependencies.appSignals.sendMailToFriendCompleteSignal,
                       Messages::TITRE_ENVOYER_A_UN_AMI),
      m_view(view), m_service(service)
{
}

// Stops at the first failure, so the user sees one message at a time: with "Al" as sender and a
// wrong friend address, only the name is reported.
QString SendMailToFriendViewMediator::check(const QString &fullname, const QString &email,
                                            const QString &friendFullname,
                                            const QString &friendEmail)
{
    if (!hasAtLeast3(fullname))
        return Messages::NOM_REQUIS;
    if (!isEmailAddress(email))
        return Messages::EMAIL_REQUIS;
    if (!hasAtLeast3(friendFullname))
        return Messages::NOM_AMI_REQUIS;
    if (!isEmailAddress(friendEmail))
        return Messages::EMAIL_AMI_REQUIS;
    return {};
}

QString SendMailToFriendViewMediator::firstFailure() const
{
    return check(m_view->fullname(), m_view->email(), m_view->friendFullname(),
                 m_view->friendEmail());
}

int SendMailToFriendViewMediator::sendForm()
{
    MailToFriend mail;
    // With no ad on the screen the title and link keep their defaults and the mail is still sent.
    if (const AnnoncePtr &annonce = m_view->screenData().annonce) {
        mail.title = annonce->title;
        mail.link = annonce->link;
    }
    mail.name = m_view->fullname();
    mail.email = m_view->email();
    mail.friendName = m_view->friendFullname();
    mail.friendEmail = m_view->friendEmail();
    mail.subscribe = m_view->subscribe();
    return m_service.send(mail);
}
