/*
 * Turns a double into a 32-bit coordinate, settling NaN and out-of-range values before the cast,
 * which is undefined for them.
 */
#include "common/graphics/GPCoord.h"

#include <cmath>
#include <limits>

int32_t ClampToCoord(double value)
{
    if (std::isnan(value))
        return 0;
    // Both bounds are exact in double precision.
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
