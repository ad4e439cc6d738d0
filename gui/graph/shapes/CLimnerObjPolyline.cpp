/*
 * Collects a freehand stroke and hit-tests it by distance to its segments instead of through a
 * region. During the creating drag, TrackCreate and DrawTracking both feed AddCreatePoint, which
 * appends one point per call; Draw then paints the whole stroke so far. Reach widens both the
 * precise hit test and the coarser rectangle test, so the two share one tolerance.
 */
#include "gui/graph/shapes/CLimnerObjPolyline.h"

#include <algorithm>
#include <vector>

#include "GP/IGPSurface.h"
#include "gui/graph/editor/tools/CGraphMouser.h"
#include "gui/graph/shapes/LimnerShapeDrawing.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"

namespace {

// Whether the point lies within reach of the segment a-b. Doubles keep the products of
// coordinates at the ends of the range exact enough and free of overflow.
bool IsNearStrokeSegment(const CGPPoint& a, const CGPPoint& b, const CGPPoint& point, int32_t reach)
{
    // The point is projected on the segment and t is clamped to its ends, then squared distances
    // are compared, which needs no root. For (0, 0)-(10, 0), point (12, 2) and reach 3, t is 1.2
    // cut to 1, leaving 2 and 2: 8 <= 9 is a hit. A segment of zero length takes t = 0 and
    // measures from a.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double px = static_cast<double>(point.x) - a.x;
    const double py = static_cast<double>(point.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
    const double ex = px - t * dx;
    const double ey = py - t * dy;
    return ex * ex + ey * ey <= static_cast<double>(reach) * reach;
}

} // namespace

int32_t CLimnerObjPolyline::Reach() const
{
    // A pen of width 5 gives 3 + 2 = 5; a pen of width 1 gives 3.
    return kStrokeReach + GetShapePen().width / 2;
}

bool CLimnerObjPolyline::HitTest(IGPSurface*, const CGPPoint* point)
{
    if (point == nullptr || GetCount() == 0)
        return false;
    const CGPPoint* points = GetPoints();
    const int32_t reach = Reach();
    // One point makes no pair for the loop below, so it is tested as a segment of zero length.
    if (GetCount() == 1)
        return IsNearStrokeSegment(points[0], points[0], *point, reach);
    for (int index = 1; index < GetCount(); ++index) {
        if (IsNearStrokeSegment(points[index - 1], points[index], *point, reach))
            return true;
    }
    return false;
}

bool CLimnerObjPolyline::IntersectsRect(IGPSurface*, const CGPRect* rect)
{
    if (rect == nullptr || GetCount() == 0)
        return false;
    CGPRect bounds;
    GetBounds(&bounds);
    // This tests the box, not the ink: a rectangle in an empty corner of the bounds still counts
    // as meeting the stroke.
    bounds.InflateXY(Reach(), Reach());
    return bounds.Overlaps(*rect);
}

int32_t CLimnerObjPolyline::HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack*,
                                        IGPGraphObject** out)
{
    CGPRect bounds;
    GetBounds(&bounds);
    return HitTestHandles(context, &bounds, point, 0, out);
}

void CLimnerObjPolyline::DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    DrawHandles(tracker, surface, origin);
}

void CLimnerObjPolyline::AddCreatePoint(CMouserTrackInfo* record, bool first, bool* add, bool* finished)
{
    if (record == nullptr)
        return;
    (void)AppendPoint(GraphPointOf(record));
    if (add != nullptr)
        *add = !first;
    // The count already includes the point just appended. A press that makes the first point
    // leaves finished false, while a call with first false sets it whatever the count.
    if (finished != nullptr)
        *finished = !(first && GetCount() < kStrokeLimit);
}

void CLimnerObjPolyline::TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject*, bool* add,
                                     bool* finished, IGPSurface*)
{
    // The flags are cleared here because AddCreatePoint leaves them untouched when the record is
    // null.
    if (add != nullptr)
        *add = false;
    if (finished != nullptr)
        *finished = false;
    AddCreatePoint(record, first, add, finished);
}

void CLimnerObjPolyline::DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                                      CMouserTrackInfo* record)
{
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitCreate)) {
        CGraphObjPoints::DrawTracking(tracker, surface, hit, record);
        return;
    }
    if (record == nullptr)
        return;
    bool add = false;
    bool finished = false;
    // Drawing changes the stroke here: each call appends a point, even when the surface is null
    // and nothing is painted. The two flags are dropped, as ending the creation is left to
    // TrackCreate.
    AddCreatePoint(record, false, &add, &finished);
    Draw(surface, &record->seatOrigin);
}

void CLimnerObjPolyline::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitCreate)) {
        CGraphObjPoints::GetTrackRect(hit, point, rect);
        return;
    }
    if (point == nullptr || rect == nullptr)
        return;
    CGPRect bounds;
    GetBounds(&bounds);
    rect->Set(point->x, point->y, point->x, point->y);
    // An empty stroke has no bounds to merge, so the point alone makes the box.
    if (GetCount() > 0)
        rect->UnionNoCheck(bounds);
    // The edges are put in order before growing, so that the margin goes outward.
    rect->Normalize();
    rect->InflateXY(5, 5);
}

void CLimnerObjPolyline::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    if (surface == nullptr || GetCount() == 0)
        return;
    std::vector<CGPPoint> moved;
    MovedPoints(origin, GetCount(), moved);
    surface->DrawPolyline(moved.data(), GetCount(), &GetShapePen());
}
