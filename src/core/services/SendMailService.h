#pragma once

#include "services/Gateway.h"

#include <QString>

struct AppSignals;

/// What the contact form sends to the advertiser.
struct MailToAnnonceur
{
    QString name;
    QString email;
    QString ville;
    QString telephone;
    QString message;
    bool subscribe = false;
    QString link;
    QString title;
    QString prix;
    int annonceId = 0;
};

/// Sends a message to an ad's advertiser; any answer means it was sent.
class SendMailService
{
public:
    SendMailService(Gateway &gateway, AppSignals &appSignals);
    void send(const MailToAnnonceur &mail);

private:
    Gateway &m_gateway;
    AppSignals &m_signals;
};
