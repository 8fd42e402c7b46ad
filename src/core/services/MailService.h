#pragma once

#include "services/Gateway.h"

#include <QString>

class Signal;
struct AppSignals;

/// One "Mail" method of the gateway. Its answers go out on the shared signals: the
/// method's completion signal, or AnnoncesErrorSignal, which the ad feeds raise as well.
/// While a listener runs, answeringCall() names the call being answered (0 for an answer
/// that is not a mail's), so a form takes only the answer of its own send.
class MailService
{
public:
    /// The call being answered while its signal is dispatched; 0 at any other time.
    int answeringCall() const { return m_answering; }

protected:
    using SentTest = bool (*)(const AmfValue &result);

    MailService(Gateway &gateway, AppSignals &appSignals, Signal &complete);
    /// Calls `method` of "Mail"; a result that passes `isSent` completes, any other result
    /// and a fault are failures. Returns the call's number, never 0.
    int call(const QString &method, const QList<AmfValue> &arguments, SentTest isSent);

private:
    void answer(int call, Signal &signal);

    Gateway &m_gateway;
    AppSignals &m_signals;
    Signal &m_complete;
    int m_lastCall = 0;
    int m_answering = 0;
};
