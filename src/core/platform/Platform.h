#pragma once

#include <QString>

class QScreen;

namespace Platform {

/// The runtime's version text: a three-letter platform code (AND, IOS, WIN, MAC, LNX),
/// a blank, then the Qt version.
QString versionText();

/// The density class (160, 240 or 320) of a screen's dots per inch.
int densityClassOf(double dotsPerInch);

/// The platform's own text scale (1 at its standard size): where Qt follows the user's
/// large-text setting in the platform's default font, that font's size against the size it
/// has at the standard setting; 1 on platforms whose default font does not follow one.
double textScale();

} // namespace Platform
