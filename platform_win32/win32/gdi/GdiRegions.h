#pragma once

#include <windows.h>

#include "platform_win32/win32/Win32Handles.h"

class CGPRect;
class CGPRectList;
class CGPShape;

// A region of the list's rectangles; none for a null or empty list or when GDI cannot
// make it.
[[nodiscard]] GdiRegion RectListToGdiRegion(const CGPRectList* list);
// Adds every rectangle of the region, in the region's order, with CGPRectList::AddRect
// (equal rectangles once; the bounds grow). False when the region has no data or the
// data cannot be read.
[[nodiscard]] bool GdiRegionToRectList(HRGN region, CGPRectList* list);
// The area of the shape; none for a null shape, a kind that gives no area or too few
// points. The device context serves the kinds built as GDI paths. The bounds grow by the
// shape's rectangle or points. See note [shape regions].
[[nodiscard]] GdiRegion ShapeToGdiRegion(HDC dc, const CGPShape* shape, CGPRect* bounds);
