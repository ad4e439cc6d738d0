#include "platform_win32/win32/gdi/GdiPaths.h"

#include "common/graphics/CGPPointArray.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/shapes/CGPPathIterator.h"
#include "platform_win32/win32/gdi/GdiPoints.h"

// note [GDI path building]
// Each segment adds to the GDI path by its command; a segment without the data its
// command needs adds nothing:
//
// | command                | needs                           | GDI call                  |
// |------------------------|---------------------------------|---------------------------|
// | move, line             | a point                         | MoveToEx, LineTo          |
// | Bezier                 | exactly three points            | PolyBezierTo              |
// | arc, pie, chord        | a box, then two angles or two   | ArcTo, Pie, Chord         |
// |                        | radial points (else box only)   |                           |
// | polyline               | points                          | PolylineTo                |
// | rectangle, ellipse     | a box                           | Rectangle, Ellipse        |
// | rounded rectangle      | a box and a corner size         | RoundRect                 |
// | polygon                | points                          | Polygon (closes itself)   |
//
// Angles become the points of the box's ellipse at those angles. The figure is closed
// at the end.

namespace {

class PathBuilder
{
public:
    PathBuilder(HDC dc, CGPRect& bounds) : m_dc(dc), m_bounds(bounds) {}

    void AddSegment(IGPPathIterator& it)
    {
        switch (it.GetCommand()) {
        case CGPPath::kMove:
        case CGPPath::kLine:
            AddPoint(it, it.GetCommand() == CGPPath::kMove);
            break;
        case CGPPath::kBezier:
            AddBezier(it);
            break;
        case CGPPath::kArc:
        case CGPPath::kPie:
        case CGPPath::kChord:
            AddSweep(it);
            break;
        case CGPPath::kPolyline:
        case CGPPath::kPolygon:
            AddPoints(it, it.GetCommand() == CGPPath::kPolygon);
            break;
        case CGPPath::kRectangle:
        case CGPPath::kRoundRect:
        case CGPPath::kEllipse:
            AddBox(it);
            break;
        default:
            break;
        }
    }

private:
    void AddPoint(IGPPathIterator& it, bool move)
    {
        CGPPoint point;
        if (!it.GetPoint(&point.x, &point.y))
            return;
        m_bounds.UnionPoint(point);
        if (move)
            ::MoveToEx(m_dc, point.x, point.y, nullptr);
        else
            ::LineTo(m_dc, point.x, point.y);
    }

    void AddBezier(IGPPathIterator& it)
    {
        CGPPointArray points;
        int count = 0;
        const CGPPoint* data = it.GetPoints(&points) ? points.GetData(count) : nullptr;
        if (count != 3)
            return;
        m_bounds.UnionPoints(data, 3);
        ::PolyBezierTo(m_dc, AsPoints(data), 3);
    }

    void AddSweep(IGPPathIterator& it)
    {
        CGPRect box;
        if (!it.GetBox(&box))
            return;
        m_bounds.Union(box);
        CGPPoint start;
        CGPPoint end;
        float angles[2];
        if (it.GetExtraValues(&angles[0], &angles[1])) {
            start = box.GetEllipsePoint(angles[0]);
            end = box.GetEllipsePoint(angles[1]);
        } else if (!it.GetArcPoints(&start, &end)) {
            return;
        }
        auto call = it.GetCommand() == CGPPath::kArc   ? ::ArcTo
                    : it.GetCommand() == CGPPath::kPie ? ::Pie
                                                       : ::Chord;
        call(m_dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    }

    void AddPoints(IGPPathIterator& it, bool polygon)
    {
        CGPPointArray points;
        if (!it.GetPoints(&points))
            return;
        GdiPoints copy = PointsCopy(points, polygon ? 1 : 0);
        if (copy.points == nullptr)
            return;
        int count = 0;
        const CGPPoint* data = points.GetData(count);
        m_bounds.UnionPoints(data, count);
        if (polygon)
            ::Polygon(m_dc, AsPoints(copy.points.get()), count);
        else
            ::PolylineTo(m_dc, AsPoints(copy.points.get()), static_cast<DWORD>(count));
    }

    void AddBox(IGPPathIterator& it)
    {
        CGPRect box;
        if (!it.GetBox(&box))
            return;
        int command = it.GetCommand();
        int cornerWidth = 0;
        int cornerHeight = 0;
        if (command == CGPPath::kRoundRect && !it.GetCornerSize(&cornerWidth, &cornerHeight))
            return;
        m_bounds.Union(box);
        if (command == CGPPath::kRectangle)
            ::Rectangle(m_dc, box.left, box.top, box.right, box.bottom);
        else if (command == CGPPath::kEllipse)
            ::Ellipse(m_dc, box.left, box.top, box.right, box.bottom);
        else
            ::RoundRect(m_dc, box.left, box.top, box.right, box.bottom, cornerWidth, cornerHeight);
    }

    HDC m_dc;
    CGPRect& m_bounds;
};

} // namespace

bool BuildGdiPath(HDC dc, const CGPPath* path, CGPRect* bounds)
{
    if (path == nullptr)
        return false;
    CGPPathIterator it(*path);
    if (it.IsEmpty())
        return false;
    CGPRect ignored;
    PathBuilder builder(dc, bounds != nullptr ? *bounds : ignored);
    ::BeginPath(dc);
    for (it.First(); !it.IsEnd(); it.Next())
        builder.AddSegment(it);
    ::CloseFigure(dc);
    ::EndPath(dc);
    return true;
}
