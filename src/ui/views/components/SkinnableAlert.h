#pragma once

#include "core/utils/SizeClass.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AnnonceUtils;
class QQmlComponent;

/// What a dialog's buttons read and how high their bar is, given to each dialog as it is
/// built: a question in French names its "Oui" and "Non" itself.
struct AlertLabels
{
    QString okLabel = QStringLiteral("OK");
    QString cancelLabel = QStringLiteral("Cancel");
    QString yesLabel = QStringLiteral("Yes");
    QString noLabel = QStringLiteral("No");
    int buttonHeight = 50;
};

/// The app's message and confirmation dialog: a title, a message and a bar of up to four
/// buttons. It reports the button that closed it once, then removes itself; nothing else
/// closes it (not the back key, not a press outside). Its look is AlertSkin.qml, which binds
/// to these properties and forwards button presses to `press`.
class SkinnableAlert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Shown through Alerts")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    /// The buttons to show, in bar order: maps with "flag" and "label".
    Q_PROPERTY(QVariantList buttons READ buttonModel NOTIFY buttonFlagsChanged)
    Q_PROPERTY(bool modal READ isModal NOTIFY modalChanged)
    Q_PROPERTY(int buttonHeight READ barHeight CONSTANT)
    Q_PROPERTY(int buttonTextSize READ buttonTextSize CONSTANT)
    Q_PROPERTY(int textSize READ textSize CONSTANT)
    Q_PROPERTY(qreal backgroundAlpha READ backgroundAlpha CONSTANT)
    /// Where the skin goes, relative to its parent: centred over it.
    Q_PROPERTY(QRectF geometry READ geometry NOTIFY geometryChanged)

public:
    static constexpr quint32 YES = 1;
    static constexpr quint32 NO = 2;
    static constexpr quint32 OK = 4;
    static constexpr quint32 CANCEL = 8;
    static constexpr quint32 NONMODAL = 0x8000;
    static constexpr quint32 ANY_BUTTON = OK | CANCEL | YES | NO;

    using Labels = AlertLabels;

    static constexpr qreal MinimumWidth = 300;
    static constexpr qreal MinimumHeight = 150;
    static constexpr qreal PreferredWidth = 300;
    static constexpr int TabletButtonTextSize = 20;
    static constexpr BySizeClass<int> TextSize{35, 23, 12, 18, 23};

    struct Button
    {
        quint32 flag;
        QString label;
        bool operator==(const Button &) const = default;
    };

    /// Takes its text sizes from this moment's device.
    SkinnableAlert(const AnnonceUtils &utils, const QString &versionText, const Labels &labels = {},
                   QObject *parent = nullptr);
    ~SkinnableAlert() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    quint32 buttonFlags() const { return m_buttonFlags; }
    /// Flags that name no button leave the dialog with its single OK button.
    void setButtonFlags(quint32 flags);
    bool isModal() const { return m_modal; }
    void setModal(bool modal);

    bool isIOS() const { return m_ios; }
    /// The buttons of `buttonFlags` in bar order: OK, Yes, No, Cancel; reversed on iOS.
    QList<Button> buttons() const;
    QVariantList buttonModel() const;
    int barHeight() const { return m_barHeight; }
    int buttonTextSize() const { return m_buttonTextSize; }
    int textSize() const { return m_textSize; }
    qreal backgroundAlpha() const { return 1; }
    QRectF geometry() const { return m_geometry; }

    /// Builds the skin over `parentItem` and opens it; false when the skin cannot be built.
    bool open(QQmlComponent &skin, QQuickItem *parentItem);
    /// The skin's popup object, once opened.
    QObject *popup() const { return m_popup; }
    /// The item the popup draws in, once opened.
    QQuickItem *popupItem() const;

    /// A press of the button of `flag`: sends the close notification once, then the dialog
    /// removes itself. Flags of buttons not shown are ignored.
    Q_INVOKABLE void press(quint32 flag);

Q_SIGNALS:
    /// The close notification; `detail` is the flag of the pressed button.
    void closed(quint32 detail);
    void textChanged();
    void titleChanged();
    void buttonFlagsChanged();
    void modalChanged();
    void geometryChanged();

private Q_SLOTS:
    /// Runs after each layout change of the skin or its parent (a rotation resizes the
    /// parent), so the dialog stays centred.
    void centre();

private:
    QString m_text;
    QString m_title;
    quint32 m_buttonFlags = OK;
    bool m_modal = true;
    const bool m_ios;
    /// The four buttons in the order the bar visits them.
    const QList<Button> m_allButtons;
    const int m_barHeight;
    const int m_buttonTextSize;
    const int m_textSize;
    QRectF m_geometry;
    QPointer<QQuickItem> m_parentItem;
    QPointer<QObject> m_popup;
    bool m_closed = false;
};
