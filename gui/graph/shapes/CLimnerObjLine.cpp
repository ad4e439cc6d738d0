/*
 * Builds, draws and hit-tests a segment held as two points in the point-object base. Creation
 * appends points through the base until two exist and then marks the line placed, which is also
 * what lets its point handles appear. Apart from creation and the bounds, which begin with the
 * base's work, the methods here check for two points before reading indexes 0 and 1. Stored points
 * carry no origin, so drawing code adds the caller's offset or the record's seatOrigin first.
 */
#include "gui/graph/shapes/CLimnerObjLine.h"

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPRectList.h"
#include "common/graphics/GPSegment.h"
#include "gui/graph/editor/GraphHandles.h"
#include "gui/graph/shapes/LimnerShapeDrawing.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/shapes/CGPShapeLine.h"

void CLimnerObjLine::TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add,
                                 bool* finished, IGPSurface* context)
{
    // The base runs first because the count tested next must include the point it may have added.
    // With one point the line waits for another call; with two it is placed once, and the IsPlaced
    // test keeps later calls from reporting finished again.
    CGraphObjPoints::TrackCreate(record, first, layer, add, finished, context);
    if (GetCount() < 2 || IsPlaced())
        return;
    SetPlaced(true);
    if (finished != nullptr)
        *finished = true;
}

void CLimnerObjLine::GetBounds(CGPRect* rect)
{
    CGraphObjPoints::GetBounds(rect);
    if (rect == nullptr || GetCount() < 2)
        return;
    CGPPoint corners[4];
    // When no band corners come back, the box stays as the base left it.
    if (!GetLineBandCorners(GetPoints()[0], GetPoints()[1], 1, corners[0], corners[1], corners[2],
                            corners[3]))
        return;
    for (const CGPPoint& corner : corners)
        AddPointToBox(*rect, corner);
}

void CLimnerObjLine::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    // Dragging one end repaints the box spanning the mouse point and the end that stays. 1 - index
    // names that end: 1 for index 0, 0 for index 1. Other hits, and a line of fewer than two
    // points, go to the base.
    const int index = GraphHitSubCode(hit);
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitPoint) || GetCount() < 2 || index > 1 ||
        point == nullptr || rect == nullptr) {
        CGraphObjPoints::GetTrackRect(hit, point, rect);
        return;
    }
    *rect = PointBox(*point);
    AddPointToBox(*rect, GetPoints()[1 - index]);
    // The margin of 3 leaves room around the two bare points for what is drawn over them.
    rect->InflateXY(3, 3);
}

void CLimnerObjLine::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    if (surface == nullptr || GetCount() < 2 || surface->GetHandier() == nullptr)
        return;
    const CGPPoint offset = origin != nullptr ? *origin : CGPPoint();
    surface->GetHandier()->DrawLine(MovedPoint(GetPoints()[0], offset), MovedPoint(GetPoints()[1], offset),
                                    &GetShapePen());
}

void CLimnerObjLine::DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    if (tracker == nullptr || GetCount() < 2)
        return;
    const CGPPoint offset = origin != nullptr ? *origin : CGPPoint();
    // The centre mark depends on the line being current, not on its being placed, so it precedes
    // the IsPlaced test that guards the handles.
    if (IsCurrentInParent()) {
        const CGPPoint middle(MidPoint(GetPoints()[0].x, GetPoints()[1].x),
                              MidPoint(GetPoints()[0].y, GetPoints()[1].y));
        const CGPPoint mark = MovedPoint(middle, offset);
        const CGPRect box = GraphCenterHandleBox(PointBox(mark), GetHandleSize());
        tracker->DrawCenterMark(surface, mark.x, mark.y, &box);
    }
    if (!IsPlaced())
        return;
    DrawPointHandleAt(GetPoints()[0], tracker, surface, origin);
    DrawPointHandleAt(GetPoints()[1], tracker, surface, origin);
}

void CLimnerObjLine::DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                                       CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr || GetCount() < 2 || index < 0 || index > 1)
        return;
    // Only the fixed end needs seatOrigin added; lastPoint goes to the tracker as it is.
    const CGPPoint other = MovedPoint(GetPoints()[1 - index], record->seatOrigin);
    tracker->DrawConnector(surface, &other, &record->lastPoint);
}

bool CLimnerObjLine::GetRegion(IGPSurface* context, CGPPoint* point, CGPRectList* region)
{
    if (region == nullptr || GetCount() < 2)
        return false;
    const CGPPoint& first = GetPoints()[0];
    const CGPPoint& second = GetPoints()[1];
    // A point on the segment needs no surface: (10, 10) gives the box from (9, 9) to (11, 11). The
    // saturating adds keep coordinates at the ends of the integer range from wrapping around.
    if (point != nullptr && !point->IsUnset() && IsPointOnSegment(first, second, *point)) {
        region->SetSingle(CGPRect(SaturatingAdd(point->x, -1), SaturatingAdd(point->y, -1),
                                  SaturatingAdd(point->x, 1), SaturatingAdd(point->y, 1)));
        return true;
    }
    if (context == nullptr)
        return false;
    const CGPShapeLine line(first, second, 1);
    context->ShapeToRegion(&line, region);
    return true;
}

int32_t CLimnerObjLine::HitTestHandles(IGPSurface* context, const CGPRect* rect, const CGPPoint* point,
                                       uintptr_t, IGPGraphObject** out)
{
    if (rect == nullptr || point == nullptr || !HitTest(context, point))
        return kGraphHitNothing;
    if (out != nullptr)
        *out = this;
    CGPRect bounds(rect);
    bounds.Normalize();
    // The centre comes from the caller's rectangle, not from the two points, so the box tested
    // here follows whatever bounds were passed in.
    const CGPPoint centre(MidPoint(bounds.left, bounds.right), MidPoint(bounds.top, bounds.bottom));
    const bool inCentre = GraphCenterHandleBox(PointBox(centre), GetHandleSize())
                              .PtInRect(point->x, point->y, CGPRect::Edges::Exclusive);
    return inCentre && IsCurrentInParent() ? kGraphHitCenter : kGraphHitBody;
}
