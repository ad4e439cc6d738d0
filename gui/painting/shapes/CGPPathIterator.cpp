/*
 * Reads the segment the iterator stands on; every getter answers false and leaves its outputs
 * alone when it cannot deliver. A new iterator stands on the sentinel, so First must come before
 * reading, then Next until IsEnd. The point getters check how many points there are, not the
 * command, so the caller picks the getter by GetCommand.
 */
#include "gui/painting/shapes/CGPPathIterator.h"

#include "common/graphics/CGPRect.h"

const CGPPoint* CGPPathIterator::PointsAtLeast(int count) const
{
    // GetData also reports the number of points through its argument, which is compared before any
    // element is read.
    int have = 0;
    const CGPPoint* points = m_current->points.GetData(have);
    return have >= count ? points : nullptr;
}

bool CGPPathIterator::GetPoint(int* x, int* y)
{
    const CGPPoint* points = PointsAtLeast(1);
    if (points == nullptr || x == nullptr || y == nullptr)
        return false;
    *x = points[0].x;
    *y = points[0].y;
    return true;
}

bool CGPPathIterator::GetArcPoints(CGPPoint* start, CGPPoint* end)
{
    const CGPPoint* points = PointsAtLeast(4);
    if (points == nullptr || start == nullptr || end == nullptr)
        return false;
    *start = points[2];
    *end = points[3];
    return true;
}

bool CGPPathIterator::GetPoints(CGPPointArray* points)
{
    if (points == nullptr)
        return false;
    *points = m_current->points;
    return true;
}

bool CGPPathIterator::GetBox(CGPRect* box)
{
    const CGPPoint* points = PointsAtLeast(2);
    if (points == nullptr || box == nullptr)
        return false;
    box->Set(points[0].x, points[0].y, points[1].x, points[1].y);
    return true;
}

bool CGPPathIterator::GetCornerSize(int* width, int* height)
{
    const CGPPoint* points = PointsAtLeast(3);
    if (points == nullptr || width == nullptr || height == nullptr)
        return false;
    *width = points[2].x;
    *height = points[2].y;
    return true;
}

// The extra values count only for an arc, pie or chord with a non-zero flag word; otherwise the
// caller turns to GetArcPoints.
bool CGPPathIterator::GetExtraValues(float* start, float* end)
{
    int command = m_current->command;
    bool sweep = command == CGPPath::kArc || command == CGPPath::kPie || command == CGPPath::kChord;
    if (!sweep || m_current->flags == 0 || start == nullptr || end == nullptr)
        return false;
    *start = m_current->extra[0];
    *end = m_current->extra[1];
    return true;
}
