/*
 * Opens dialogs with one shared skin over a parent item. show() sets an alert up, connects its
 * handlers and opens it; ask() adds a navigator overlay that lasts as long as the question. Both
 * return null when no dialog could be opened, so callers must check.
 */
#include "ui/views/components/Alerts.h"

#include "core/navigation/NavigatorManager.h"
#include "core/platform/BackKey.h"

#include <QQmlComponent>
#include <QQuickItem>

Alerts::Alerts(QQmlEngine &engine, const AnnonceUtils &utils, QString versionText, BackKey *backKey,
               QObject *parent)
    : QObject(parent), m_engine(engine), m_utils(utils), m_versionText(std::move(versionText)),
      m_backKey(backKey)
{
}

QQmlComponent &Alerts::skin()
{
    // Built once: every dialog shares the compiled skin.
    if (!m_skin)
        m_skin = new QQmlComponent(&m_engine, SkinUrl, QQmlComponent::PreferSynchronous, this);
    return *m_skin;
}

SkinnableAlert *Alerts::show(const QString &message, const QString &title, quint32 flags,
                             QQuickItem *parent, const CloseHandler &closeHandler,
                             const SkinnableAlert::Labels &labels)
{
    // The default parent may be unset or gone; then nothing is created.
    QQuickItem *over = parent ? parent : m_defaultParent.data();
    if (!over)
        return nullptr;
    // Owned by the item it is shown over, so it cannot outlive it.
    auto *alert = new SkinnableAlert(m_utils, m_versionText, labels, over);
    alert->setModal(!(flags & SkinnableAlert::NONMODAL));
    alert->setButtonFlags(flags);
    alert->setText(message);
    alert->setTitle(title);
    // Connected before open(), with the alert as context, so the connection ends with the alert.
    if (closeHandler)
        connect(alert, &SkinnableAlert::closed, alert, closeHandler);
    // While the dialog exists, a press of the back key does not have its default effect.
    if (m_backKey)
        connect(m_backKey, &BackKey::pressed, alert,
                [backKey = m_backKey] { backKey->suppressDefault(); });
    if (!alert->open(skin(), over)) {
        // It never opened, so nothing would close it and it would stay with its parent item.
        delete alert;
        return nullptr;
    }
    return alert;
}

SkinnableAlert *Alerts::ask(NavigatorManager &navigator, const QString &message,
                            const QString &title, quint32 flags, QQuickItem *parent,
                            const CloseHandler &closeHandler, const SkinnableAlert::Labels &labels)
{
    // The answer closes the overlay before its handler runs, which may go back at once.
    Overlay *question = navigator.openOverlay(this, Overlay::OnBack::Wait);
    // The overlay is held by a QPointer because it will belong to the alert and may be gone when
    // the answer comes; the handler then still runs.
    SkinnableAlert *alert = show(
        message, title, flags, parent,
        [question = QPointer<Overlay>(question), closeHandler](quint32 detail) {
            if (question)
                question->close();
            if (closeHandler)
                closeHandler(detail);
        },
        labels);
    // With no dialog there is no answer to close the overlay and no alert to own it, so it is
    // closed here.
    if (!alert) {
        question->close();
        return nullptr;
    }
    // Gone with the dialog, however it goes.
    question->setParent(alert);
    return alert;
}
