#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// One line of text in the rectangle with the font, aligned horizontally and vertically by
// the surface's codes (1 left or top, 2 centre, 3 right or bottom).
void DrawChartText(IGPSurface& surface, const CGPRect& rect, const char* text, CGPFont& font,
                   int8_t horizontal, int8_t vertical);
