#pragma once

#include "models/vo/Criteria.h"
#include "views/MailFormView.h"

#include <QList>
#include <QStringList>

#include <optional>

/// The contact-the-advertiser form, pushed with the ad as its data: the sender's name,
/// e-mail, city (a pop-up list of the search form's cities; none chosen at first),
/// optional telephone and message, and the subscription box.
class SendMailView : public MailFormView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SendMailViewBase)
    Q_PROPERTY(QString tel READ tel WRITE setTel NOTIFY fieldsChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY fieldsChanged)
    /// The names shown by the city list.
    Q_PROPERTY(QStringList villeNames READ villeNames NOTIFY villesChanged)
    /// The chosen city's row, -1 while none is chosen.
    Q_PROPERTY(int villeIndex READ villeIndex NOTIFY villeIndexChanged)
    /// The city list is open; when this turns false the list closes.
    Q_PROPERTY(bool villeListOpen READ isVilleListOpen NOTIFY villeListOpenChanged)

public:
    using MailFormView::MailFormView;

    QString tel() const { return m_tel; }
    void setTel(const QString &text) { setField(m_tel, text); }
    QString message() const { return m_message; }
    void setMessage(const QString &text) { setField(m_message, text); }

    /// Makes `villes` the choices of the city list.
    void refreshVilles(const QList<Ville> &villes);
    QStringList villeNames() const { return m_villeNames; }
    int villeIndex() const { return m_villeIndex; }
    /// The chosen city, if any.
    std::optional<Ville> ville() const;

    bool isVilleListOpen() const { return m_villeListOpen; }

    /// The city list was opened.
    Q_INVOKABLE void openVilles();
    /// The city at `index` was chosen, which closes the list.
    Q_INVOKABLE void chooseVille(int index);
    /// The list goes with no choice (the back key, or a tap beside it); nothing when it is
    /// not open.
    Q_INVOKABLE void dismissVilles();

Q_SIGNALS:
    void villeListOpened();
    void villeChosen();
    void villeListDismissed();
    void villesChanged();
    void villeIndexChanged();
    void villeListOpenChanged();

private:
    QString m_tel;
    QString m_message;
    QList<Ville> m_villes;
    QStringList m_villeNames;
    int m_villeIndex = -1;
    bool m_villeListOpen = false;

    void setVilleListOpen(bool open);
};
