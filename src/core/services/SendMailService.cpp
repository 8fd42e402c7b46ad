#include "services/SendMailService.h"

#include "controllers/signals/Signals.h"

using namespace Qt::StringLiterals;

SendMailService::SendMailService(Gateway &gateway, AppSignals &appSignals)
    : m_gateway(gateway), m_signals(appSignals)
{
}

void SendMailService::send(const MailToAnnonceur &mail)
{
    m_gateway.call(
        u"Mail"_s, u"contacterAnnonceur"_s,
        {AmfValue::string(mail.name), AmfValue::string(mail.email), AmfValue::string(mail.ville),
         AmfValue::string(mail.telephone), AmfValue::string(mail.message),
         AmfValue::boolean(mail.subscribe), AmfValue::string(mail.link),
         AmfValue::string(mail.title), AmfValue::string(mail.prix),
         AmfValue::integer(mail.annonceId)},
        [this](const AmfValue &) { m_signals.sendMailCompleteSignal.dispatch(); },
        [this] { m_signals.annoncesErrorSignal.dispatch(); });
}
