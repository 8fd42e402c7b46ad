#pragma once

#include "core/utils/SizeClass.h"
#include "ui/views/Screen.h"

#include <QString>

#include <optional>

/// What the two mail forms have in common: the sender's name and e-mail, the subscription
/// box, the send button, the form's enabled state while a message is on its way, and the
/// sizes of the size class. The QML file binds the fields both ways and forwards the taps;
/// the checks and the sending are the mediator's.
class MailFormView : public Screen
{
    Q_OBJECT
    QML_ANONYMOUS
    /// The ad the form is about: its title and price.
    Q_PROPERTY(QString annonceLine READ annonceLine NOTIFY screenDataChanged)
    Q_PROPERTY(QString fullname READ fullname WRITE setFullname NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(bool subscribe READ subscribe WRITE setSubscribe NOTIFY fieldsChanged)
    /// False from a valid tap on send until the answer: every control is disabled.
    Q_PROPERTY(bool formEnabled READ isFormEnabled NOTIFY formEnabledChanged)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass); set once, when the
    /// form's content has been created.
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizeClassChanged)
    Q_PROPERTY(int padding READ padding NOTIFY sizeClassChanged)
    Q_PROPERTY(int sendButtonHeight READ sendButtonHeight NOTIFY sizeClassChanged)
    Q_PROPERTY(int sendButtonWidth READ sendButtonWidth NOTIFY sizeClassChanged)
    /// A real: 12.5 at dpi160.
    Q_PROPERTY(qreal textSize READ textSize NOTIFY sizeClassChanged)
    Q_PROPERTY(int messageHeight READ messageHeight NOTIFY sizeClassChanged)
    /// The smaller text of a note under the fields.
    Q_PROPERTY(qreal noteTextSize READ noteTextSize NOTIFY sizeClassChanged)

public:
    static constexpr BySizeClass<int> Padding{30, 20, 10, 15, 20};
    static constexpr BySizeClass<int> SendButtonHeight{112, 80, 45, 60, 80};
    static constexpr BySizeClass<int> SendButtonWidth{350, 250, 120, 200, 250};
    static constexpr BySizeClass<qreal> TextSize{35, 23, 12.5, 18, 23};
    static constexpr BySizeClass<int> MessageHeight{300, 220, 100, 180, 220};
    static constexpr BySizeClass<qreal> NoteTextSize{26, 17, 10, 13, 17};
    // Before the table applies.
    static constexpr qreal InitialTextSize = 12.5;
    static constexpr int InitialMessageHeight = 100;

    explicit MailFormView(QQuickItem *parent = nullptr);

    QString annonceLine() const;
    QString fullname() const { return m_fullname; }
    void setFullname(const QString &text);
    QString email() const { return m_email; }
    void setEmail(const QString &text);
    bool subscribe() const { return m_subscribe; }
    void setSubscribe(bool subscribe);

    bool isFormEnabled() const { return m_formEnabled; }
    void setFormEnabled(bool enabled);

    int sizeClass() const { return m_sizeClass ? int(*m_sizeClass) : -1; }
    void setSizeClass(int sizeClass);
    int padding() const { return Padding.valueOr(m_sizeClass, Padding.dpi160); }
    int sendButtonHeight() const
    {
        return SendButtonHeight.valueOr(m_sizeClass, SendButtonHeight.dpi160);
    }
    int sendButtonWidth() const
    {
        return SendButtonWidth.valueOr(m_sizeClass, SendButtonWidth.dpi160);
    }
    qreal textSize() const { return TextSize.valueOr(m_sizeClass, InitialTextSize); }
    int messageHeight() const { return MessageHeight.valueOr(m_sizeClass, InitialMessageHeight); }
    qreal noteTextSize() const { return NoteTextSize.valueOr(m_sizeClass, NoteTextSize.dpi160); }

    /// A tap on the send button; ignored while the form is disabled.
    Q_INVOKABLE void send();

Q_SIGNALS:
    void sendTapped();
    void fieldsChanged();
    void formEnabledChanged();
    void sizeClassChanged();

protected:
    /// Sets `field` to `text` and announces it.
    void setField(QString &field, const QString &text);

private:
    QString m_fullname;
    QString m_email;
    bool m_subscribe = false;
    bool m_formEnabled = true;
    std::optional<SizeClass> m_sizeClass;
};
