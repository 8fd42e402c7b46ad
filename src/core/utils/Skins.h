#pragma once

#include "core/utils/SizeClass.h"

#include <QString>

/// The sizes and states of the app's control skins, by size class: what the skins in QML
/// bind to, kept here so that every table can be checked without a window.
namespace Skins {

/// Label sizes of the buttons with a picture and a label and of the combo box: whole numbers.
inline constexpr BySizeClass<int> ButtonMailTextSize{35, 25, 12, 18, 23};
inline constexpr BySizeClass<int> ButtonTelTextSize{40, 25, 12, 18, 23};
inline constexpr BySizeClass<int> ButtonBlackTextSize{40, 25, 12, 18, 23};
inline constexpr BySizeClass<int> ComboBoxTextSize{35, 25, 12, 18, 23};
/// The radio button keeps its fraction (12.5 at density 160).
inline constexpr BySizeClass<double> RadioButtonTextSize{35, 21, 12.5, 18, 21};

/// A check box drawn with the platform's pictures of one density.
struct CheckBoxMetrics
{
    int pictureDensity;
    int gap;
    int minimumSize;
    int borderSize;
    friend constexpr bool operator==(const CheckBoxMetrics &, const CheckBoxMetrics &) = default;
};
inline constexpr BySizeClass<CheckBoxMetrics> CheckBox{
    {320, 20, 94, 10}, {320, 20, 64, 4}, {160, 10, 32, 2}, {240, 15, 48, 2}, {320, 20, 64, 4}};

/// The slide switch looks only at the device type and the density class: a 1080-pixel
/// phone takes its density's row.
struct SlideSwitchMetrics
{
    int markInset;
    int minimumHeight;
    friend constexpr bool operator==(const SlideSwitchMetrics &,
                                     const SlideSwitchMetrics &) = default;
};
/// Its height before the device is known.
inline constexpr int SlideSwitchInitialMinimumHeight = 40;
SlideSwitchMetrics slideSwitch(bool tablet, int densityClass);

/// The main menu's label: 9 pixels at density 160, scaled by the density elsewhere (x1.5
/// at 240, x2 at 320 and on 1080-pixel screens), and never smaller than the class's global
/// text size, so that it stays readable (20 on a tablet, whose blocks are 80 high).
double menuLabelSize(SizeClass sizeClass, int densityClass);

/// Heights of the bars and choice rows, the brand tiles, and the texts the home screen's
/// panels and the galleries draw over their pictures.
inline constexpr BySizeClass<int> HeaderHeight{120, 72, 40, 60, 80};
inline constexpr BySizeClass<int> FooterHeight{130, 80, 44, 66, 88};
inline constexpr BySizeClass<int> ChoiceRowHeight{110, 64, 40, 56, 80};
inline constexpr BySizeClass<int> BrandTileSize{200, 110, 60, 90, 120};
inline constexpr BySizeClass<int> GoodDealsHeadingSize{55, 25, 10, 20, 25};
/// Whole pixels: 12 at density 160 where the card's design says 12.5.
inline constexpr BySizeClass<int> GoodDealTitleSize{50, 23, 12, 18, 23};
inline constexpr BySizeClass<int> GoodDealLoadingTextSize{35, 18, 12, 16, 18};
inline constexpr BySizeClass<int> GalleryLoadingTextSize{40, 20, 12, 16, 18};
inline constexpr BySizeClass<int> PreviewLoadingTextSize{40, 25, 12, 18, 20};

/// "disabled", "down", "over" or "up", in that order of precedence.
QString buttonState(bool enabled, bool down, bool hovered);
/// Opacity of what a pressed button dims (background, picture).
inline constexpr double PressedOpacity = 0.7;
/// Opacity of a disabled bar or text field.
inline constexpr double DisabledOpacity = 0.5;

/// A one-line field's height and its text's inset, in its text size: the text fields and
/// the choice boxes that stand among them.
inline constexpr double FieldHeightEm = 2.4;
inline constexpr double FieldPaddingEm = 0.4;

/// "normal", "disabled", "normalWithPrompt" or "disabledWithPrompt": the prompt shows while
/// the field is empty.
QString textFieldState(bool enabled, bool empty);

/// The slide switch has two looks, off ("up") and on ("upAndSelected"), and "dragged"
/// while its knob follows the finger.
QString slideSwitchState(bool selected, bool dragging);

} // namespace Skins
