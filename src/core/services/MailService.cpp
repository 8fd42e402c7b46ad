/*
 * Sends mail requests through the gateway and turns each outcome into one of two shared signals.
 * call() numbers the request, the gateway's callbacks pass that number to answer(), and answer()
 * shows it in m_answering only while the signal is dispatched.
 */
#include "core/services/MailService.h"

#include "core/controllers/signals/Signals.h"

#include <utility>

using namespace Qt::StringLiterals;

MailService::MailService(Gateway &gateway, AppSignals &appSignals, Signal &complete)
    : m_gateway(gateway), m_signals(appSignals), m_complete(complete)
{
}

bool MailService::isSent(const AmfValue &result)
{
    switch (result.type()) {
    case AmfValue::Type::Undefined:
    case AmfValue::Type::Null:
        return false;
    case AmfValue::Type::Bool:
        return result.toBool();
    case AmfValue::Type::Integer:
    case AmfValue::Type::Double:
        // Any number but zero counts as sent, negative ones too.
        return result.toDouble() != 0;
    case AmfValue::Type::String:
        return !result.toString().isEmpty();
    case AmfValue::Type::Array:
        return !result.elements().isEmpty() || !result.associative().isEmpty();
    default:
        return true;
    }
}

int MailService::call(const QString &method, const QList<AmfValue> &arguments)
{
    // Counting up before use makes the first number 1, which leaves 0 to mean no call.
    const int call = ++m_lastCall;
    m_gateway.call(
        u"Mail"_s, method, arguments,
        [this, call](const AmfValue &result) {
            answer(call, isSent(result) ? m_complete : m_signals.annoncesErrorSignal);
        },
        [this, call] { answer(call, m_signals.annoncesErrorSignal); });
    return call;
}

void MailService::answer(int call, Signal &signal)
{
    // If a listener sets off another answer, the nested dispatch puts this number back, not 0, for
    // the listeners still to run.
    const int outer = std::exchange(m_answering, call);
    signal.dispatch();
    m_answering = outer;
}
