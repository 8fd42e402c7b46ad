/*
 * Turns a filled-in contact form into one gateway call, leaving the call itself and its completion
 * signal to MailService.
 */
#include "core/services/SendMailService.h"

#include "core/controllers/signals/Signals.h"

using namespace Qt::StringLiterals;

SendMailService::SendMailService(Gateway &gateway, AppSignals &appSignals)
    : MailService(gateway, appSignals, appSignals.sendMailCompleteSignal)
{
}

int SendMailService::send(const MailToAnnonceur &mail)
{
    // The values travel without names, so their order is part of the call; a missing city keeps
    // its place as null.
    return call(u"contacterAnnonceur"_s,
                {AmfValue::string(mail.name), AmfValue::string(mail.email),
                 mail.ville ? AmfValue::string(*mail.ville) : AmfValue::null(),
                 AmfValue::string(mail.telephone), AmfValue::string(mail.message),
                 AmfValue::boolean(mail.subscribe), AmfValue::string(mail.link),
                 AmfValue::string(mail.title), AmfValue::string(mail.prix),
                 AmfValue::integer(mail.annonceId)});
}
