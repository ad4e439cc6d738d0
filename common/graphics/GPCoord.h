#pragma once

#include <cstdint>

// Coordinate arithmetic that cannot overflow: results beyond the 32-bit range stick at
// its ends, so a rectangle near the edge of the range stays ordered instead of wrapping.
int32_t ClampToCoord(int64_t value);
// Truncates toward zero; NaN gives 0.
int32_t ClampToCoord(double value);
int32_t AddCoord(int32_t value, int64_t delta);
