/*
 * Creates, edits and draws one cubic Bezier curve with its ends in slots 0 and 3 and its controls
 * in 1 and 2. Clicks fill both ends first, so below four points the count tells how many clicks
 * were made, not that the first slots are set; bounds, drawing and feedback each map the count
 * back to slots. EndCreate supplies the missing controls of a curve that is ended early. Feedback
 * works in window coordinates, with the seat origin added by GetCurve.
 */
#include "gui/graph/shapes/CLimnerObjBezier.h"

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPointArray.h"
#include "gui/graph/editor/tools/CGraphMouser.h"
#include "gui/graph/shapes/LimnerShapeDrawing.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/shapes/CGPShapeBezier.h"

namespace {

// The control point each creating click fills.
constexpr int kBezierFillOrder[4] = {0, 3, 1, 2};

// Uses the tracker unchecked: its callers return on a null one first.
CGPPen BezierFeedbackPen(IGPGraphTracker* tracker)
{
    CGPPen pen;
    pen.Set(3, 2, tracker->GetFrameColor(), 0);
    return pen;
}

void ConnectBezierPoints(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint& from,
                         const CGPPoint& to)
{
    tracker->DrawConnector(surface, &from, &to);
}

} // namespace

void CLimnerObjBezier::AddCreatePoint(CMouserTrackInfo* record, bool first, bool* add, bool* finished)
{
    if (add != nullptr)
        *add = false;
    if (finished != nullptr)
        *finished = false;
    const int count = GetCount();
    // A press sets only the first point; later points come from releases. Index 3 is reserved at
    // once because the second click already writes slot 3 while the count is 1. When memory runs
    // out the curve stays unchanged.
    if (record == nullptr || (first && count > 0) || count >= 4 || !ReserveIndex(3))
        return;
    SetPointAt(kBezierFillOrder[count], GraphPointOf(record));
    SetCount(count + 1);
    // Reported once, at the second point, when Draw first has a line to show.
    if (add != nullptr)
        *add = count + 1 == 2;
    if (count + 1 == 4) {
        SetPlaced(true);
        if (finished != nullptr)
            *finished = true;
    }
}

void CLimnerObjBezier::TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject*, bool* add,
                                   bool* finished, IGPSurface*)
{
    AddCreatePoint(record, first, add, finished);
}

void CLimnerObjBezier::EndCreate(IGPGraphObject* layer, const CGPPoint* origin)
{
    const int count = GetCount();
    // Two points: each control is laid on its neighbouring end, which gives a straight line. Three
    // points: the second control takes the place of the first. With fewer than two the count is
    // left alone for the base to deal with.
    if (count == 2) {
        SetPointAt(1, GetPoints()[0]);
        SetPointAt(2, GetPoints()[3]);
    } else if (count == 3) {
        SetPointAt(2, GetPoints()[1]);
    }
    if (count >= 2)
        SetCount(4);
    CGraphObjPoints::EndCreate(layer, origin);
}

void CLimnerObjBezier::GetCurve(const CGPPoint& offset, CGPPoint curve[4]) const
{
    // All four slots are read whatever the count, so the array must be at least four long, as
    // AddCreatePoint makes it. A slot not yet clicked is zero and comes out as the bare offset.
    for (int index = 0; index < 4; ++index)
        curve[index] = MovedPoint(GetPoints()[index], offset);
    // Slot 2 is still unset at three points, so the first control stands in for it, as in
    // EndCreate.
    if (GetCount() == 3)
        curve[2] = curve[1];
}

void CLimnerObjBezier::GetBounds(CGPRect* rect)
{
    if (rect == nullptr)
        return;
    const int count = GetCount();
    // Counts 1 to 4 are walked in fill order. With two points the set slots are 0 and 3; taking
    // slots 0 and 1 would include an unset zero point and miss the far end.
    if (count == 0 || count > 4) {
        CGraphObjPoints::GetBounds(rect);
        return;
    }
    *rect = PointBox(GetPoints()[0]);
    for (int filled = 1; filled < count; ++filled)
        AddPointToBox(*rect, GetPoints()[kBezierFillOrder[filled]]);
}

void CLimnerObjBezier::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    const bool creating = GraphHitKind(hit) == GraphHitKind(kGraphHitCreate);
    // While creating or dragging a point, the box of the mouse and the set points is enough,
    // because a Bezier curve stays within the hull of its four points. Other hits are left to the
    // base.
    if ((!creating && GraphHitKind(hit) != GraphHitKind(kGraphHitPoint)) || point == nullptr ||
        rect == nullptr) {
        CGraphObjPoints::GetTrackRect(hit, point, rect);
        return;
    }
    *rect = PointBox(*point);
    if (GetCount() > 0) {
        CGPRect placed;
        GetBounds(&placed);
        rect->UnionNoCheck(placed);
    }
    // Strokes have a width and reach past the box of their points; the margin leaves room for
    // that.
    rect->InflateXY(3, 3);
}

void CLimnerObjBezier::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    const int count = GetCount();
    if (surface == nullptr || count < 2 || count > 4)
        return;
    CGPPoint curve[4];
    GetCurve(origin != nullptr ? *origin : CGPPoint(), curve);
    // Only the ends are set, so a straight line stands for the curve. At three points GetCurve has
    // doubled the control and the curve below can be drawn.
    if (count == 2) {
        if (IGPSurfaceHandier* handier = surface->GetHandier())
            handier->DrawLine(curve[0], curve[3], &GetShapePen());
        return;
    }
    surface->DrawBezier(curve, 4, &GetShapePen());
}

void CLimnerObjBezier::DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                          CMouserTrackInfo* record)
{
    const int count = GetCount();
    if (tracker == nullptr || surface == nullptr || record == nullptr || count == 0 || count > 3)
        return;
    const CGPPen pen = BezierFeedbackPen(tracker);
    const CGPPoint& mouse = record->lastPoint;
    CGPPoint curve[4];
    GetCurve(record->seatOrigin, curve);
    if (count == 1) {
        ConnectBezierPoints(tracker, surface, curve[0], mouse);
        return;
    }
    if (count == 2) {
        // The mouse serves as both controls, just what GetCurve gives after a click there, so the
        // preview matches the next state.
        curve[1] = mouse;
        curve[2] = mouse;
        surface->DrawBezier(curve, 4, &pen);
        ConnectBezierPoints(tracker, surface, curve[0], mouse);
        ConnectBezierPoints(tracker, surface, mouse, curve[3]);
        return;
    }
    curve[2] = mouse;
    surface->DrawBezier(curve, 4, &pen);
    ConnectBezierPoints(tracker, surface, curve[0], curve[1]);
    ConnectBezierPoints(tracker, surface, curve[1], mouse);
    ConnectBezierPoints(tracker, surface, mouse, curve[3]);
}

void CLimnerObjBezier::DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                                         CMouserTrackInfo* record)
{
    if (tracker == nullptr || surface == nullptr || record == nullptr || GetCount() != 4 || index < 0 ||
        index > 3)
        return;
    const CGPPen pen = BezierFeedbackPen(tracker);
    CGPPoint curve[4];
    GetCurve(record->seatOrigin, curve);
    // Only the local copy takes the mouse point; the object's own points stay unchanged during the
    // drag.
    curve[index] = record->lastPoint;
    surface->DrawBezier(curve, 4, &pen);
    for (int segment = 0; segment < 3; ++segment)
        ConnectBezierPoints(tracker, surface, curve[segment], curve[segment + 1]);
}

void CLimnerObjBezier::DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                        CMouserTrackInfo* record)
{
    if (tracker == nullptr || surface == nullptr || record == nullptr || GetCount() != 4)
        return;
    CGPPen pen;
    tracker->GetMovePen(&pen);
    pen.width = static_cast<uint16_t>(pen.width + 1);
    // The shift is the origin plus the mouse's way since the press: origin 10, press at 40 and
    // mouse at 65 give 35. The difference is taken in 64 bits because two 32-bit values can lie
    // further apart than 32 bits hold.
    const CGPPoint shift(
        SaturatingAdd(record->seatOrigin.x, static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x),
        SaturatingAdd(record->seatOrigin.y,
                      static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y));
    CGPPoint curve[4];
    GetCurve(shift, curve);
    surface->DrawBezier(curve, 4, &pen);
}

bool CLimnerObjBezier::GetRegion(IGPSurface* context, CGPPoint*, CGPRectList* region)
{
    if (context == nullptr || region == nullptr || GetCount() != 4)
        return false;
    // The points go in without an origin, so the shape is in graph coordinates; the point argument
    // is not used. Only a complete curve has a region.
    const CGPShapeBezier curve(CGPPointArray(GetPoints(), 4), 1);
    context->ShapeToRegion(&curve, region);
    return true;
}
