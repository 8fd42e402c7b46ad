#pragma once

#include "ui/views/components/SkinnableAlert.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AnnonceUtils;
class BackKey;
class NavigatorManager;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;

/// Shows SkinnableAlert dialogs over the application. Holds what every dialog needs: the
/// engine that builds its skin, the device profile, the runtime's version text, the back
/// key whose default action a shown dialog suppresses, and the parent used when a caller
/// names none.
class Alerts : public QObject
{
    Q_OBJECT

public:
    using CloseHandler = std::function<void(quint32 detail)>;

    static inline const QUrl SkinUrl{QStringLiteral("qrc:/Velora/views/skins/AlertSkin.qml")};

    Alerts(QQmlEngine &engine, const AnnonceUtils &utils, QString versionText,
           BackKey *backKey = nullptr, QObject *parent = nullptr);

    /// The item dialogs are shown over when `show` names none: the application's.
    void setDefaultParent(QQuickItem *item) { m_defaultParent = item; }

    /// Builds a dialog with `labels` and shows it over `parent`, centred. `closeHandler`
    /// receives the flag of the button that closes it. Returns nullptr when there is no
    /// parent to show it over or its skin cannot be built.
    SkinnableAlert *show(const QString &message = {}, const QString &title = {},
                         quint32 flags = SkinnableAlert::OK, QQuickItem *parent = nullptr,
                         const CloseHandler &closeHandler = {},
                         const SkinnableAlert::Labels &labels = {});

    /// Like `show`, for a question the screen beneath waits on: while it is shown it is an
    /// overlay of `navigator` that a back request leaves open, so neither the back key nor
    /// the header leaves the screen before the answer.
    SkinnableAlert *ask(NavigatorManager &navigator, const QString &message, const QString &title,
                        quint32 flags, QQuickItem *parent, const CloseHandler &closeHandler,
                        const SkinnableAlert::Labels &labels = {});

private:
    QQmlComponent &skin();

    QQmlEngine &m_engine;
    const AnnonceUtils &m_utils;
    const QString m_versionText;
    QPointer<BackKey> m_backKey;
    QPointer<QQuickItem> m_defaultParent;
    QQmlComponent *m_skin = nullptr;
};
