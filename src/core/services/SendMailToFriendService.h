#pragma once

#include "services/Gateway.h"

#include <QString>

struct AppSignals;

/// What the send-to-a-friend form sends.
struct MailToFriend
{
    QString title;
    QString link;
    QString name;
    QString email;
    QString friendName;
    QString friendEmail;
    bool subscribe = false;
};

/// Sends an ad to a friend; an answer that is false, zero, empty or absent is a failure.
class SendMailToFriendService
{
public:
    SendMailToFriendService(Gateway &gateway, AppSignals &appSignals);
    void send(const MailToFriend &mail);

    /// Whether an answer of the gateway means the mail was sent.
    static bool isSent(const AmfValue &result);

private:
    Gateway &m_gateway;
    AppSignals &m_signals;
};
