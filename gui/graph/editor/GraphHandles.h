#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

constexpr int kGraphHandleCount = 8;

// Size handle 1 to 8 of the normalized bounds b with handle size s; see note [handle
// geometry] in the .cpp. Another number gives the null rectangle.
CGPRect GraphHandleRect(const CGPRect& b, int32_t s, int handle);
// The box of the centre handle, right of the centre of b.
CGPRect GraphCenterHandleBox(const CGPRect& b, int32_t s);
// The box of a point handle: the point grown by (s + 1) / 2 on every side.
CGPRect GraphPointHandleBox(const CGPPoint& point, int32_t s);
