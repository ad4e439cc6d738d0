#pragma once

#include <cstdint>

#include "common/graphics/CGPPointArray.h"

class CGPPathIterator;
class CGPRect;

// A path: an ordered list of segments, each a command with its points. A value copied by
// assignment; a copy that runs out of memory keeps the segments copied so far.
//
// | command     | points                                                             |
// |-------------|--------------------------------------------------------------------|
// | kMove       | 1                                                                  |
// | kLine       | 1                                                                  |
// | kBezier     | 3 control points                                                   |
// | kArc        | 4: box top-left, box bottom-right, start radial, end radial point  |
// | kPolyline   | any number                                                         |
// | kPie        | 4, as kArc                                                         |
// | kChord      | 4, as kArc                                                         |
// | kRectangle  | 2: top-left, bottom-right                                          |
// | kRoundRect  | 3: top-left, bottom-right, corner size as (width, height)          |
// | kEllipse    | 2: top-left, bottom-right of the box                               |
// | kPolygon    | any number                                                         |
//
// An arc, pie or chord whose flag word is set carries its start and end angles as two
// extra values instead of the radial points. Segments are read with CGPPathIterator.
class CGPPath
{
public:
    enum : uint16_t
    {
        kMove = 1,
        kLine = 2,
        kBezier = 3,
        kArc = 4,
        kPolyline = 5,
        kPie = 6,
        kChord = 7,
        kRectangle = 8,
        kRoundRect = 9,
        kEllipse = 10,
        kPolygon = 11,
    };

    CGPPath();
    CGPPath(const CGPPath& other);
    CGPPath& operator=(const CGPPath& other);
    ~CGPPath();

    // Appends a move to the point.
    void MoveTo(int32_t x, int32_t y);
    // Appends a line to the point.
    void LineTo(int32_t x, int32_t y);
    // Appends a cubic Bezier segment: two control points, then its end point.
    void BezierTo(const CGPPoint& first, const CGPPoint& second, const CGPPoint& end);
    // Appends a copy of each segment of the other path that carries the points its
    // command needs; segments that lack them, and unknown commands, are skipped.
    void Append(const CGPPath& other);
    // Appends the outline of a cloud filling the rectangle: a move and six elliptic arcs
    // (see note [cloud outline]). False, with nothing added, when the rectangle is empty
    // or too small or too large for the arcs to meet.
    [[nodiscard]] bool AddCloud(const CGPRect& rect);

private:
    friend class CGPPathIterator;
    // Tests build segments of every command through AppendSegment.
    friend struct CGPPathTestAccess;

    struct Segment
    {
        uint16_t flags; // non-zero: an arc, pie or chord given by its extra values
        uint16_t command;
        CGPPointArray points;
        float extra[2];
        Segment* next; // owned by the path; the last segment links back to the sentinel
    };

    void AppendSegment(uint16_t flags, uint16_t command, const CGPPointArray& points, float extra0,
                       float extra1);
    void AppendCopy(CGPPathIterator& segment);
    void RemoveAll();

    Segment m_sentinel{0, 0, {}, {0.0f, 0.0f}, &m_sentinel};
    Segment* m_tail = &m_sentinel; // the last segment, the sentinel when empty
};
