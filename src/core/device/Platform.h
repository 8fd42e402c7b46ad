#pragma once

#include <QString>

class QScreen;

namespace Platform {

/// The runtime's version text: a three-letter platform code (AND, IOS, WIN, MAC, LNX),
/// a blank, then the Qt version.
QString versionText();

/// The density class (160, 240 or 320) of a screen's dots per inch.
int densityClassOf(double dotsPerInch);

} // namespace Platform
