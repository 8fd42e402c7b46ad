#pragma once

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

/// What the app knows of its screen: its horizontal resolution held upright, its density
/// class, the current size of the application area, and the runtime's version text.
/// Filled from QScreen on a device, from a device profile on a desktop, by hand in tests.
///
/// Resolution and density class are physical; the application area is in device-independent
/// pixels, as windows report it, with the ratio that turns it into physical pixels. Nothing
/// derived from them changes with the orientation or the device pixel ratio.
class ScreenMetrics : public QObject
{
    Q_OBJECT

public:
    /// @p screenWidth is in physical pixels, in the upright orientation.
    ScreenMetrics(int screenWidth, int densityClass, QSizeF applicationSize, QString versionText,
                  qreal devicePixelRatio = 1, QObject *parent = nullptr);

    /// From what a screen reports in its current orientation: its size in device-independent
    /// pixels and its device pixel ratio. The application area starts as the whole screen.
    static std::unique_ptr<ScreenMetrics> ofScreen(QSize screenSize, qreal devicePixelRatio,
                                                   int densityClass, QString versionText);

    /// Physical pixels across the screen held upright: its short side.
    int screenWidth() const { return m_screenWidth; }
    int densityClass() const { return m_densityClass; }
    /// Device-independent pixels, as the window has them.
    QSizeF applicationSize() const { return m_applicationSize; }
    /// The application area in physical pixels, the unit the density class counts in.
    QSizeF applicationPixelSize() const { return m_applicationSize * m_devicePixelRatio; }
    qreal devicePixelRatio() const { return m_devicePixelRatio; }
    QString versionText() const { return m_versionText; }

    void setApplicationSize(QSizeF size);

Q_SIGNALS:
    void applicationSizeChanged();

private:
    int m_screenWidth;
    int m_densityClass;
    QSizeF m_applicationSize;
    QString m_versionText;
    qreal m_devicePixelRatio;
};
