#pragma once

#include "core/utils/SizeClass.h"

#include <QSizeF>

/// How the screens use the space they have, by size class: the breakpoints between one and
/// two columns, the readable width of a form, the side-by-side list and details of a tablet
/// in landscape. QML binds to these through AppTheme; every rule can be checked without a
/// window.
namespace Layouts {

/// The narrowest a column of list rows or form fields may get: a phone's portrait width,
/// a little less.
inline constexpr BySizeClass<int> ColumnMinWidth{860, 480, 300, 390, 600};
/// The widest a form's column gets, so that its lines stay readable (about 30 em of the
/// class's caption size).
inline constexpr BySizeClass<int> FormColumnWidth{1100, 640, 420, 560, 760};
/// The list's share of the width when the chosen ad's details stand beside it.
inline constexpr double ListShareBesideDetails = 0.4;
/// The share of the details screen's width that its gallery takes beside the text.
inline constexpr double GalleryShareBesideText = 0.45;

/// Wider than high.
bool isLandscape(QSizeF area);
/// Two columns of rows or fields where the area is wider than high and both keep their
/// narrowest width, else one.
int columns(SizeClass sizeClass, QSizeF area);
/// The width of a form's column in an area `width` wide.
qreal formColumnWidth(SizeClass sizeClass, qreal width);
/// A tablet in landscape shows the ads list and the chosen ad's details side by side.
bool listBesideDetails(bool tablet, QSizeF area);

/// The home menu's buttons keep their portrait height in landscape. `area` is the home
/// screen's (the window less the bars, `barsHeight` high together), `brandLine` the brand
/// row's thickness under the menu in portrait; `margin` the menu's margin and spacing.
qreal menuButtonHeight(QSizeF area, qreal barsHeight, qreal brandLine, qreal margin);
/// The length of one cell of a line of tiles `tile` long, so that the `length` of the line
/// in view shows whole tiles only.
qreal wholeTileCell(qreal length, qreal tile);

} // namespace Layouts
