#pragma once

#include <cstdint>

// Focus stamps run from 1 to kFocusStampMax and start again at 1.
inline constexpr uint32_t kFocusStampMax = 0xFFFFFE;

// Whether stamp a was taken after stamp b; see note [focus stamps] in FocusStamp.cpp.
// Stamps outside 1..kFocusStampMax (0 = never focused) are older than any valid one.
bool IsFocusStampNewer(uint32_t a, uint32_t b);
