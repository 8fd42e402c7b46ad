/*
 * Keeps one cell height for a whole list, which grows as taller rows are measured and does not
 * shrink again.
 */
#include "core/utils/ListRowHeight.h"

#include <algorithm>

qreal ListRowHeight::height(int pictureHeight) const
{
    return std::max(qreal(pictureHeight + 2 * std::max(4, pictureHeight / 10)), m_tallestRow);
}

bool ListRowHeight::measured(int pictureHeight, qreal rowHeight)
{
    if (rowHeight <= m_tallestRow)
        return false;
    // A new tallest row may still fit beside the picture: for a picture of 60 the cells are 72
    // high, so a row of 70 changes nothing.
    const qreal before = height(pictureHeight);
    m_tallestRow = rowHeight;
    return height(pictureHeight) != before;
}
