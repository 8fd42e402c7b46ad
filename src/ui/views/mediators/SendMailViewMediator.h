#pragma once

#include "ui/views/mediators/MailFormMediator.h"

class AnnonceSearchModel;
class AnnonceSearchService;
class SendMailService;
class SendMailView;

/// Runs the contact form: its checks (name, e-mail, telephone, message, in that order),
/// its city list and the sending. While the city list is open back navigation cannot
/// leave the form: a back request closes the list alone.
class SendMailViewMediator final : public MailFormMediator
{
    Q_OBJECT

public:
    SendMailViewMediator(SendMailView *view, const Dependencies &dependencies,
                         SendMailService &service, AnnonceSearchModel &annonceSearch,
                         AnnonceSearchService &annonceSearchService);

    void onRegister() override;

    /// The first failing check of these values, empty when they may be sent.
    static QString check(const QString &fullname, const QString &email, const QString &tel,
                         const QString &message);

protected:
    QString firstFailure() const override;
    int sendForm() override;

private:
    SendMailView *m_view;
    SendMailService &m_service;
    AnnonceSearchModel &m_annonceSearch;
    AnnonceSearchService &m_annonceSearchService;
};
