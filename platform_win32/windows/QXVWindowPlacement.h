#pragma once

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// Where a window of the given size goes when centred on the area: its centre on the
// area's, then pushed inside the clamp rectangle, the left and top edges winning when the
// window is larger than the clamp.
CGPPoint CenterInArea(const CGPRect& area, const CGPRect& clamp, int width, int height);
