#pragma once

#include "core/services/MailService.h"

#include <optional>

/// What the contact form sends to the advertiser.
struct MailToAnnonceur
{
    QString name;
    QString email;
    /// The chosen city's name; none when no city was chosen, sent as null.
    std::optional<QString> ville;
    QString telephone;
    QString message;
    bool subscribe = false;
    QString link;
    QString title;
    QString prix;
    int annonceId = 0;
};

/// Sends a message to an ad's advertiser with "contacterAnnonceur".
class SendMailService : public MailService
{
public:
    SendMailService(Gateway &gateway, AppSignals &appSignals);
    /// Returns the call's number (see answeringCall()).
    int send(const MailToAnnonceur &mail);
};
