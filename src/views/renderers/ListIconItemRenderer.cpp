/*
 * Keeps the two inputs of the row's sizes and emits their shared signal only when a value really
 * changes.
 */
#include "views/renderers/ListIconItemRenderer.h"

#include <utility>

void ListIconItemRenderer::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizesChanged();
}

void ListIconItemRenderer::setStyleTextSize(int size)
{
    if (std::exchange(m_styleTextSize, size) != size)
        Q_EMIT sizesChanged();
}

int ListIconItemRenderer::labelTextSize() const
{
    // A table entry of 35 is used as it is; an entry of 0 gives way to the style's size.
    const int size = LabelTextSize[m_sizeClass];
    return size > 0 ? size : m_styleTextSize;
}
