#pragma once

#include "ui/views/mediators/MailFormMediator.h"

class SendMailToFriendService;
class SendMailToFriendView;

/// Runs the send-to-a-friend form: its checks (the sender's name and e-mail, then the
/// friend's, in that order) and the sending.
class SendMailToFriendViewMediator final : public MailFormMediator
{
    Q_OBJECT

public:
    SendMailToFriendViewMediator(SendMailToFriendView *view, const Dependencies &dependencies,
                                 SendMailToFriendService &service);

    /// The first failing check of these values, empty when they may be sent.
    static QString check(const QString &fullname, const QString &email,
                         const QString &friendFullname, const QString &friendEmail);

protected:
    QString firstFailure() const override;
    int sendForm() override;

private:
    SendMailToFriendView *m_view;
    SendMailToFriendService &m_service;
};
