#pragma once

#include <cstdint>

#include "common/graphics/CGPPointArray.h"

// A path: an ordered list of segments, each a command with its points (1 move, 2 line,
// 3 Bezier, 4 arc, 5 polyline, 6 pie, 7 chord, 8 rectangle, 9 rounded rectangle,
// 10 ellipse, 11 polygon). A value copied by assignment; a copy that runs out of memory
// keeps the segments copied so far.
class CGPPath
{
public:
    CGPPath();
    CGPPath(const CGPPath& other);
    CGPPath& operator=(const CGPPath& other);
    ~CGPPath();

    // Appends a move to the point.
    void MoveTo(int32_t x, int32_t y);

private:
    struct Segment
    {
        uint16_t flags;
        uint16_t command;
        CGPPointArray points;
        Segment* next; // owned by the path; the last segment links back to the sentinel
    };

    void Append(uint16_t flags, uint16_t command, const CGPPointArray& points);
    void RemoveAll();

    Segment m_sentinel{0, 0, {}, &m_sentinel};
    Segment* m_tail = &m_sentinel; // the last segment, the sentinel when empty
};
