#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// What shows while the app starts, and only then: the splash goes as soon as the home
/// screen is ready. Dismissed before the window has shown a frame, it never appears;
/// dismissed once on the screen, it fades out over `fadeMs`. Gone, it holds no picture.
class SplashScreen : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SplashScreenBase)
    Q_PROPERTY(bool fading READ isFading NOTIFY phaseChanged)
    Q_PROPERTY(bool gone READ isGone NOTIFY phaseChanged)
    Q_PROPERTY(int fadeMs READ fadeMs CONSTANT)

public:
    explicit SplashScreen(QQuickItem *parent = nullptr);

    bool isFading() const { return m_phase == Phase::Fading; }
    bool isGone() const { return m_phase == Phase::Gone; }
    static constexpr int fadeMs() { return 120; }

    /// The home screen is ready: the splash goes.
    void dismiss();
    /// The QML fade has ended.
    Q_INVOKABLE void fadeFinished();

Q_SIGNALS:
    void phaseChanged();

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
    bool m_onScreen = false;
    QMetaObject::Connection m_frames;
};
