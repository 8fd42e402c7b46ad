#pragma once

#include "core/utils/SizeClass.h"

#include <QtGlobal>

/// Pull to refresh, on the ads lists as on the home: a finger that lets go at least the size
/// class's distance past the top asks for the content again.
namespace PullToRefresh {

inline constexpr BySizeClass<int> Distance{200, 110, 60, 90, 120};

inline bool refreshes(qreal distance, SizeClass sizeClass)
{
    return distance >= Distance[sizeClass];
}

} // namespace PullToRefresh
