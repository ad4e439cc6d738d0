/*
 * Draws outlines, fills, text, bitmaps and clips on a GDI device context. Outlines pass through
 * Figure, which asks the drawer for a layer, selects the pen and calls back to draw. Closed fills
 * are turned into a GDI region and handed with their bounds to FillFigure, while text and bitmaps
 * go to helpers made for one call. The LineTo family shares the current point m_current, kept here
 * rather than in the device context. Single pixels bypass GDI where the buffer can be reached, so
 * drawing calls drop that direct access before GDI draws.
 */
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

#include <algorithm>
#include <limits>
#include <new>

#include "GP/IGPBitmap.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/shapes/CGPShapeBezier.h"
#include "gui/painting/shapes/CGPShapeCombination.h"
#include "gui/painting/shapes/CGPShapeLine.h"
#include "gui/painting/shapes/CGPShapePath.h"
#include "gui/painting/shapes/CGPShapePolygon.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"
#include "platform_win32/win32/gdi/GdiHandleTable.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/gdi/GdiPaths.h"
#include "platform_win32/win32/gdi/GdiPoints.h"
#include "platform_win32/win32/gdi/GdiRegions.h"
#include "platform_win32/win32/gdi/PlayVectorRecords.h"
#include "platform_win32/win32/surface/CQXVGdiBitmap.h"
#include "platform_win32/win32/surface/CQXVGdiFill.h"
#include "platform_win32/win32/surface/CQXVGdiText.h"

// note [figure protocol]
// Every outline runs the same steps:
// 1. The pen is the argument, else the current pen; with neither, width 0 and alpha 255.
//    half = width / 2.
// 2. The figure's rectangle goes to CQXVDrawerDC::BeginFigure with the pen's colour alpha.
//    While colours are not opaque and the drawer answers "direct" (alpha 0 or 1 outside a
//    hole), the figure is not drawn at all; otherwise it is drawn, into the layer the
//    drawer opened or straight into the buffer.
// 3. A pen argument becomes a GDI pen selected for this figure only; without one the pen
//    of SelectPen (or the device context's own) draws.
// 4. Figures given by a rectangle are drawn on it shrunk by half at the left and top and
//    by half + 1 at the right and bottom, so that the outline lies inside it.
// 5. Curves, arcs, pies, chords, ellipses, rounded rectangles and lines are stroked as GDI
//    paths, so caps and joins follow the pen; rectangles, polylines and polygons are drawn
//    as lines straight away.
// The layer of a figure given by points covers the points' bounds widened by the pen,
// since a wide or capped line reaches past its points.

namespace {

// The width is read as a signed 16-bit number, so 40000 comes out as -25536; callers that need a
// reach clamp it at 0.
int PenWidth(const CGPPen* pen)
{
    return pen != nullptr ? static_cast<int16_t>(pen->width) : 0;
}

// With half 1, the rectangle (0, 0, 10, 10) becomes (1, 1, 8, 8): a pen 3 wide centred on column 8
// covers columns 7 to 9, the last ones inside the rectangle. The extra 1 is there because right
// and bottom are exclusive.
CGPRect Shrunk(int left, int top, int right, int bottom, int half)
{
    return CGPRect(left + half, top + half, right - half - 1, bottom - half - 1);
}

CGPRect Shrunk(const CGPRect& rect, int half)
{
    return Shrunk(rect.left, rect.top, rect.right, rect.bottom, half);
}

// The pixels a figure through the points can reach with the pen.
CGPRect PointsLayerRect(const CGPPoint* points, int count, const CGPPen* pen)
{
    // The bounds start inverted so that the first point sets all four. They are 64-bit because
    // widening a coordinate near the limits of int would overflow. At least one point is expected,
    // since with none the rectangle stays inverted.
    int64_t left = std::numeric_limits<int32_t>::max();
    int64_t top = left;
    int64_t right = std::numeric_limits<int32_t>::min();
    int64_t bottom = right;
    for (int i = 0; i < count; ++i) {
        left = std::min<int64_t>(left, points[i].x);
        top = std::min<int64_t>(top, points[i].y);
        right = std::max<int64_t>(right, points[i].x);
        bottom = std::max<int64_t>(bottom, points[i].y);
    }
    // For the points (10, 20) and (30, 5) and a pen 4 wide, reach is 3 and the result is (7, 2,
    // 34, 24); the further 1 at the right and bottom makes those edges exclusive.
    int64_t reach = std::max(PenWidth(pen), 0) / 2 + 1;
    auto clamp = [](int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return CGPRect(clamp(left - reach), clamp(top - reach), clamp(right + 1 + reach),
                   clamp(bottom + 1 + reach));
}

CGPRect RectOfRegion(HRGN region)
{
    // Zeroed first, so that a region whose box cannot be read gives an empty rectangle.
    RECT box{};
    ::GetRgnBox(region, &box);
    return CGPRect(box.left, box.top, box.right, box.bottom);
}

// Closes the GDI path recorded by record and strokes it with the selected pen.
template <typename Record> void StrokeAsPath(HDC dc, Record&& record)
{
    ::BeginPath(dc);
    // GDI stores these calls in the path instead of drawing them. Nothing shows until StrokePath,
    // which also discards the path.
    record();
    ::EndPath(dc);
    ::StrokePath(dc);
}

// The outline of a rectangle as four lines; overhang extends the first and last line
// so that a wide pen closes the corner where they meet.
void FourLines(HDC dc, const CGPRect& r, int overhang)
{
    ::MoveToEx(dc, r.left - overhang, r.top, nullptr);
    ::LineTo(dc, r.right, r.top);
    ::LineTo(dc, r.right, r.bottom);
    ::LineTo(dc, r.left, r.bottom);
    ::LineTo(dc, r.left, r.top - overhang);
}

int Overhang(const CGPPen* pen)
{
    // Looks at the pen argument alone: a figure drawn with the pen of SelectPen gets no overhang,
    // whatever its width.
    return pen != nullptr && PenWidth(pen) > 1 ? 1 : 0;
}

} // namespace

CQXVSurfaceGDI::~CQXVSurfaceGDI()
{
    // Pens still selected are selected out before they go, so that none is left behind in
    // the device context.
    while (!m_pens.IsEmpty())
        m_pens.Pop(m_dc, nullptr);
}

void CQXVSurfaceGDI::SelectPen(const CGPPen* pen)
{
    // The copy goes on the stack beside the GDI pen because a GDI pen keeps no alpha, and Figure
    // needs the colour's alpha and the width of the current pen. It also frees the caller to
    // change or delete its own pen.
    std::unique_ptr<CGPPen> copy(pen != nullptr ? new (std::nothrow) CGPPen(*pen) : nullptr);
    // A null pen is pushed as well, so that a caller can pair each SelectPen with one RevertPen
    // without looking at what it passed.
    GdiPen made = CreateGdiPen(pen, 1);
    (void)m_pens.Push(m_dc, made.Release(), std::move(copy));
}

void CQXVSurfaceGDI::RevertPen()
{
    m_pens.Pop(m_dc, nullptr);
}

void CQXVSurfaceGDI::SelectBrush(const CGPBrush* brush)
{
    // Just the copy is stacked, with no device context and no GDI handle: a brush is not selected
    // here, and the fills make what they need when they draw.
    std::unique_ptr<CGPBrush> copy(brush != nullptr ? new (std::nothrow) CGPBrush(*brush) : nullptr);
    (void)m_brushes.Push(nullptr, nullptr, std::move(copy));
}

void CQXVSurfaceGDI::RevertBrush()
{
    m_brushes.Pop(nullptr, nullptr);
}

// See note [direct pixels] in CQXVDirectPixels.cpp. The common case is answered without a
// call, so that the drop shadow's run of pixel calls stays cheap.
uint32_t CQXVSurfaceGDI::GetPixel(int x, int y)
{
    if (const uint32_t* pixel = m_directPixels.Reach(m_dc, GetDrawer(), x, y))
        return CQXVDirectPixels::ColorOf(*pixel);
    return GetPixelChecked(x, y);
}

void CQXVSurfaceGDI::SetPixel(int x, int y, uint32_t color)
{
    // Writes straight into the buffer when the pixel can be reached; otherwise SetPixelChecked
    // tries the slower direct way and then GDI.
    if (uint32_t* pixel = m_directPixels.Reach(m_dc, GetDrawer(), x, y))
        *pixel = CQXVDirectPixels::PixelOf(color);
    else
        SetPixelChecked(x, y, color);
}

bool CQXVSurfaceGDI::ReachPixels(GPDirectPixels* out)
{
    return m_directPixels.ReachAll(m_dc, GetDrawer(), out);
}

uint32_t CQXVSurfaceGDI::GetPixelChecked(int x, int y)
{
    COLORREF color = 0;
    // The direct read is tried before GDI, whose GetPixel is slow. Without a device context the
    // answer is 0.
    if (m_directPixels.Get(m_dc, GetDrawer(), x, y, color))
        return color;
    return m_dc != nullptr ? ::GetPixel(m_dc, x, y) : 0;
}

void CQXVSurfaceGDI::SetPixelChecked(int x, int y, uint32_t color)
{
    // SetPixelV is used as the fallback because, unlike SetPixel, it does not have to report the
    // colour it really set.
    if (m_dc != nullptr && !m_directPixels.Set(m_dc, GetDrawer(), x, y, ToColorRef(color)))
        ::SetPixelV(m_dc, x, y, ToColorRef(color));
}

// See note [figure protocol].
template <typename Draw> void CQXVSurfaceGDI::Figure(const CGPPen* pen, const CGPRect& layerRect, Draw&& draw)
{
    // Dropped even when the figure turns out not to be drawn, so that no pixel access gathered
    // earlier is relied on once GDI may have written to the buffer.
    m_directPixels.Forget();
    if (m_dc == nullptr)
        return;
    // The effective pen serves for the measurements alone: a pen 5 wide gives half 2, and the
    // colour 0x80FF0000 gives alpha 128. What is selected below depends on the argument.
    const CGPPen* effective = pen != nullptr ? pen : GetCurrentPen();
    int half = PenWidth(effective) >> 1;
    auto alpha = static_cast<uint8_t>(effective != nullptr ? effective->color >> 24 : 255);
    CQXVDrawerDC* drawer = GetDrawer();
    // Without a drawer there is nothing to open a layer, so the figure counts as direct and
    // EndFigure is skipped at the end.
    bool direct = drawer == nullptr || drawer->BeginFigure(layerRect, alpha, false);
    if (drawer != nullptr && direct && !drawer->ColoursOpaque())
        return;
    GdiPen made = CreateGdiPen(pen, 1);
    // Without a pen argument the figure is drawn with whatever pen is selected. A pen argument
    // that GDI could not make draws nothing, rather than drawing with the wrong pen, but EndFigure
    // still runs to match BeginFigure.
    if (pen == nullptr || made) {
        // The guard lives in the inner block while made lives outside it, so the pen is out of the
        // device context before it is deleted.
        SelectGuard selected(m_dc, made.Get());
        draw(half);
    }
    if (drawer != nullptr)
        drawer->EndFigure(direct);
}

// Stands in for a figure of one point, which GDI's line calls would leave blank. It goes round the
// figure protocol: no layer is opened and the pen's width is ignored. With no pen at all the pixel
// is opaque black.
void CQXVSurfaceGDI::SinglePixel(const CGPPoint& point, const CGPPen* pen)
{
    const CGPPen* effective = pen != nullptr ? pen : GetCurrentPen();
    SetPixel(point.x, point.y, effective != nullptr ? effective->color : 0xFF000000);
}

void CQXVSurfaceGDI::LineTo(int x, int y)
{
    const CGPPoint ends[] = {m_current, {x, y}};
    // The device context's position is set from m_current each time, because other figures such as
    // DrawRect move it between two calls of this family.
    Figure(nullptr, PointsLayerRect(ends, 2, GetCurrentPen()), [&](int) {
        ::MoveToEx(m_dc, m_current.x, m_current.y, nullptr);
        ::LineTo(m_dc, x, y);
    });
    // Moves on even if Figure drew nothing, so a run of calls keeps its geometry when one piece is
    // invisible.
    m_current.Set(x, y);
}

void CQXVSurfaceGDI::BezierTo(const CGPPoint* points, int count)
{
    if (points == nullptr || count < 1)
        return;
    // One point cannot describe a curve, so it is joined by a straight line.
    if (count == 1) {
        LineTo(points[0].x, points[0].y);
        return;
    }
    // PolyBezierTo takes its start from the current position and wants three points per curve,
    // while PolyBezier wants the start in the array too; hence the 1 here and the 0 in DrawBezier.
    GdiPoints curve = PointsForBezier(points, count, 1);
    if (curve.points == nullptr)
        return;
    std::unique_ptr<CGPPoint[]> all(new (std::nothrow) CGPPoint[static_cast<size_t>(count) + 1]);
    if (all == nullptr)
        return;
    // This array with the start in front serves the layer's bounds alone. A Bezier curve stays
    // within the bounds of its control points, so they are enough to cover it.
    all[0] = m_current;
    std::copy(points, points + count, all.get() + 1);
    Figure(nullptr, PointsLayerRect(all.get(), count + 1, GetCurrentPen()), [&](int) {
        ::MoveToEx(m_dc, m_current.x, m_current.y, nullptr);
        ::PolyBezierTo(m_dc, AsPoints(curve.points.get()), static_cast<DWORD>(curve.count));
    });
    m_current = points[count - 1];
}

void CQXVSurfaceGDI::ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    CGPRect box(left, top, right, bottom);
    CGPRect layer(box);
    // GDI's ArcTo first draws a straight line from the current position to the start of the arc,
    // so the layer has to reach the current point as well as the box.
    layer.Union(PointsLayerRect(&m_current, 1, GetCurrentPen()));
    Figure(nullptr, layer, [&](int) {
        ::MoveToEx(m_dc, m_current.x, m_current.y, nullptr);
        ::ArcTo(m_dc, left, top, right, bottom, x1, y1, x2, y2);
    });
    // (x2, y2) gives just a direction from the centre, so the new current point is where that ray
    // meets the ellipse. In the box (0, 0, 100, 100) an end of (200, 50) stops the arc near (100,
    // 50).
    m_current = box.GetEllipsePoint(box.GetEllipseAngle(CGPPoint(x2, y2)));
}

void CQXVSurfaceGDI::PolylineTo(const CGPPoint* points, int count)
{
    if (points == nullptr || count < 1)
        return;
    if (count == 1) {
        LineTo(points[0].x, points[0].y);
        return;
    }
    GdiPoints line = PointsCopy(points, count, 0);
    if (line.points == nullptr)
        return;
    CGPRect layer = PointsLayerRect(points, count, GetCurrentPen());
    // The first segment starts at the current point, which is not among the given points and may
    // lie outside their bounds.
    layer.Union(PointsLayerRect(&m_current, 1, GetCurrentPen()));
    Figure(nullptr, layer, [&](int) {
        ::MoveToEx(m_dc, m_current.x, m_current.y, nullptr);
        ::PolylineTo(m_dc, AsPoints(line.points.get()), static_cast<DWORD>(line.count));
    });
    m_current = points[count - 1];
}

void CQXVSurfaceGDI::DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen)
{
    const CGPPoint ends[] = {{x1, y1}, {x2, y2}};
    // Needs no current point: m_current stays as it was, so a DrawLine between two LineTo calls
    // does not break their run.
    Figure(pen, PointsLayerRect(ends, 2, pen != nullptr ? pen : GetCurrentPen()), [&](int) {
        StrokeAsPath(m_dc, [&] {
            ::MoveToEx(m_dc, x1, y1, nullptr);
            ::LineTo(m_dc, x2, y2);
        });
    });
}

void CQXVSurfaceGDI::DrawBezier(const CGPPoint* points, int count, const CGPPen* pen)
{
    if (points == nullptr || count < 1)
        return;
    if (count == 1) {
        SinglePixel(points[0], pen);
        return;
    }
    // PolyBezier takes one start and three points for each curve, so counts such as 4, 7 and 10
    // fit.
    GdiPoints curve = PointsForBezier(points, count, 0);
    if (curve.points == nullptr)
        return;
    Figure(pen, PointsLayerRect(points, count, pen != nullptr ? pen : GetCurrentPen()), [&](int) {
        StrokeAsPath(
            m_dc, [&] { ::PolyBezier(m_dc, AsPoints(curve.points.get()), static_cast<DWORD>(curve.count)); });
    });
}

void CQXVSurfaceGDI::DrawSweep(SweepCall call, const CGPRect& box, int x1, int y1, int x2, int y2,
                               const CGPPen* pen)
{
    Figure(pen, box, [&](int half) {
        // The box shrinks but the two radial points do not, since GDI uses them as directions from
        // the centre and not as places on the outline.
        CGPRect r = Shrunk(box, half);
        StrokeAsPath(m_dc, [&] { call(m_dc, r.left, r.top, r.right, r.bottom, x1, y1, x2, y2); });
    });
}

void CQXVSurfaceGDI::DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                             const CGPPen* pen)
{
    DrawSweep(::Arc, CGPRect(left, top, right, bottom), x1, y1, x2, y2, pen);
}

void CQXVSurfaceGDI::DrawPolyline(const CGPPoint* points, int count, const CGPPen* pen)
{
    DrawLines(points, count, pen, 0);
}

// A single point is a pixel; a closing point is drawn too when it had to be added.
void CQXVSurfaceGDI::DrawLines(const CGPPoint* points, int count, const CGPPen* pen, int closing)
{
    if (points == nullptr || count < 1)
        return;
    if (count == 1) {
        SinglePixel(points[0], pen);
        return;
    }
    GdiPoints line = PointsCopy(points, count, closing);
    if (line.points == nullptr)
        return;
    // The bounds of the given points suffice for a closed figure too, because closing it repeats
    // the first point.
    Figure(pen, PointsLayerRect(points, count, pen != nullptr ? pen : GetCurrentPen()),
           [&](int) { ::Polyline(m_dc, AsPoints(line.points.get()), line.count); });
}

void CQXVSurfaceGDI::DrawPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                             const CGPPen* pen)
{
    DrawSweep(::Pie, CGPRect(left, top, right, bottom), x1, y1, x2, y2, pen);
}

void CQXVSurfaceGDI::DrawChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                               const CGPPen* pen)
{
    DrawSweep(::Chord, CGPRect(left, top, right, bottom), x1, y1, x2, y2, pen);
}

void CQXVSurfaceGDI::DrawRect(int left, int top, int right, int bottom, const CGPPen* pen)
{
    // half comes from the effective pen and follows the protocol, whereas the overhang is worked
    // out from the argument.
    Figure(pen, CGPRect(left, top, right, bottom),
           [&](int half) { FourLines(m_dc, Shrunk(left, top, right, bottom, half), Overhang(pen)); });
}

void CQXVSurfaceGDI::DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                   int cornerHeight, const CGPPen* pen)
{
    Figure(pen, CGPRect(left, top, right, bottom), [&](int half) {
        CGPRect r = Shrunk(left, top, right, bottom, half);
        StrokeAsPath(m_dc,
                     [&] { ::RoundRect(m_dc, r.left, r.top, r.right, r.bottom, cornerWidth, cornerHeight); });
    });
}

void CQXVSurfaceGDI::DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen)
{
    Figure(pen, CGPRect(left, top, right, bottom), [&](int half) {
        CGPRect r = Shrunk(left, top, right, bottom, half);
        StrokeAsPath(m_dc, [&] { ::Ellipse(m_dc, r.left, r.top, r.right, r.bottom); });
    });
}

void CQXVSurfaceGDI::DrawPolygon(const CGPPoint* points, int count, const CGPPen* pen)
{
    DrawLines(points, count, pen, 1);
}

void CQXVSurfaceGDI::DrawShape(const CGPShape* shape, const CGPPen* pen)
{
    if (m_dc == nullptr)
        return;
    // Serves as the clip for the stroke, so a shape that yields no region is not outlined either.
    GdiRegion region = ShapeToGdiRegion(m_dc, shape, nullptr);
    if (!region)
        return;
    // Read now, because the region is moved into the clip on the next line.
    CGPRect layer = RectOfRegion(region.Get());
    GPClipToken* clip = PushClip(std::move(region), true);
    if (clip == nullptr)
        return;
    // The stroke runs inside the clip, so a wide pen centred on a polygon's edge shows just the
    // half that lies within the shape.
    Figure(pen, layer, [&](int half) { StrokeShape(*shape, half, Overhang(pen)); });
    EndClip(clip);
}

// The outline of each kind: the shape's rectangle shrunk as in the figure protocol, the
// points as they stand.
void CQXVSurfaceGDI::StrokeShape(const CGPShape& shape, int half, int overhang)
{
    // The kind picks the branch and the casts tell whether the object really carries the data that
    // branch reads. A shape that fits no branch, such as a polygon with two points, draws nothing.
    int kind = shape.GetKind();
    int count = 0;
    const CGPPoint* points = nullptr;
    if (const auto* withPoints = dynamic_cast<const CGPShapePoints*>(&shape))
        points = withPoints->GetPoints().GetData(count);
    const auto* rectangular = dynamic_cast<const CGPShapeRectBase*>(&shape);
    // Shapes without a rectangle get an empty one here; the branches for point shapes and paths do
    // not read it.
    CGPRect r = rectangular != nullptr ? Shrunk(rectangular->GetRect(), half) : CGPRect();
    if (kind == CGPShape::kRect && rectangular != nullptr) {
        FourLines(m_dc, r, overhang);
    } else if (const auto* round = dynamic_cast<const CGPShapeRoundRect*>(&shape);
               round && kind == CGPShape::kRoundRect) {
        StrokeAsPath(m_dc, [&] {
            ::RoundRect(m_dc, r.left, r.top, r.right, r.bottom, round->GetCornerWidth(),
                        round->GetCornerHeight());
        });
    } else if (kind == CGPShape::kEllipse && rectangular != nullptr) {
        StrokeAsPath(m_dc, [&] { ::Ellipse(m_dc, r.left, r.top, r.right, r.bottom); });
    } else if (kind == CGPShape::kLine && count >= 2) {
        StrokeAsPath(m_dc, [&] {
            ::MoveToEx(m_dc, points[0].x, points[0].y, nullptr);
            ::LineTo(m_dc, points[1].x, points[1].y);
        });
    } else if (kind == CGPShape::kPolygon && count >= 3) {
        // The 1 asks for the closing point, as in DrawPolygon, because Polyline does not join the
        // last point to the first.
        GdiPoints closed = PointsCopy(points, count, 1);
        if (closed.points != nullptr)
            ::Polyline(m_dc, AsPoints(closed.points.get()), closed.count);
    } else if (kind == CGPShape::kBezier && count == 4) {
        // Four points are exactly one curve with its start, so they can go to GDI as they stand.
        StrokeAsPath(m_dc, [&] { ::PolyBezier(m_dc, AsPoints(points), 4); });
    } else if (const auto* sweep = dynamic_cast<const CGPShapeSweep*>(&shape);
               sweep && (kind == CGPShape::kArc || kind == CGPShape::kPie || kind == CGPShape::kChord)) {
        // The shape stores angles but GDI wants points, so each angle is turned into a point on
        // the shrunk ellipse, the one that is drawn.
        CGPPoint start = r.GetEllipsePoint(sweep->GetStartAngle());
        CGPPoint end = r.GetEllipsePoint(sweep->GetEndAngle());
        auto call = kind == CGPShape::kArc ? ::Arc : kind == CGPShape::kPie ? ::Pie : ::Chord;
        StrokeAsPath(m_dc,
                     [&] { call(m_dc, r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y); });
    } else if (const auto* path = dynamic_cast<const CGPShapePath*>(&shape);
               path && kind == CGPShape::kPath) {
        // BuildGdiPath records the path itself, so wrapping it in StrokeAsPath would begin a
        // second path and lose the first.
        if (BuildGdiPath(m_dc, &path->GetPath(), nullptr))
            ::StrokePath(m_dc);
    } else if (const auto* both = dynamic_cast<const CGPShapeCombination*>(&shape);
               both && kind == CGPShape::kCombination) {
        // Both parts are stroked with the same half and overhang. DrawShape's clip is the region
        // of the whole combination, so whatever part of either outline falls outside the combined
        // area stays hidden.
        if (both->GetFirst() != nullptr)
            StrokeShape(*both->GetFirst(), half, overhang);
        if (both->GetSecond() != nullptr)
            StrokeShape(*both->GetSecond(), half, overhang);
    }
}

void CQXVSurfaceGDI::DrawPath(const CGPPath* path, const CGPPen* pen)
{
    CGPRect bounds;
    if (m_dc == nullptr || !BuildGdiPath(m_dc, path, &bounds))
        return;
    // The two opposite corners stand for the whole path, so that its layer is widened by the pen
    // just as for a figure of points.
    const CGPPoint corners[] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    bool stroked = false;
    Figure(pen, PointsLayerRect(corners, 2, pen != nullptr ? pen : GetCurrentPen()), [&](int) {
        ::StrokePath(m_dc);
        // Figure may return without calling this, for instance when the pen cannot be made. The
        // flag tells the code below whether the path was used up.
        stroked = true;
    });
    // A path that was not stroked would otherwise stay in the device context, where a later path
    // operation could pick it up.
    if (!stroked)
        ::AbortPath(m_dc);
}

void CQXVSurfaceGDI::FillFigure(const CGPRect& rect, HRGN region, const CGPBrush* brush)
{
    m_directPixels.Forget();
    // A null region means the rectangle itself is filled, as FillRect asks.
    if (m_dc != nullptr)
        CQXVGdiFill(*this).Fill(rect, region, brush);
}

GdiRegion CQXVSurfaceGDI::WindingPathRegion()
{
    // PathToRegion follows the device context's fill mode, so the mode is switched around it and
    // then put back. Under WINDING the middle of a five-pointed star drawn in one stroke is
    // filled; under ALTERNATE it would be a hole. The path must already be ended.
    int mode = ::SetPolyFillMode(m_dc, WINDING);
    GdiRegion region(CountMade(::PathToRegion(m_dc)));
    ::SetPolyFillMode(m_dc, mode);
    return region;
}

GdiRegion CQXVSurfaceGDI::SweepRegion(SweepCall call, int left, int top, int right, int bottom, int x1,
                                      int y1, int x2, int y2)
{
    ::BeginPath(m_dc);
    // GDI has calls that create elliptic and rounded regions directly but none for pies or chords,
    // so the figure is recorded as a path and converted.
    call(m_dc, left, top, right, bottom, x1, y1, x2, y2);
    ::EndPath(m_dc);
    return WindingPathRegion();
}

void CQXVSurfaceGDI::FillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                             const CGPBrush* brush)
{
    if (m_dc == nullptr)
        return;
    // Building the region needs a device context to record in, which is why m_dc is tested here
    // and not left to FillFigure.
    GdiRegion region = SweepRegion(::Pie, left, top, right, bottom, x1, y1, x2, y2);
    if (region)
        FillFigure(CGPRect(left, top, right, bottom), region.Get(), brush);
}

void CQXVSurfaceGDI::FillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                               const CGPBrush* brush)
{
    if (m_dc == nullptr)
        return;
    GdiRegion region = SweepRegion(::Chord, left, top, right, bottom, x1, y1, x2, y2);
    if (region)
        FillFigure(CGPRect(left, top, right, bottom), region.Get(), brush);
}

void CQXVSurfaceGDI::FillRect(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    FillFigure(CGPRect(left, top, right, bottom), nullptr, brush);
}

void CQXVSurfaceGDI::FillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                   int cornerHeight, const CGPBrush* brush)
{
    // Creating this region takes no device context, so the test for one is left to FillFigure;
    // FillEllipse and FillPolygon do the same.
    GdiRegion region(CountMade(::CreateRoundRectRgn(left, top, right, bottom, cornerWidth, cornerHeight)));
    if (region)
        FillFigure(CGPRect(left, top, right, bottom), region.Get(), brush);
}

void CQXVSurfaceGDI::FillEllipse(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    GdiRegion region(CountMade(::CreateEllipticRgn(left, top, right, bottom)));
    if (region)
        FillFigure(CGPRect(left, top, right, bottom), region.Get(), brush);
}

void CQXVSurfaceGDI::FillPolygon(const CGPPoint* points, int count, const CGPBrush* brush)
{
    if (points == nullptr || count < 2)
        return;
    GdiPoints closed = PointsCopy(points, count, 1);
    if (closed.points == nullptr)
        return;
    // The fill mode is an argument here, so the device context's mode need not be changed as it is
    // for paths.
    GdiRegion region(CountMade(::CreatePolygonRgn(AsPoints(closed.points.get()), closed.count, WINDING)));
    // The bounds are read back from the region, since a polygon comes with points and no
    // rectangle.
    if (region)
        FillFigure(RectOfRegion(region.Get()), region.Get(), brush);
}

void CQXVSurfaceGDI::FillRegion(const CGPRectList* region, const CGPBrush* brush)
{
    GdiRegion gdi = RectListToGdiRegion(region);
    if (!gdi)
        return;
    CGPRect bounds;
    region->GetBounds(bounds);
    FillFigure(bounds, gdi.Get(), brush);
}

void CQXVSurfaceGDI::FillShape(const CGPShape* shape, const CGPBrush* brush)
{
    if (m_dc == nullptr)
        return;
    CGPRect bounds;
    // One call gives both the region and the bounds that the fill is handed with it.
    GdiRegion region = ShapeToGdiRegion(m_dc, shape, &bounds);
    if (region)
        FillFigure(bounds, region.Get(), brush);
}

void CQXVSurfaceGDI::FillPath(const CGPPath* path, const CGPBrush* brush)
{
    CGPRect bounds;
    if (m_dc == nullptr || !BuildGdiPath(m_dc, path, &bounds))
        return;
    // Takes over the path BuildGdiPath has just left in the device context, so nothing that begins
    // another path may come between the two.
    GdiRegion region = WindingPathRegion();
    if (region)
        FillFigure(bounds, region.Get(), brush);
}

void CQXVSurfaceGDI::DrawAndFillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                    const CGPPen* pen, const CGPBrush* brush)
{
    // The fill comes first here and in the other combined calls. The outline lies inside the
    // figure's rectangle, so filling afterwards would paint over it.
    FillPie(left, top, right, bottom, x1, y1, x2, y2, brush);
    DrawPie(left, top, right, bottom, x1, y1, x2, y2, pen);
}

void CQXVSurfaceGDI::DrawAndFillChord(int left, int top, int right, int bottom, int x1, int y1, int x2,
                                      int y2, const CGPPen* pen, const CGPBrush* brush)
{
    FillChord(left, top, right, bottom, x1, y1, x2, y2, brush);
    DrawChord(left, top, right, bottom, x1, y1, x2, y2, pen);
}

void CQXVSurfaceGDI::DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen* pen,
                                     const CGPBrush* brush)
{
    FillRect(left, top, right, bottom, brush);
    DrawRect(left, top, right, bottom, pen);
}

void CQXVSurfaceGDI::DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                          int cornerHeight, const CGPPen* pen, const CGPBrush* brush)
{
    FillRoundRect(left, top, right, bottom, cornerWidth, cornerHeight, brush);
    DrawRoundRect(left, top, right, bottom, cornerWidth, cornerHeight, pen);
}

void CQXVSurfaceGDI::DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen* pen,
                                        const CGPBrush* brush)
{
    FillEllipse(left, top, right, bottom, brush);
    DrawEllipse(left, top, right, bottom, pen);
}

void CQXVSurfaceGDI::DrawAndFillPolygon(const CGPPoint* points, int count, const CGPPen* pen,
                                        const CGPBrush* brush)
{
    FillPolygon(points, count, brush);
    DrawPolygon(points, count, pen);
}

void CQXVSurfaceGDI::DrawAndFillShape(const CGPShape* shape, const CGPPen* pen, const CGPBrush* brush)
{
    // The region is built twice, once for the fill and once as the outline's clip, since each call
    // lets its own go.
    FillShape(shape, brush);
    DrawShape(shape, pen);
}

void CQXVSurfaceGDI::DrawAndFillPath(const CGPPath* path, const CGPPen* pen, const CGPBrush* brush)
{
    // The path is recorded again for the outline, because turning it into a region for the fill
    // uses it up.
    FillPath(path, brush);
    DrawPath(path, pen);
}

void CQXVSurfaceGDI::GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent)
{
    // Measuring draws nothing, so neither this nor the three measuring calls below drop the direct
    // pixel access.
    CQXVGdiText::GetFontMetrics(font, averageWidth, cellHeight, descent);
}

void CQXVSurfaceGDI::MeasureText(const char* text, const CGPFont* font, int* size)
{
    CQXVGdiText::MeasureText(m_dc, text, font, size);
}

void CQXVSurfaceGDI::MeasureChar(char character, const CGPFont* font, int* size)
{
    CQXVGdiText::MeasureChar(m_dc, character, font, size);
}

void CQXVSurfaceGDI::MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances,
                                    int count)
{
    CQXVGdiText::MeasureTextRun(m_dc, text, font, size, advances, count);
}

void CQXVSurfaceGDI::OutputText(int x, int y, const char* text, const CGPFont* font)
{
    m_directPixels.Forget();
    CQXVGdiText(*this).OutputText(x, y, text, font);
}

void CQXVSurfaceGDI::OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                                   const CGPFont* font)
{
    m_directPixels.Forget();
    CQXVGdiText(*this).OutputTextRun(x, y, text, advances, count, font);
}

void CQXVSurfaceGDI::OutputHiChar(int x, int y, char character, const CGPFont* font)
{
    m_directPixels.Forget();
    CQXVGdiText(*this).OutputHiChar(x, y, character, font);
}

void CQXVSurfaceGDI::DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format)
{
    m_directPixels.Forget();
    CQXVGdiText(*this).DrawText(rect, text, format);
}

void CQXVSurfaceGDI::DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement,
                                 const CGPRect* source, bool noLayer)
{
    m_directPixels.Forget();
    if (destination != nullptr)
        CQXVGdiBitmap(*this).Draw(bitmap, *destination, placement, source, noLayer);
}

void CQXVSurfaceGDI::DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer)
{
    // The size is turned into exclusive right and bottom edges: x 10 with width 5 gives a right
    // edge of 15.
    CGPRect destination(x, y, x + width, y + height);
    DrawBitmap3(bitmap, &destination, 0, nullptr, noLayer);
}

void CQXVSurfaceGDI::DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer)
{
    CQXVDrawerDC* drawer = GetDrawer();
    // The drawer is needed for its width and height, which limit the destination below.
    if (bitmap == nullptr || drawer == nullptr)
        return;
    // Adds in 64 bits so that a start near the limit of int cannot wrap round. With a limit of
    // 800, a start of 750 and a size of 100 give 800, while a start of -20 gives 80.
    auto cut = [](int start, int size, int limit) {
        return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(start) + size, limit));
    };
    CGPRect destination(x, y, cut(x, bitmap->GetWidth(), drawer->GetWidth()),
                        cut(y, bitmap->GetHeight(), drawer->GetHeight()));
    DrawBitmap3(bitmap, &destination, 0, nullptr, noLayer);
}

void CQXVSurfaceGDI::DrawVector1(IGPVector* picture, int x, int y)
{
    m_directPixels.Forget();
    // Lives for this one picture, so handles entered in it by one picture's records are not seen
    // by the next.
    GdiHandleTable table;
    PlayVectorRecords(table, m_dc, picture, x, y, this);
    // The records are given this surface as well as the device context, so playing them may have
    // set up direct pixel access again; it is dropped a second time.
    m_directPixels.Forget();
}

GPClipToken* CQXVSurfaceGDI::BeginClipShape(const CGPShape* shape, bool intersect)
{
    if (m_dc == nullptr)
        return nullptr;
    return PushClip(ShapeToGdiRegion(m_dc, shape, nullptr), intersect);
}

GPClipToken* CQXVSurfaceGDI::BeginClipPath(const CGPPath* path, bool intersect)
{
    // The shape and path clips answer null when nothing was pushed, so the caller has no token to
    // end.
    if (m_dc == nullptr || !BuildGdiPath(m_dc, path, nullptr))
        return nullptr;
    return PushClip(GdiRegion(CountMade(::PathToRegion(m_dc))), intersect);
}

// The drawing interface knows only mode 1; giving back what it answered is how callers
// end the mode (the caret does), so that value restores the mode it replaced.
int CQXVSurfaceGDI::SetDrawMode(int mode)
{
    // Pixels written straight into the buffer do not pass through GDI's drawing mode, so the
    // access is dropped when the mode may change.
    m_directPixels.Forget();
    if (m_dc == nullptr)
        return 0;
    if (mode == 1) {
        // This mode stores NOT (pen XOR screen), so drawing the same thing twice restores the
        // screen: with a black pen, a byte of 0x30 becomes 0xCF and then 0x30 again.
        int previous = ::SetROP2(m_dc, R2_NOTXORPEN);
        // A second call with mode 1 finds the mode already on and keeps the value saved by the
        // first. From R2_COPYPEN (13) the two calls return 13 and 10; giving back 10 changes
        // nothing and giving back 13 restores.
        if (previous != R2_NOTXORPEN)
            m_replacedDrawMode = previous;
        return previous;
    }
    // A saved value of 0 means nothing is waiting to be restored, so 0 is ruled out first. Other
    // values that do not match the saved mode are ignored.
    if (mode != 0 && mode == m_replacedDrawMode) {
        ::SetROP2(m_dc, mode);
        m_replacedDrawMode = 0;
    }
    return 0;
}
