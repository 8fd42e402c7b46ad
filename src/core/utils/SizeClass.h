#pragma once

#include <QSizeF>

#include <optional>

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

    /// The value of `sizeClass`, or `initial` while no size class has been applied yet.
    constexpr T valueOr(std::optional<SizeClass> sizeClass, T initial) const
    {
        return sizeClass ? (*this)[*sizeClass] : initial;
    }
};
