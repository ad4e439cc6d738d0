#pragma once

#include <algorithm>
#include <cstdint>

// Painter coordinates are worked out in 64 bits and handed to the surface held to the
// 32-bit range, so far-out rectangles and times never wrap.
inline int32_t NarrowToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
