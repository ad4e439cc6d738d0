#pragma once

#include <cstdint>
#include <initializer_list>

#include "common/graphics/CGPPointArray.h"
#include "gui/painting/shapes/CGPPath.h"

// Builds paths with segments of every command for tests, through the path's own append
// of a segment.
struct CGPPathTestAccess
{
    static void Add(CGPPath& path, uint16_t command, std::initializer_list<CGPPoint> points)
    {
        Add(path, command, points.begin(), static_cast<int>(points.size()));
    }
    static void Add(CGPPath& path, uint16_t command, const CGPPoint* points, int count)
    {
        path.AppendSegment(0, command, CGPPointArray(points, count), 0.0f, 0.0f);
    }
    // An arc, pie or chord given by its start and end angles (radians).
    static void AddSweep(CGPPath& path, uint16_t command, const CGPPoint& topLeft,
                         const CGPPoint& bottomRight, float start, float end)
    {
        const CGPPoint box[] = {topLeft, bottomRight};
        path.AppendSegment(1, command, CGPPointArray(box, 2), start, end);
    }
};
