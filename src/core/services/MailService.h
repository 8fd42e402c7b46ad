#pragma once

#include "core/services/Gateway.h"

#include <QString>

class Signal;
struct AppSignals;

/// One "Mail" method of the gateway. Its answers go out on the shared signals: the
/// method's completion signal, or AnnoncesErrorSignal, which the ad feeds raise as well.
/// Only a result that says yes means sent: false, zero, an empty text or list, null and no
/// result at all are failures, so that the user is never thanked for a mail not sent.
/// While a listener runs, answeringCall() names the call being answered (0 for an answer
/// that is not a mail's), so a form takes only the answer of its own send.
class MailService
{
public:
    /// The call being answered while its signal is dispatched; 0 at any other time.
    int answeringCall() const { return m_answering; }

    /// Whether an answer of the gateway means the mail was sent.
    static bool isSent(const AmfValue &result);

protected:
    MailService(Gateway &gateway, AppSignals &appSignals, Signal &complete);
    /// Calls `method` of "Mail"; a result that isSent() completes, any other result and a
    /// fault are failures. Returns the call's number, never 0.
    int call(const QString &method, const QList<AmfValue> &arguments);

private:
    void answer(int call, Signal &signal);

    Gateway &m_gateway;
    AppSignals &m_signals;
    Signal &m_complete;
    int m_lastCall = 0;
    int m_answering = 0;
};
