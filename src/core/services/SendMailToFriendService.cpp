/*
 * Turns the send-to-a-friend form into one gateway call and hands over isSent, which sorts the
 * answer by its type.
 */
#include "services/SendMailToFriendService.h"

#include "controllers/signals/Signals.h"

using namespace Qt::StringLiterals;

SendMailToFriendService::SendMailToFriendService(Gateway &gateway, AppSignals &appSignals)
    : MailService(gateway, appSignals, appSignals.sendMailToFriendCompleteSignal)
{
}

bool SendMailToFriendService::isSent(const AmfValue &result)
{
    switch (result.type()) {
    case AmfValue::Type::Undefined:
    case AmfValue::Type::Null:
        return false;
    case AmfValue::Type::Bool:
        return result.toBool();
    case AmfValue::Type::Integer:
    case AmfValue::Type::Double:
        // Negative numbers and fractions count as sent too: -1 or 0.5 passes, 0 and 0.0 fail.
        return result.toDouble() != 0;
    case AmfValue::Type::String:
        // Only length matters: "0" and "false" are texts that count as sent.
        return !result.toString().isEmpty();
    case AmfValue::Type::Array:
        // Either part is enough: an array with only associative entries counts as sent.
        return !result.elements().isEmpty() || !result.associative().isEmpty();
    default:
        return true;
    }
}

int SendMailToFriendService::send(const MailToFriend &mail)
{
    return call(u"envoyerAUnAmi"_s,
                {AmfValue::string(mail.title), AmfValue::string(mail.link),
                 AmfValue::string(mail.name), AmfValue::string(mail.email),
                 AmfValue::string(mail.friendName), AmfValue::string(mail.friendEmail),
                 AmfValue::boolean(mail.subscribe)},
                &SendMailToFriendService::isSent);
}
