#pragma once

#include "ui/mediation/MediatedView.h"
#include "ui/views/events/AnnoncesEvent.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

/// A home screen panel that shows a list it loads itself (the brand grid, the good deals).
/// Until the list is shown a messages panel stands in its place, "loading" at first; a
/// failure turns it to "noInternet" and makes the next tap anywhere on the panel a retry.
/// A pull of the home reloads the list shown, with "loading" over it until the answer; a
/// reload that fails leaves the list as it was and says so in a toast. The QML file draws
/// the messages panel while `messagesState` is not empty.
class HomePanel : public MediatedView
{
    Q_OBJECT
    QML_ANONYMOUS
    /// The state of the messages panel, empty once the list is shown.
    Q_PROPERTY(QString messagesState READ messagesState NOTIFY messagesStateChanged)
    /// The whole panel is a retry button while this holds.
    Q_PROPERTY(bool retryArmed READ isRetryArmed NOTIFY messagesStateChanged)

public:
    explicit HomePanel(QQuickItem *parent = nullptr);

    QString messagesState() const { return m_messagesState; }
    bool isRetryArmed() const { return m_retryArmed; }

    /// A tap anywhere on the panel: the first one after a failure shows "loading" again
    /// and raises RETRY; any other does nothing.
    Q_INVOKABLE void tapped();
    /// The home was pulled past its refresh distance: over the list shown, "loading" and
    /// REFRESH; after a failure, a retry as a tap makes; while loading, nothing.
    void pulled();
    /// The reload failed: the list shown stays, and a toast says what "noInternet" says.
    void refreshFailed();

Q_SIGNALS:
    /// RETRY and REFRESH, for the mediator.
    void annoncesEvent(const AnnoncesEvent &event);
    void toastRequested(const QString &text);
    void messagesStateChanged();

protected:
    /// The list is shown: the messages panel goes for good.
    void removeMessages();
    /// The load failed: "noInternet", and the next tap retries.
    void showRetry();

private:
    void setMessagesState(const QString &state, bool retryArmed);

    QString m_messagesState;
    bool m_retryArmed = false;
};
