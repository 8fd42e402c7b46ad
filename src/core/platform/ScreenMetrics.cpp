/*
 * Holds the screen's fixed physical figures beside an application size that may change and
 * announces itself when it does.
 */
#include "core/platform/ScreenMetrics.h"

#include <QtMath>

#include <algorithm>

// A ratio of zero or less becomes 1, so applicationPixelSize can't collapse or turn negative.
ScreenMetrics::ScreenMetrics(int screenWidth, int densityClass, QSizeF applicationSize,
                             QString versionText, qreal devicePixelRatio, QObject *parent)
    : QObject(parent), m_screenWidth(screenWidth), m_densityClass(densityClass),
      m_applicationSize(applicationSize), m_versionText(std::move(versionText)),
      m_devicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1)
{
}

std::unique_ptr<ScreenMetrics> ScreenMetrics::ofScreen(QSize screenSize, qreal devicePixelRatio,
                                                       int densityClass, QString versionText)
{
    // The short side: a phone started on its side keeps the width it has upright.
    const int upright = std::min(screenSize.width(), screenSize.height());
    // A screen of 800x360 at ratio 3 gives 360 * 3 = 1080 physical pixels, the same as when it
    // reports 360x800.
    return std::make_unique<ScreenMetrics>(qRound(upright * devicePixelRatio), densityClass,
                                           QSizeF(screenSize), std::move(versionText),
                                           devicePixelRatio);
}

void ScreenMetrics::setApplicationSize(QSizeF size)
{
    // Setting an equal size emits nothing, which spares listeners needless work.
    if (size == m_applicationSize)
        return;
    m_applicationSize = size;
    Q_EMIT applicationSizeChanged();
}
