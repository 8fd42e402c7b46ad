/*
 * Chooses sizes and state names for the control skins from plain flags and classes. The functions
 * keep no state, and where several conditions hold the first one tested wins.
 */
#include "core/utils/Skins.h"

#include "core/utils/AnnonceUtils.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Skins {

SlideSwitchMetrics slideSwitch(bool tablet, int densityClass)
{
    // A tablet takes the largest row whatever its density class.
    if (tablet || densityClass == 320)
        return {16, 64};
    if (densityClass == 240)
        return {12, 48};
    return {8, 32};
}

double menuLabelSize(SizeClass sizeClass, int densityClass)
{
    constexpr double atDensity160 = 9;
    // Snaps to the nearest of three densities: up to 200 counts as 160, up to 280 as 240, anything
    // above as 320. At 240 the label is 9 * 240 / 160 = 13.5 before the minimum applies.
    const int density = densityClass <= 200 ? 160 : densityClass <= 280 ? 240 : 320;
    const double scaled =
        sizeClass == SizeClass::Width1080 ? atDensity160 * 2 : atDensity160 * density / 160;
    return std::max(scaled, double(AnnonceUtils::GlobalTextSize[sizeClass]));
}

QString buttonState(bool enabled, bool down, bool hovered)
{
    if (!enabled)
        return u"disabled"_s;
    if (down)
        return u"down"_s;
    return hovered ? u"over"_s : u"up"_s;
}

QString textFieldState(bool enabled, bool empty)
{
    const QString base = enabled ? u"normal"_s : u"disabled"_s;
    return empty ? base + u"WithPrompt"_s : base;
}

QString slideSwitchState(bool selected, bool dragging)
{
    // A drag hides the selected look until the knob is let go.
    if (dragging)
        return u"dragged"_s;
    return selected ? u"upAndSelected"_s : u"up"_s;
}

} // namespace Skins
