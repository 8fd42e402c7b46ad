/*
 * Turns a filled-in send-to-a-friend form into one gateway call, with MailService making the call
 * under this form's own completion signal.
 */
#include "core/services/SendMailToFriendService.h"

#include "core/controllers/signals/Signals.h"

using namespace Qt::StringLiterals;

SendMailToFriendService::SendMailToFriendService(Gateway &gateway, AppSignals &appSignals)
    : MailService(gateway, appSignals, appSignals.sendMailToFriendCompleteSignal)
{
}

int SendMailToFriendService::send(const MailToFriend &mail)
{
    // The values go by position: ad first, then sender, friend and subscription.
    return call(u"envoyerAUnAmi"_s,
                {AmfValue::string(mail.title), AmfValue::string(mail.link),
                 AmfValue::string(mail.name), AmfValue::string(mail.email),
                 AmfValue::string(mail.friendName), AmfValue::string(mail.friendEmail),
                 AmfValue::boolean(mail.subscribe)});
}
