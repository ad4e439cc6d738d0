#pragma once

#include <cstdint>

class CGPDrawerCanvas;

// A one-pixel line from (x1, y1) towards (x2, y2) in the colour, in the line mode (0 plain,
// 1 coverage-weighted, 2 distance-weighted; other values plain). See note [software lines].
// Answers the steps the walk took (pixels, or columns or rows of pixels, along the line),
// which only the part of the line inside the buffer costs.
int64_t DrawDrawerLine(CGPDrawerCanvas& canvas, int x1, int y1, int x2, int y2, uint32_t color, uint8_t mode);
