#pragma once

#include "ui/views/MailFormView.h"
#include "ui/views/components/MobileComboBox.h"
#include "wire/models/vo/Criteria.h"

#include <QList>
#include <QPointer>

#include <optional>

/// The contact-the-advertiser form, pushed with the ad as its data: the sender's name,
/// e-mail, city (the search form's cities in a choice box; none chosen at first),
/// optional telephone and message, and the subscription box.
class SendMailView : public MailFormView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SendMailViewBase)
    Q_PROPERTY(QString tel READ tel WRITE setTel NOTIFY fieldsChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY fieldsChanged)
    /// The city box, set by the QML file.
    Q_PROPERTY(MobileComboBox *villeCB READ villeCB WRITE setVilleCB)

public:
    using MailFormView::MailFormView;

    QString tel() const { return m_tel; }
    void setTel(const QString &text) { setField(m_tel, text); }
    QString message() const { return m_message; }
    void setMessage(const QString &text) { setField(m_message, text); }

    MobileComboBox *villeCB() const { return m_villeCB; }
    void setVilleCB(MobileComboBox *box) { m_villeCB = box; }

    /// Makes `villes` the choices of the city box, none chosen.
    void refreshVilles(const QList<Ville> &villes);
    /// The chosen city, if any.
    std::optional<Ville> ville() const;

private:
    QString m_tel;
    QString m_message;
    QList<Ville> m_villes;
    QPointer<MobileComboBox> m_villeCB;
};
