#pragma once

#include <cstdint>

// The easing curves: b + c eased over time t of duration d, see note [easing] in
// EaseValue.cpp. direction 0 in, 1 out, anything else in-out; curve 1 quad, 2 cubic,
// 3 quart, 4 quint, 5 sine, 6 expo, 7 circ, 8-10 always 0, anything else linear.
// A duration of 0 counts as the end of the run (b + c).
double EaseValue(uint8_t direction, uint8_t curve, int32_t b, int32_t c, uint32_t t, uint32_t d);

// A floating-point result as a pixel or percent: truncated toward zero, held within the
// 32-bit range, NaN as 0.
int32_t TruncateToInt(double value);
