#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// Whether the point lies before the rectangle along a layout direction: direction 0 compares
// x, 1 compares y, and no other direction orders its children, so the answer is false.
inline bool PointBeforeRect(uint8_t direction, const CGPPoint& point, const CGPRect& rect)
{
    switch (direction) {
    case 0:
        return point.x < rect.left;
    case 1:
        return point.y < rect.top;
    default:
        return false;
    }
}
