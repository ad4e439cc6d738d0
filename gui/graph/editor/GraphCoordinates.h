#pragma once

#include <cstdint>
#include <limits>

// Coordinate arithmetic of the graph editor: sums, differences and products of 32-bit
// coordinates are made in 64 bits and stick at the ends of the 32-bit range, so that
// objects near the edges of the coordinate space never overflow.
inline int32_t SaturateToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int32_t SaturatingAdd(int32_t a, int64_t b)
{
    return SaturateToInt32(static_cast<int64_t>(a) + b);
}

// -INT_MIN does not exist: it becomes INT_MAX.
inline int32_t SaturatingNegate(int32_t value)
{
    return SaturateToInt32(-static_cast<int64_t>(value));
}

// Truncated toward zero, as integer division is.
inline int32_t MidPoint(int32_t a, int32_t b)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2);
}

// A float result truncated toward zero into the 32-bit range: values past either end stick
// there and NaN gives 0. The plain conversion of such values is undefined behaviour.
inline int32_t TruncateToInt32(double value)
{
    if (value != value)
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
