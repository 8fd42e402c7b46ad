/*
 * Holds the fields the mail forms share and announces their changes. The field setters emit only
 * when the value differs, which keeps a two-way QML binding from going round in circles. A tap on
 * send only becomes a signal here.
 */
#include "ui/views/MailFormView.h"

MailFormView::MailFormView(QQuickItem *parent) : Screen(parent) {}

QString MailFormView::annonceLine() const
{
    const AnnoncePtr &annonce = screenData().annonce;
    if (!annonce)
        return {};
    // The dash goes with the price: "Berline" at "5000 €" gives "Berline — 5000 €", and without a
    // price just "Berline".
    return annonce->prix.isEmpty() ? annonce->title : annonce->title + u" — " + annonce->prix;
}

void MailFormView::setField(QString &field, const QString &text)
{
    if (field == text)
        return;
    field = text;
    // One signal serves the fields of the derived forms too, so a change to one makes QML read
    // them all again.
    Q_EMIT fieldsChanged();
}

void MailFormView::setFullname(const QString &text)
{
    setField(m_fullname, text);
}

void MailFormView::setEmail(const QString &text)
{
    setField(m_email, text);
}

void MailFormView::setSubscribe(bool subscribe)
{
    if (subscribe == m_subscribe)
        return;
    m_subscribe = subscribe;
    Q_EMIT fieldsChanged();
}

void MailFormView::setFormEnabled(bool enabled)
{
    if (enabled == m_formEnabled)
        return;
    m_formEnabled = enabled;
    Q_EMIT formEnabledChanged();
}

void MailFormView::setSizeClass(int sizeClass)
{
    // Applied once: a later rotation keeps the sizes of the form as it was built.
    if (m_sizeClass)
        return;
    m_sizeClass = SizeClass(sizeClass);
    Q_EMIT sizeClassChanged();
}

void MailFormView::send()
{
    if (m_formEnabled)
        Q_EMIT sendTapped();
}
