#pragma once

#include "core/framework/Mediator.h"

#include <QString>

class Alerts;
class MailFormView;
class MailService;
class NavigatorManager;
class Signal;
class Toaster;
struct AppSignals;

/// What the two mail forms do alike. A tap on send shows the first failing check in a
/// dialog, or disables the form, says that the message is on its way and sends it. The
/// success dialog over the whole application then leads back to the ad; a failure
/// enables the form again with everything typed still in it.
///
/// AnnoncesErrorSignal is shared with the ad feeds and both mail services: the form takes
/// only the answers of its own send (MailService::answeringCall), so a feed that fails
/// while the form is shown, or a send left behind by an earlier form, changes nothing.
class MailFormMediator : public Mediator
{
    Q_OBJECT

public:
    struct Dependencies
    {
        AppSignals &appSignals;
        NavigatorManager &navigator;
        Alerts &alerts;
        Toaster &toaster;
    };

    void onRegister() override;

    /// The address check of both forms, over the whole text and case-sensitive: a
    /// lower-case letter, one or more of [A-Za-z0-9_.-], "@", one of [A-Za-z0-9_], one or
    /// more of [A-Za-z0-9_.-], ".", any of [A-Za-z0-9_.-], and two lower-case letters.
    static bool isEmailAddress(const QString &text);
    /// Lengths count characters as typed, with no trimming.
    static bool hasAtLeast3(const QString &text) { return text.size() >= 3; }

    /// The call whose answer the form waits for; 0 while none.
    int pendingCall() const { return m_pendingCall; }

protected:
    MailFormMediator(MailFormView *view, const Dependencies &dependencies, MailService &service,
                     Signal &complete, QString successTitle);

    /// The message of the first failing check, empty when the form may be sent.
    virtual QString firstFailure() const = 0;
    /// Sends the form's values; returns the call's number.
    virtual int sendForm() = 0;

    Dependencies m_deps;

private:
    void sendTapped();
    void sent();
    void failed();
    bool answersMine() const;

    MailFormView *m_view;
    MailService &m_service;
    Signal &m_complete;
    const QString m_successTitle;
    int m_pendingCall = 0;
};
