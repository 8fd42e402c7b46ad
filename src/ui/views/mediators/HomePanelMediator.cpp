#include "ui/views/mediators/HomePanelMediator.h"

#include "core/framework/Signal.h"
#include "core/services/LocalPictures.h"
#include "ui/views/components/HomePanel.h"

HomePanelMediator::HomePanelMediator(HomePanel *view, LocalPictures &pictures, Signal &complete,
                                     Signal &error)
    : m_panel(view), m_pictures(pictures), m_complete(complete), m_error(error)
{
}

void HomePanelMediator::start()
{
    listenRetry();
    showOrLoad();
}

void HomePanelMediator::showOrLoad()
{
    if (isFilled()) {
        m_pictures.retryFailed();
        show();
        return;
    }
    // One outcome per load: whichever comes first takes the other listener away, so a
    // late failure never turns a shown list back into the retry message.
    Signal::stopListening(m_onComplete);
    Signal::stopListening(m_onError);
    m_onComplete = m_complete.listenOnce(this, [this] {
        Signal::stopListening(m_onError);
        show();
    });
    m_onError = m_error.listenOnce(this, [this] {
        Signal::stopListening(m_onComplete);
        listenRetry();
        showFailure();
    });
    load();
}

void HomePanelMediator::listenRetry()
{
    if (m_retry)
        return;
    m_retry = connect(m_panel, &HomePanel::annoncesEvent, this, [this](const AnnoncesEvent &event) {
        if (event.type != AnnoncesEvent::RETRY)
            return;
        disconnect(m_retry);
        m_retry = {};
        showOrLoad();
    });
}
