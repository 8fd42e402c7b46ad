/*
 * Pure arithmetic that turns an area or a length into column counts, widths and heights. Nothing
 * is stored, so each result depends on the arguments and the tables of the header alone.
 */
#include "core/utils/Layouts.h"

#include <algorithm>
#include <cmath>

namespace Layouts {

bool isLandscape(QSizeF area)
{
    return area.width() > area.height();
}

int columns(SizeClass sizeClass, QSizeF area)
{
    // At Dpi160, whose minimum is 300, an area 600 wide and 400 high gets two columns; 599 wide
    // gets one.
    return isLandscape(area) && area.width() >= 2 * ColumnMinWidth[sizeClass] ? 2 : 1;
}

qreal formColumnWidth(SizeClass sizeClass, qreal width)
{
    return std::min(width, qreal(FormColumnWidth[sizeClass]));
}

bool listBesideDetails(bool tablet, QSizeF area)
{
    return tablet && isLandscape(area);
}

qreal menuButtonHeight(QSizeF area, qreal barsHeight, qreal brandLine, qreal margin)
{
    // The window's long side is the portrait screen's height.
    const qreal portraitHeight =
        std::max(area.width(), area.height() + barsHeight) - barsHeight - brandLine;
    constexpr qreal MenuShare = 0.35;
    constexpr int Buttons = 3;
    // Three buttons need four margins. A portrait height of 400 with margin 10 gives (140 - 40) /
    // 3 = 33.3; margins larger than the share give 0, not a negative height.
    return std::max(0.0, (portraitHeight * MenuShare - (Buttons + 1) * margin) / Buttons);
}

qreal wholeTileCell(qreal length, qreal tile)
{
    if (length <= 0 || tile <= 0)
        return tile;
    // A 500 line with tiles of 120 holds four, so each cell grows to 125. A tile longer than the
    // line gives one cell of the line's length.
    return length / std::max(1.0, std::floor(length / tile));
}

} // namespace Layouts
