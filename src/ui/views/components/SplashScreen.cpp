#include "views/components/SplashScreen.h"

#include <QQuickWindow>

SplashScreen::SplashScreen(QQuickItem *parent) : QQuickItem(parent) {}

void SplashScreen::dismiss()
{
    if (m_phase != Phase::Showing)
        return;
    // Nothing to fade when no frame has shown it.
    setPhase(m_onScreen ? Phase::Fading : Phase::Gone);
}

void SplashScreen::fadeFinished()
{
    if (m_phase == Phase::Fading)
        setPhase(Phase::Gone);
}

void SplashScreen::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange)
        return;
    disconnect(m_frames);
    if (data.window && !m_onScreen) {
        m_frames = connect(data.window, &QQuickWindow::frameSwapped, this, [this] {
            m_onScreen = true;
            disconnect(m_frames);
        });
    }
}

void SplashScreen::setPhase(Phase phase)
{
    m_phase = phase;
    if (phase == Phase::Gone)
        disconnect(m_frames);
    Q_EMIT phaseChanged();
}
