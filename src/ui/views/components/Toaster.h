#pragma once

#include "core/utils/SizeClass.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AnnonceUtils;
class QQmlComponent;
class QQmlEngine;

/// Short one-line notices at the bottom of the screen that take no input and close by
/// themselves. Never two at once: a toast asked for while another shows waits its turn and
/// comes, in order of request, once the previous one has faded out. Its look is
/// ToastSkin.qml, which binds to these properties.
class Toaster : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application context")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    /// "normal" while a toast shows, "closed" while it fades out.
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    /// In pixels; a real, 12.5 at dpi160.
    Q_PROPERTY(qreal textSize READ textSize NOTIFY textSizeChanged)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)

public:
    static constexpr int Duration = 2000;
    static constexpr int FadeDuration = 300;
    static constexpr BySizeClass<qreal> TextSize{40, 23, 12.5, 18, 23};
    static inline const QUrl SkinUrl{QStringLiteral("qrc:/Velora/views/skins/ToastSkin.qml")};

    Toaster(QQmlEngine &engine, const AnnonceUtils &utils, QObject *parent = nullptr);
    ~Toaster() override;

    /// The item toasts are shown over: the application's.
    void setParentItem(QQuickItem *item) { m_parentItem = item; }

    /// Shows `text` now, or after the toasts already waiting.
    void show(const QString &text);

    QString text() const { return m_text; }
    QString state() const { return m_state; }
    qreal textSize() const { return m_textSize; }
    int fadeDuration() const { return FadeDuration; }
    bool isShowing() const { return !m_state.isEmpty(); }
    QList<QString> pending() const { return m_queue; }
    /// The skin of the toast on the display, if any.
    QQuickItem *item() const { return m_item; }
    const QTimer &displayTimer() const { return m_displayTimer; }
    const QTimer &fadeTimer() const { return m_fadeTimer; }

public Q_SLOTS:
    /// The toast's time is over: it fades out.
    void onDisplayTimeout();
    /// The fade is over: the toast leaves and the next one, if any, shows.
    void onFadeTimeout();

Q_SIGNALS:
    void textChanged();
    void stateChanged();
    void textSizeChanged();

private:
    void showNext();
    void setState(const QString &state);

    QQmlEngine &m_engine;
    const AnnonceUtils &m_utils;
    QPointer<QQuickItem> m_parentItem;
    QQmlComponent *m_skin = nullptr;
    QPointer<QQuickItem> m_item;
    QQueue<QString> m_queue;
    QString m_text;
    QString m_state;
    qreal m_textSize = TextSize.dpi160;
    QTimer m_displayTimer;
    QTimer m_fadeTimer;
};
