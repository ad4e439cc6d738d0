#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// -1 when the point lies outside the rectangle; else 1 when its y is at least
// a - (x - left) * b / c, computed in floating point, and 0 when it lies above that line.
// With c = 0 the line is horizontal at a.
int8_t PointAboveDiagonal(const CGPRect& rect, const CGPPoint& point, int32_t a, int32_t b, int32_t c);
