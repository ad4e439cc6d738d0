#pragma once

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/GraphCoordinates.h"

// The point moved by the offset, sticking at the ends of the coordinate range.
inline CGPPoint MovedPoint(const CGPPoint& point, const CGPPoint& offset)
{
    return CGPPoint(SaturatingAdd(point.x, offset.x), SaturatingAdd(point.y, offset.y));
}

// The box grows to hold the point; unlike CGPRect::UnionPoint a box at (0, 0, 0, 0) is
// kept, since the origin is a point like any other.
inline void AddPointToBox(CGPRect& box, const CGPPoint& point)
{
    box.UnionNoCheck(CGPRect(point.x, point.y, point.x, point.y));
}

// The box of a single point.
inline CGPRect PointBox(const CGPPoint& point)
{
    return CGPRect(point.x, point.y, point.x, point.y);
}
