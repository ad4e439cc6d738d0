#pragma once

#include <memory>

#include "common/graphics/CGPPoint.h"

class CGPPointArray;

// Point lists shaped for one GDI call: a new array owned by the caller and the number of
// points to pass. No array (and count 0) for no points or when memory runs out.
struct GdiPoints
{
    std::unique_ptr<CGPPoint[]> points;
    int count = 0;
};

// Bezier points padded with copies of the last point to 3k points (endPointFlag 1, for
// PolyBezierTo, which continues from the current position) or 3k + 1 (flag 0, for
// PolyBezier), k = ceil(count / 3).
[[nodiscard]] GdiPoints PointsForBezier(const CGPPoint* points, int count, int endPointFlag);
// A copy of the points. With closing 1 the array has one spare slot, which takes the
// first point when the last differs from it; the count then includes that point.
[[nodiscard]] GdiPoints PointsCopy(const CGPPoint* points, int count, int closing);
[[nodiscard]] GdiPoints PointsCopy(const CGPPointArray& points, int closing);

// The offset, scaled to the width, that moves a figure off the chord p-q toward its
// normal (ox, -oy): ox = width * dy / L and oy = width * dx / L rounded, with (dx, dy) =
// q - p and L its length. False when p equals q or the width is below 1.
[[nodiscard]] bool GetNormalOffset(const CGPPoint& p, const CGPPoint& q, int width, int* ox, int* oy);
