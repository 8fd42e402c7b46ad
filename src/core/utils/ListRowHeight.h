#pragma once

#include <QtGlobal>

/// The height of every cell of a list of rows, so that the tallest row drawn fits: at least
/// the row's picture with its margins (a tenth of the picture's height, 4 at least) above
/// and below.
class ListRowHeight
{
public:
    qreal height(int pictureHeight) const;
    /// A row was drawn `rowHeight` high; true where that makes the cells taller.
    bool measured(int pictureHeight, qreal rowHeight);

private:
    qreal m_tallestRow = 0;
};
