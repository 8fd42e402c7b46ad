/*
 * Sends a numbered call to the gateway and turns its result or fault into one signal, with the
 * number readable while listeners run.
 */
#include "services/MailService.h"

#include "controllers/signals/Signals.h"

#include <utility>

using namespace Qt::StringLiterals;

MailService::MailService(Gateway &gateway, AppSignals &appSignals, Signal &complete)
    : m_gateway(gateway), m_signals(appSignals), m_complete(complete)
{
}

int MailService::call(const QString &method, const QList<AmfValue> &arguments, SentTest isSent)
{
    const int call = ++m_lastCall;
    m_gateway.call(
        u"Mail"_s, method, arguments,
        [this, call, isSent](const AmfValue &result) {
            answer(call, isSent(result) ? m_complete : m_signals.annoncesErrorSignal);
        },
        [this, call] { answer(call, m_signals.annoncesErrorSignal); });
    return call;
}

void MailService::answer(int call, Signal &signal)
{
    // The outer number is put back afterwards, so if answer 2 arrives while 1 is dispatched, 1 is
    // current again once 2 is done.
    const int outer = std::exchange(m_answering, call);
    signal.dispatch();
    m_answering = outer;
}
