#pragma once

#include <cstdint>

class CGPDrawerCanvas;

// The outline of the ellipse in the rectangle in the colour, in the line mode (0 plain,
// 1 coverage-weighted, 2 distance-weighted; other values plain). See note [software
// ellipses]. Answers the steps the walk took (points visited and searched), which only
// the part of the outline that can land in the buffer costs: see note [cutting the walk to
// the buffer].
int64_t DrawDrawerEllipse(CGPDrawerCanvas& canvas, int left, int top, int right, int bottom, uint32_t color,
                          uint8_t mode);
