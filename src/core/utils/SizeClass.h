#pragma once

#include <QSizeF>

/// The cascade by which every screen and skin picks its sizes, tested in this order.
enum class SizeClass
{
    Width1080,
    Tablet,
    Dpi160,
    Dpi240,
    Dpi320
};

/// One value per size class.
template<typename T> struct BySizeClass
{
    T width1080;
    T tablet;
    T dpi160;
    T dpi240;
    T dpi320;

    constexpr T operator[](SizeClass sizeClass) const
    {
        switch (sizeClass) {
        case SizeClass::Width1080:
            return width1080;
        case SizeClass::Tablet:
            return tablet;
        case SizeClass::Dpi160:
            return dpi160;
        case SizeClass::Dpi240:
            return dpi240;
        case SizeClass::Dpi320:
            break;
        }
        return dpi320;
    }
};
