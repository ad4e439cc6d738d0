#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The screen's pixels in the rectangle, as a person sees them (every window over it
// included): top-down rows of 32-bit pixels, blue in bits 0-7. Empty for an empty
// rectangle or when the copy fails.
std::vector<uint32_t> CaptureScreenArea(const RECT& area);
// The window's client area as its own device context holds it, in the same form: what the
// window drew, also before the display shows it.
std::vector<uint32_t> CaptureClient(HWND window, int32_t width, int32_t height);

// The first shown window of the window's thread other than the window itself: a popup it
// opened, such as a drop-down list, that a capture of the screen shows over it. Null when
// none is shown.
HWND FindShownPopupOf(HWND window);

// Whether two colours differ by at most one step in each channel: a layer's blend may
// leave a channel one step short of the colour drawn.
bool IsNearScreenColour(COLORREF got, COLORREF expected);
