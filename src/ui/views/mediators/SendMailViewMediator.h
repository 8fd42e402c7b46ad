#pragma once

#include "views/mediators/MailFormMediator.h"

#include <QTimer>

class AnnonceSearchModel;
class BackKey;
class AnnonceSearchService;
class SendMailService;
class SendMailView;

/// Runs the contact form: its checks (name, e-mail, telephone, message, in that order),
/// its city list and the sending. While the city list is open back navigation cannot
/// leave the form: the back key closes the list alone (the box takes it).
class SendMailViewMediator final : public MailFormMediator
{
    Q_OBJECT

public:
    /// After a dismissal with the back key, back navigation waits this long, so that the
    /// key press that closed the list does not also leave the form.
    static constexpr int ReleaseDelay = 10;

    SendMailViewMediator(SendMailView *view, const Dependencies &dependencies,
                         SendMailService &service, AnnonceSearchModel &annonceSearch,
                         AnnonceSearchService &annonceSearchService, BackKey &backKey);

    void onRegister() override;

    /// The first failing check of these values, empty when they may be sent.
    static QString check(const QString &fullname, const QString &email, const QString &tel,
                         const QString &message);

    const QTimer &releaseTimer() const { return m_releaseTimer; }

public Q_SLOTS:
    /// A city was chosen, or the delay after a dismissal is over: back navigation may leave
    /// the form again.
    void releaseBackNavigation();

protected:
    QString firstFailure() const override;
    int sendForm() override;

private:
    void holdBackNavigation();

    SendMailView *m_view;
    SendMailService &m_service;
    AnnonceSearchModel &m_annonceSearch;
    AnnonceSearchService &m_annonceSearchService;
    BackKey &m_backKey;
    QTimer m_releaseTimer;
};
