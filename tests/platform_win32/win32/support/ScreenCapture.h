#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The screen's pixels in the rectangle, as a person sees them (every window over it
// included): top-down rows of 32-bit pixels, blue in bits 0-7. Empty for an empty
// rectangle or when the copy fails.
std::vector<uint32_t> CaptureScreenArea(const RECT& area);
// Whether the window hands its pixels to the display with their own alpha (layered, without
// uniform layered attributes): its device context then holds none of them.
bool IsPresentedWithAlpha(HWND window);
// The window's client area in the same form: what the window drew, as its own device context
// holds it, also before the display shows it; for a window presented with alpha, as the
// screen shows it there, over what lies under its see-through pixels.
std::vector<uint32_t> CaptureClient(HWND window, int32_t width, int32_t height);

// The first shown window of the window's thread other than the window itself: a popup it
// opened, such as a drop-down list, that a capture of the screen shows over it. Null when
// none is shown.
HWND FindShownPopupOf(HWND window);

// Whether two colours differ by at most one step in each channel: a layer's blend may
// leave a channel one step short of the colour drawn.
bool IsNearScreenColour(COLORREF got, COLORREF expected);
