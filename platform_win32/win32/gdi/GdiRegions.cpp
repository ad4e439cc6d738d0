/*
 * Turns shapes and rectangle lists into GDI regions, and regions back into rectangle lists.
 * ShapeToGdiRegion picks a maker by the shape's kind; the maker checks the class, grows the
 * caller's bounds and either calls a region function directly or records a path on the device
 * context and converts it. Combinations call ShapeToGdiRegion again for their two sub-shapes, with
 * the same device context and bounds. Since a device context holds one path at a time, a maker
 * that begins a path also ends and converts it before it returns.
 */
#include "platform_win32/win32/gdi/GdiRegions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "common/graphics/CGPRectList.h"
#include "common/graphics/GPSegment.h"
#include "common/runtime/CLQDebugChannel.h"
#include "gui/painting/shapes/CGPShapeBezier.h"
#include "gui/painting/shapes/CGPShapeCombination.h"
#include "gui/painting/shapes/CGPShapeLine.h"
#include "gui/painting/shapes/CGPShapePath.h"
#include "gui/painting/shapes/CGPShapePolygon.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"
#include "platform_win32/win32/gdi/GdiPaths.h"
#include "platform_win32/win32/gdi/GdiPoints.h"

QXV_DEBUG_CHANNEL("platform")

// note [shape regions]
// | kind                  | region                                                        |
// |-----------------------|---------------------------------------------------------------|
// | rectangle, ellipse,   | CreateRectRgn, CreateEllipticRgn, CreateRoundRectRgn           |
// | rounded rectangle     |                                                               |
// | line                  | the band of the line's width along its first two points       |
// | polygon               | at least three points, alternate filling                      |
// | Bezier                | exactly four points: the band of the width along the curve,   |
// |                       | or for a zero chord or width below 1 the area between the     |
// |                       | curve and its chord                                           |
// | arc                   | a band one pixel wide along the ellipse between the angles    |
// | pie, chord            | the GDI pie or chord between the angles                       |
// | path                  | the path's area                                               |
// | combination           | the operation on both sub-shapes' regions; an empty region    |
// |                       | when either gives none or the operation is unknown            |
//
// Shapes are looked up by their class as well as their kind, so a shape whose class does
// not match its kind gives no region.

namespace {

POINT Moved(const CGPPoint& point, int dx, int dy)
{
    return {point.x + dx, point.y + dy};
}

POINT ToPoint(const CGPPoint& point)
{
    return {point.x, point.y};
}

// Finishes the path that the caller began with BeginPath; PathToRegion works on an ended path and
// takes it out of the device context. The area follows the device context's polygon fill mode,
// which is left as the caller set it.
GdiRegion PathRegion(HDC dc)
{
    ::EndPath(dc);
    return GdiRegion(CountMade(::PathToRegion(dc)));
}

GdiRegion RectRegion(HDC, const CGPShape& shape, CGPRect& bounds)
{
    const auto* rect = dynamic_cast<const CGPShapeRectBase*>(&shape);
    if (rect == nullptr)
        return GdiRegion();
    const CGPRect& r = rect->GetRect();
    // The bounds grow before the region is made, so they include the rectangle even when no region
    // comes of it.
    bounds.Union(r);
    if (shape.GetKind() == CGPShape::kEllipse)
        return GdiRegion(CountMade(::CreateEllipticRgn(r.left, r.top, r.right, r.bottom)));
    if (shape.GetKind() == CGPShape::kRect)
        return GdiRegion(CountMade(::CreateRectRgn(r.left, r.top, r.right, r.bottom)));
    // MakerFor sends three kinds here and two have returned by now, so this is a rounded
    // rectangle, which needs the derived class for its corner size.
    const auto* round = dynamic_cast<const CGPShapeRoundRect*>(&shape);
    if (round == nullptr)
        return GdiRegion();
    return GdiRegion(CountMade(::CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, round->GetCornerWidth(),
                                                    round->GetCornerHeight())));
}

GdiRegion LineRegion(HDC, const CGPShape& shape, CGPRect& bounds)
{
    const auto* line = dynamic_cast<const CGPShapeLine*>(&shape);
    int count = 0;
    const CGPPoint* points = line != nullptr ? line->GetPoints().GetData(count) : nullptr;
    // The count stays 0 when the cast fails, so this one test covers a wrong class as well as too
    // few points, and line is not null below it.
    if (count < 2)
        return GdiRegion();
    bounds.UnionPoints(points, 2);
    CGPPoint c[4];
    if (!GetLineBandCorners(points[0], points[1], line->GetWidth(), c[0], c[1], c[2], c[3]))
        return GdiRegion();
    // The outline visits the corners in the order 0, 2, 3, 1 and ends on the first again.
    // GetLineBandCorners fills them in index order, so a change to its numbering has to be matched
    // here.
    const CGPPoint band[] = {c[0], c[2], c[3], c[1], c[0]};
    return GdiRegion(CountMade(::CreatePolygonRgn(AsPoints(band), 5, ALTERNATE)));
}

GdiRegion PolygonRegion(HDC, const CGPShape& shape, CGPRect& bounds)
{
    const auto* polygon = dynamic_cast<const CGPShapePolygon*>(&shape);
    int count = 0;
    const CGPPoint* points = polygon != nullptr ? polygon->GetPoints().GetData(count) : nullptr;
    if (count < 3)
        return GdiRegion();
    bounds.UnionPoints(points, count);
    // Closing 0 adds no extra point, because CreatePolygonRgn joins the last point to the first by
    // itself.
    GdiPoints copy = PointsCopy(points, count, 0);
    if (copy.points == nullptr)
        return GdiRegion();
    return GdiRegion(CountMade(::CreatePolygonRgn(AsPoints(copy.points.get()), copy.count, ALTERNATE)));
}

// The curve moved off its chord by the width, then traced back unmoved: a band along the
// curve; without an offset only the way back, closed along the chord.
GdiRegion BezierRegion(HDC dc, const CGPShape& shape, CGPRect& bounds)
{
    const auto* bezier = dynamic_cast<const CGPShapeBezier*>(&shape);
    int count = 0;
    const CGPPoint* p = bezier != nullptr ? bezier->GetPoints().GetData(count) : nullptr;
    // A failed cast leaves the count at 0 and ends here too. More than four points are refused
    // rather than cut short, so a chain of several curves gives no region.
    if (count != 4)
        return GdiRegion();
    bounds.UnionPoints(p, 4);
    ::BeginPath(dc);
    int ox = 0;
    int oy = 0;
    // The offset is taken from the chord between the end points, not from the curve's direction at
    // each point, so the whole curve shifts by one vector. A chord from (0, 0) to (100, 0) with
    // width 10 gives ox = 0 and oy = 10, and the moved curve runs from (0, -10) to (100, -10).
    if (GetNormalOffset(p[0], p[3], bezier->GetWidth(), &ox, &oy)) {
        ::MoveToEx(dc, p[0].x, p[0].y, nullptr);
        ::LineTo(dc, p[0].x + ox, p[0].y - oy);
        const POINT moved[] = {Moved(p[1], ox, -oy), Moved(p[2], ox, -oy), Moved(p[3], ox, -oy)};
        ::PolyBezierTo(dc, moved, 3);
        ::LineTo(dc, p[3].x, p[3].y);
    } else {
        ::MoveToEx(dc, p[3].x, p[3].y, nullptr);
    }
    // Both branches leave the current position at p[3], which is the start of this curve;
    // PolyBezierTo takes the two control points in reverse order and then the end point p[0].
    const POINT back[] = {ToPoint(p[2]), ToPoint(p[1]), ToPoint(p[0])};
    ::PolyBezierTo(dc, back, 3);
    return PathRegion(dc);
}

// The arc's band runs along the outer ellipse from start to end, across to the ellipse
// one pixel inside and back along it.
void AddArcBand(HDC dc, const CGPRect& rect, float startAngle, float endAngle)
{
    // The same two angles are applied to both ellipses, so the short lines that join the arcs lie
    // at matching places on each.
    CGPPoint start = rect.GetEllipsePoint(startAngle);
    CGPPoint end = rect.GetEllipsePoint(endAngle);
    CGPRect inner(rect);
    inner.DeflateXY(1, 1);
    CGPPoint innerStart = inner.GetEllipsePoint(startAngle);
    CGPPoint innerEnd = inner.GetEllipsePoint(endAngle);
    ::MoveToEx(dc, start.x, start.y, nullptr);
    ::ArcTo(dc, rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
    ::LineTo(dc, innerEnd.x, innerEnd.y);
    // The way back goes from end to start, so it has to turn against the outer arc to cover the
    // same stretch; in the same direction it would sweep the rest of the ellipse. The outer arc
    // uses the direction found on the device context, counterclockwise by default. The old
    // direction is put back afterwards, as the device context belongs to the caller.
    int direction = ::SetArcDirection(dc, AD_CLOCKWISE);
    ::ArcTo(dc, inner.left, inner.top, inner.right, inner.bottom, innerEnd.x, innerEnd.y, innerStart.x,
            innerStart.y);
    ::SetArcDirection(dc, direction);
    ::LineTo(dc, start.x, start.y);
}

GdiRegion SweepRegion(HDC dc, const CGPShape& shape, CGPRect& bounds)
{
    const auto* sweep = dynamic_cast<const CGPShapeSweep*>(&shape);
    if (sweep == nullptr)
        return GdiRegion();
    const CGPRect& r = sweep->GetRect();
    // The whole box counts towards the bounds, even when the angles cover a small part of it.
    bounds.Union(r);
    ::BeginPath(dc);
    if (shape.GetKind() == CGPShape::kArc) {
        AddArcBand(dc, r, sweep->GetStartAngle(), sweep->GetEndAngle());
    } else {
        CGPPoint start = r.GetEllipsePoint(sweep->GetStartAngle());
        CGPPoint end = r.GetEllipsePoint(sweep->GetEndAngle());
        // Pie and Chord draw closed figures and take the same arguments, so one call serves both;
        // the arc has no such function and needs its own band.
        auto call = shape.GetKind() == CGPShape::kPie ? ::Pie : ::Chord;
        call(dc, r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
    }
    return PathRegion(dc);
}

GdiRegion PathShapeRegion(HDC dc, const CGPShape& shape, CGPRect& bounds)
{
    const auto* path = dynamic_cast<const CGPShapePath*>(&shape);
    // BuildGdiPath begins and ends the path itself and grows the bounds on the way, so the region
    // is made here directly: PathRegion would end a path that is no longer open.
    if (path == nullptr || !BuildGdiPath(dc, &path->GetPath(), &bounds))
        return GdiRegion();
    return GdiRegion(CountMade(::PathToRegion(dc)));
}

int CombineMode(int32_t operation)
{
    switch (operation) {
    case CGPShapeCombination::kIntersect:
        return RGN_AND;
    case CGPShapeCombination::kUnion:
        return RGN_OR;
    case CGPShapeCombination::kExclusiveOr:
        return RGN_XOR;
    case CGPShapeCombination::kDifference:
        return RGN_DIFF;
    // None of the RGN_ modes is 0, so 0 can stand for an operation that is not known.
    default:
        return 0;
    }
}

GdiRegion CombinationRegion(HDC dc, const CGPShape& shape, CGPRect& bounds)
{
    const auto* combination = dynamic_cast<const CGPShapeCombination*>(&shape);
    // Operation 0 or a missing sub-shape gives no region at all, unlike an unknown operation,
    // which gives an empty one.
    if (combination == nullptr || combination->GetOperation() == 0 || combination->GetFirst() == nullptr ||
        combination->GetSecond() == nullptr)
        return GdiRegion();
    // Both calls grow the same bounds whatever the operation is. Intersecting boxes that span 0 to
    // 10 and 20 to 30 gives an empty region, yet the bounds reach from 0 to 30.
    GdiRegion first = ShapeToGdiRegion(dc, combination->GetFirst(), &bounds);
    GdiRegion second = ShapeToGdiRegion(dc, combination->GetSecond(), &bounds);
    // CombineRgn writes into a region that must exist already, so an empty one is made first; it
    // is also the answer when the combining is skipped. The order of first and second matters for
    // the difference, which keeps what is in first but not in second.
    GdiRegion result(CountMade(::CreateRectRgn(0, 0, 0, 0)));
    int mode = CombineMode(combination->GetOperation());
    if (result && first && second && mode != 0)
        ::CombineRgn(result.Get(), first.Get(), second.Get(), mode);
    return result;
}

using RegionMaker = GdiRegion (*)(HDC, const CGPShape&, CGPRect&);

// A new shape kind needs a case here as well as a maker; without one ShapeToGdiRegion warns and
// gives no region.
RegionMaker MakerFor(int32_t kind)
{
    switch (kind) {
    case CGPShape::kRect:
    case CGPShape::kRoundRect:
    case CGPShape::kEllipse:
        return RectRegion;
    case CGPShape::kLine:
        return LineRegion;
    case CGPShape::kPolygon:
        return PolygonRegion;
    case CGPShape::kBezier:
        return BezierRegion;
    case CGPShape::kArc:
    case CGPShape::kPie:
    case CGPShape::kChord:
        return SweepRegion;
    case CGPShape::kPath:
        return PathShapeRegion;
    case CGPShape::kCombination:
        return CombinationRegion;
    default:
        return nullptr;
    }
}

} // namespace

GdiRegion RectListToGdiRegion(const CGPRectList* list)
{
    // The list is walked twice, here to learn the size of the block and below to fill it, so it
    // must not change in between.
    size_t count = 0;
    for (const CGPRectList::Node* node = list != nullptr ? list->GetHead() : nullptr; node != nullptr;
         node = node->next)
        ++count;
    if (count == 0)
        return GdiRegion();
    size_t header = sizeof(RGNDATAHEADER);
    // ExtCreateRegion takes the size as a DWORD, and this test keeps the sum below from passing
    // that. Three rectangles need 32 + 3 * 16 = 80 bytes.
    if (count > (std::numeric_limits<DWORD>::max() - header) / sizeof(RECT))
        return GdiRegion();
    size_t size = header + count * sizeof(RECT);
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    if (block == nullptr)
        return GdiRegion();
    auto* data = reinterpret_cast<RGNDATA*>(block.get());
    const CGPRect& bounds = list->GetStoredBounds();
    data->rdh = {sizeof(RGNDATAHEADER),
                 RDH_RECTANGLES,
                 static_cast<DWORD>(count),
                 0,
                 {bounds.left, bounds.top, bounds.right, bounds.bottom}};
    // The list runs newest first; the region takes the rectangles oldest first.
    auto* rects = reinterpret_cast<RECT*>(data->Buffer);
    // Filling from the back reverses the order: with three nodes the head goes to slot 2, the next
    // to slot 1 and the last to slot 0.
    size_t index = count;
    for (const CGPRectList::Node* node = list->GetHead(); node != nullptr; node = node->next)
        rects[--index] = {node->rect.left, node->rect.top, node->rect.right, node->rect.bottom};
    return GdiRegion(CountMade(::ExtCreateRegion(nullptr, static_cast<DWORD>(size), data)));
}

bool GdiRegionToRectList(HRGN region, CGPRectList* list)
{
    if (region == nullptr || list == nullptr)
        return false;
    // The first call, without a buffer, asks for the size; the second fills the block.
    DWORD size = ::GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return false;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]);
    if (block == nullptr)
        return false;
    auto* data = reinterpret_cast<RGNDATA*>(block.get());
    if (::GetRegionData(region, size, data) == 0)
        return false;
    DWORD offset = data->rdh.dwSize;
    DWORD count = data->rdh.nCount;
    // The offset is checked against the size first, so that the subtraction cannot wrap, and
    // dividing avoids an overflow that multiplying the count could cause. With 80 bytes and an
    // offset of 32, up to 48 / 16 = 3 rectangles are accepted.
    if (offset < sizeof(RGNDATAHEADER) || offset > size || count > (size - offset) / sizeof(RECT))
        return false;
    const auto* rects = reinterpret_cast<const RECT*>(block.get() + offset);
    // Failures have returned before this point, so on false the list is as it was. Rectangles
    // already in the list stay, and a count of 0 adds none but still answers true.
    for (DWORD i = 0; i < count; ++i)
        list->AddRect(CGPRect(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom));
    return true;
}

GdiRegion ShapeToGdiRegion(HDC dc, const CGPShape* shape, CGPRect* bounds)
{
    if (shape == nullptr)
        return GdiRegion();
    RegionMaker maker = MakerFor(shape->GetKind());
    if (maker == nullptr) {
        QXV_WARN("shape kind %d has no area", shape->GetKind());
        return GdiRegion();
    }
    // The makers take the bounds by reference, so a caller that passes null gets this throwaway
    // rectangle instead.
    CGPRect ignored;
    return maker(dc, *shape, bounds != nullptr ? *bounds : ignored);
}
