#pragma once

#include "core/services/MailService.h"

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

/// Sends an ad to a friend with "envoyerAUnAmi".
class SendMailToFriendService : public MailService
{
public:
    SendMailToFriendService(Gateway &gateway, AppSignals &appSignals);
    /// Returns the call's number (see answeringCall()).
    int send(const MailToFriend &mail);
};
