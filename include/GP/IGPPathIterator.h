#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Walks the segments of a path in order. It starts before the first segment, which
// First (or Next) reaches; IsEnd is true before that and after the last segment. The
// getters read the current segment, borrowing their out arguments, and answer false,
// leaving them untouched, when the segment has no such data. Not counted: Release frees
// an iterator made on the heap. Used on one thread; the path must outlive the iterator
// and not change while it walks.
class IGPPathIterator
{
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsEnd() = 0;
    // The path has no segment.
    virtual bool IsEmpty() = 0;
    // 1 move, 2 line, 3 Bezier of three points, 4 arc, 5 polyline, 6 pie, 7 chord,
    // 8 rectangle, 9 rounded rectangle, 10 ellipse, 11 polygon; 0 at the end.
    virtual int GetCommand() = 0;
    // The first point.
    virtual bool GetPoint(int* x, int* y) = 0;
    // The start and end radial points of an arc, pie or chord: its third and fourth points.
    virtual bool GetArcPoints(CGPPoint* start, CGPPoint* end) = 0;
    // A copy of every point.
    virtual bool GetPoints(CGPPointArray* points) = 0;
    // The box from the first two points: left, top from the first, right, bottom from the
    // second.
    virtual bool GetBox(CGPRect* box) = 0;
    // The corner width and height of a rounded rectangle: its third point.
    virtual bool GetCornerSize(int* width, int* height) = 0;
    // The start and end angles (radians) of an arc, pie or chord given by angles instead
    // of radial points.
    virtual bool GetExtraValues(float* start, float* end) = 0;
    virtual void Release() = 0;

protected:
    ~IGPPathIterator() = default;
};
