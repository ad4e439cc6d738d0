#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The screen's pixels in the rectangle, as a person sees them (every window over it
// included): top-down rows of 32-bit pixels, blue in bits 0-7. Empty for an empty
// rectangle or when the copy fails.
std::vector<uint32_t> CaptureScreenArea(const RECT& area);

// Whether two colours differ by at most one step in each channel: a layer's blend may
// leave a channel one step short of the colour drawn.
bool IsNearScreenColour(COLORREF got, COLORREF expected);
