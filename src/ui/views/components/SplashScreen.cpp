/*
 * Takes a start-up cover from showing to gone, with a fade between only if its picture was seen. A
 * timer first asks for the picture, QML reports it ready through `pictureReady`, and the next
 * frame swap after that marks it as seen for `dismiss` to consult.
 */
#include "ui/views/components/SplashScreen.h"

#include <QQuickWindow>
#include <QTimer>

SplashScreen::SplashScreen(QQuickItem *parent) : QQuickItem(parent)
{
    QTimer::singleShot(pictureDelayMs(), this, [this] {
        m_pictureWanted = true;
        Q_EMIT pictureWantedChanged();
    });
}

void SplashScreen::dismiss()
{
    if (m_phase != Phase::Showing)
        return;
    // Nothing to fade when no frame has shown its picture.
    setPhase(m_onScreen ? Phase::Fading : Phase::Gone);
}

void SplashScreen::warmUp()
{
    m_warming = true;
    Q_EMIT warmingChanged();
}

void SplashScreen::pictureReady()
{
    m_pictureReady = true;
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
    // Otherwise frames of the window just left would still count.
    disconnect(m_frames);
    if (data.window && !m_onScreen) {
        m_frames = connect(data.window, &QQuickWindow::frameSwapped, this, [this] {
            // A frame swapped before the picture was ready held only the ground.
            if (!m_pictureReady)
                return;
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
