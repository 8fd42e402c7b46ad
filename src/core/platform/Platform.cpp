/*
 * Translates what Qt reports about the system, its display density and its default font into the
 * app's own codes and scales.
 */
#include "core/platform/Platform.h"

#include <QFont>
#include <QGuiApplication>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace Platform {

QString versionText()
{
    const QString product = QSysInfo::productType();
    // Stays in place for any product type not matched below, such as a Linux distribution's name.
    QString code = u"LNX"_s;
    if (product == "android"_L1)
        code = u"AND"_s;
    else if (product == "ios"_L1)
        code = u"IOS"_s;
    else if (product == "windows"_L1)
        code = u"WIN"_s;
    else if (product == "macos"_L1 || product == "osx"_L1)
        code = u"MAC"_s;
    return code + u' ' + QString::fromLatin1(qVersion());
}

int densityClassOf(double dotsPerInch)
{
    // Upper bounds are inclusive: 200 gives 160, 201 and 280 give 240, 281 gives 320.
    if (dotsPerInch <= 200)
        return 160;
    if (dotsPerInch <= 280)
        return 240;
    return 320;
}

double textScale()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // The default body text at the standard setting: Android's 14 and iOS's 17 points.
#if defined(Q_OS_ANDROID)
    constexpr double standardPointSize = 14;
#else
    constexpr double standardPointSize = 17;
#endif
    const double pointSize = QGuiApplication::font().pointSizeF();
    // A font sized in pixels reports -1 points and counts as unscaled; on Android 21 points give
    // 21 / 14 = 1.5.
    return pointSize > 0 ? pointSize / standardPointSize : 1.0;
#else
    return 1.0;
#endif
}

} // namespace Platform
