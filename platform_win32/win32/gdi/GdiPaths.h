#pragma once

#include <windows.h>

class CGPPath;
class CGPRect;

// Records the path as the device context's current GDI path and grows the bounds to hold
// its points and rectangles (null bounds start at the first one). False, with no GDI path
// begun, for a null or empty path. The caller then strokes, fills, clips to or converts
// the GDI path. See note [GDI path building].
[[nodiscard]] bool BuildGdiPath(HDC dc, const CGPPath* path, CGPRect* bounds);
