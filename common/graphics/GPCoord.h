#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Coordinate arithmetic that cannot overflow: results beyond the 32-bit range stick at
// its ends, so a rectangle near the edge of the range stays ordered instead of wrapping.
// The integer forms are inline: every seat of every arrangement pass runs them.
inline int32_t ClampToCoord(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// Truncates toward zero; NaN gives 0.
int32_t ClampToCoord(double value);
inline int32_t AddCoord(int32_t value, int64_t delta)
{
    return ClampToCoord(static_cast<int64_t>(value) + delta);
}
