#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// What shows while the app starts, and only then: the splash goes as soon as the home
/// screen is ready. Dismissed before a frame has shown its picture, it goes at once (the
/// user saw at most its plain ground); dismissed once its picture was on the screen, it
/// fades out over `fadeMs`. Gone, it holds no picture.
class SplashScreen : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SplashScreenBase)
    Q_PROPERTY(bool fading READ isFading NOTIFY phaseChanged)
    Q_PROPERTY(bool gone READ isGone NOTIFY phaseChanged)
    Q_PROPERTY(int fadeMs READ fadeMs CONSTANT)
    Q_PROPERTY(bool pictureWanted READ isPictureWanted NOTIFY pictureWantedChanged)
    Q_PROPERTY(bool warming READ isWarming NOTIFY warmingChanged)

public:
    explicit SplashScreen(QQuickItem *parent = nullptr);

    bool isFading() const { return m_phase == Phase::Fading; }
    bool isGone() const { return m_phase == Phase::Gone; }
    static constexpr int fadeMs() { return 120; }
    /// The picture is read only once the start has lasted `pictureDelayMs`: a quick start
    /// shows the plain ground and spends nothing on decoding the picture.
    bool isPictureWanted() const { return m_pictureWanted; }
    static constexpr int pictureDelayMs() { return 250; }

    /// For one frame while the screens are built: draws a text, a picture and a rounded
    /// rectangle like the home screen's, a few pixels in a corner, so that the renderer
    /// readies their pipelines then rather than in the home screen's first frame.
    void warmUp();
    bool isWarming() const { return m_warming; }

    /// The home screen is ready: the splash goes.
    void dismiss();
    /// The picture is decoded: the next frame shows it.
    Q_INVOKABLE void pictureReady();
    /// The QML fade has ended.
    Q_INVOKABLE void fadeFinished();

Q_SIGNALS:
    void phaseChanged();
    void pictureWantedChanged();
    void warmingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    enum class Phase
    {
        Showing,
        Fading,
        Gone,
    };
    void setPhase(Phase phase);

    Phase m_phase = Phase::Showing;
    bool m_pictureWanted = false;
    bool m_warming = false;
    bool m_pictureReady = false;
    bool m_onScreen = false;
    QMetaObject::Connection m_frames;
};
