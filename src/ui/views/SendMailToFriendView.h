#pragma once

#include "ui/views/MailFormView.h"
#include "ui/views/skins/AppTheme.h"

#include <QTextDocumentFragment>

/// The send-to-a-friend form, pushed with the ad as its data: the sender's name and
/// e-mail, the friend's name and e-mail, the subscription box and the terms line.
class SendMailToFriendView : public MailFormView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SendMailToFriendViewBase)
    Q_PROPERTY(
        QString friendFullname READ friendFullname WRITE setFriendFullname NOTIFY fieldsChanged)
    Q_PROPERTY(QString friendEmail READ friendEmail WRITE setFriendEmail NOTIFY fieldsChanged)
    /// The terms line, as rich text; nothing reacts to a tap on it.
    Q_PROPERTY(QString conditions READ conditions CONSTANT)
    /// The same line without its markup, for a screen reader.
    Q_PROPERTY(QString conditionsText READ conditionsText CONSTANT)

public:
    static inline const QString CONDITIONS =
        QStringLiteral("En cliquant sur « Envoyer » ci-dessous, vous acceptez <u><font "
                       "color='%1'>les conditions d'utilisation.</font></u>")
            .arg(AppTheme::link().name());

    using MailFormView::MailFormView;

    QString friendFullname() const { return m_friendFullname; }
    void setFriendFullname(const QString &text) { setField(m_friendFullname, text); }
    QString friendEmail() const { return m_friendEmail; }
    void setFriendEmail(const QString &text) { setField(m_friendEmail, text); }
    QString conditions() const { return CONDITIONS; }
    QString conditionsText() const
    {
        return QTextDocumentFragment::fromHtml(CONDITIONS).toPlainText();
    }

private:
    QString m_friendFullname;
    QString m_friendEmail;
};
