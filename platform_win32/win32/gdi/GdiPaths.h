#pragma once

#include <windows.h>

#include "common/graphics/CGPPoint.h"

class CGPPath;
class CGPRect;

static_assert(sizeof(POINT) == sizeof(CGPPoint), "points are handed to GDI as they stand");

// The points as GDI takes them.
inline const POINT* AsPoints(const CGPPoint* points)
{
    return reinterpret_cast<const POINT*>(points);
}

// Records the path as the device context's current GDI path and grows the bounds to hold
// its points and rectangles (null bounds start at the first one). False, with no GDI path
// begun, for a null or empty path. The caller then strokes, fills, clips to or converts
// the GDI path. See note [GDI path building].
[[nodiscard]] bool BuildGdiPath(HDC dc, const CGPPath* path, CGPRect* bounds);
