/*
 * Drives a home panel through showing, loading, retry and refresh, and leaves the loading itself
 * to the subclass. Listeners for the outcome are armed before load() or reload() is called, so an
 * outcome signalled during that call is still heard. Load and refresh share one pair of these
 * listeners: a refresh started during a load takes over the wait, and an error then counts as a
 * failed refresh.
 */
#include "ui/views/mediators/HomePanelMediator.h"

#include "core/framework/Signal.h"
#include "core/services/LocalPictures.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/components/HomePanel.h"
#include "ui/views/components/Toaster.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcHome, "velora.home", QtWarningMsg)
} // namespace

HomePanelMediator::HomePanelMediator(const Panel &panel, LocalPictures &pictures, Toaster &toaster,
                                     VeloraTracker &tracker)
    : m_panel(panel), m_pictures(pictures), m_toaster(toaster), m_tracker(tracker)
{
}

void HomePanelMediator::start()
{
    listenRetry();
    connect(m_panel.view, &HomePanel::annoncesEvent, this, [this](const AnnoncesEvent &event) {
        if (event.type == AnnoncesEvent::REFRESH)
            refresh();
    });
    // With this mediator as the context, so that a panel shown again asks for each toast once.
    connect(m_panel.view, &HomePanel::toastRequested, this,
            [this](const QString &text) { m_toaster.show(text); });
    showOrLoad();
}

void HomePanelMediator::showOrLoad()
{
    if (isFilled()) {
        m_pictures.retryFailed();
        show();
        return;
    }
    awaitOutcome([this] {
        // A load started by RETRY has used up its listener, so a new one is connected before the
        // panel offers its retry. After the first load the old one is still there and this changes
        // nothing.
        listenRetry();
        showFailure();
    });
    load();
}

void HomePanelMediator::refresh()
{
    m_tracker.trackEvent(m_panel.category, ACTUALISER);
    awaitOutcome([this] {
        qCWarning(lcHome) << "The" << m_panel.category
                          << "panel could not be reloaded: it keeps what it showed";
        m_panel.view->refreshFailed();
    });
    reload();
}

void HomePanelMediator::awaitOutcome(std::function<void()> failed)
{
    // One outcome per load: whichever comes first takes the other listener away, so a
    // late failure never turns a shown list back into the retry message.
    Signal::stopListening(m_onComplete);
    Signal::stopListening(m_onError);
    m_onComplete = m_panel.complete.listenOnce(this, [this] {
        Signal::stopListening(m_onError);
        show();
    });
    m_onError = m_panel.error.listenOnce(this, [this, failed = std::move(failed)] {
        Signal::stopListening(m_onComplete);
        failed();
    });
}

void HomePanelMediator::listenRetry()
{
    if (m_retry)
        return;
    m_retry =
        connect(m_panel.view, &HomePanel::annoncesEvent, this, [this](const AnnoncesEvent &event) {
            if (event.type != AnnoncesEvent::RETRY)
                return;
            // Dropped before the new load starts, so further taps during it do not start another.
            disconnect(m_retry);
            m_retry = {};
            showOrLoad();
        });
}
