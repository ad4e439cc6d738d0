/*
 * Draws, reshapes and hit-tests a polygon whose first vertex is stored again as its last point.
 * Code that edits or tracks a vertex must respect that duplicate: ResizeByHandle writes both
 * copies, and GetNeighbours skips the copy when it wraps around. Track rectangles and drag
 * feedback both take their neighbours from GetNeighbours, so the area and the connectors agree.
 */
#include "gui/graph/shapes/CLimnerObjPolygon.h"

#include <vector>

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPPointArray.h"
#include "gui/graph/shapes/LimnerShapeDrawing.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/shapes/CGPShapePolygon.h"

void CLimnerObjPolygon::EndCreate(IGPGraphObject* layer, const CGPPoint* origin)
{
    const int count = GetCount();
    if (count >= 2 && GetPoints()[count - 1] == GetPoints()[0]) {
        const CGPPoint first = GetPoints()[0];
        if (AppendPoint(first) && GetCount() == 3)
            (void)AppendPoint(first);
    }
    CGraphObjPoints::EndCreate(layer, origin);
}

void CLimnerObjPolygon::ResizeByHandle(int32_t hit, const CGPPoint* point)
{
    const int index = GraphHitSubCode(hit);
    const int last = GetCount() - 1;
    // A drag of either copy of the shared vertex is handled here; the vertices between them move
    // singly through the base.
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitPoint) || point == nullptr ||
        (index != 0 && index != last)) {
        CGraphObjPoints::ResizeByHandle(hit, point);
        return;
    }
    // Both copies get the same position, since moving one alone would open the outline.
    SetPointAt(0, *point);
    SetPointAt(last, *point);
}

bool CLimnerObjPolygon::GetNeighbours(int index, int* previous, int* next) const
{
    // Wrapping steps over the duplicate. With five points A B C D A, index 0 has previous 3 (D)
    // and next 1 (B), and index 4 gets the same pair, so either copy of A gives the same result.
    const int count = GetCount();
    if (count < 3 || index < 0 || index >= count)
        return false;
    *next = index + 1 < count ? index + 1 : 1;
    *previous = index > 0 ? index - 1 : count - 2;
    return true;
}

void CLimnerObjPolygon::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    int previous = 0;
    int next = 0;
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitPoint) || point == nullptr || rect == nullptr ||
        !GetNeighbours(GraphHitSubCode(hit), &previous, &next)) {
        CGraphObjPoints::GetTrackRect(hit, point, rect);
        return;
    }
    *rect = PointBox(*point);
    // Moving a vertex changes the two edges that meet there, so the box must reach both
    // neighbours.
    AddPointToBox(*rect, GetPoints()[previous]);
    AddPointToBox(*rect, GetPoints()[next]);
    rect->InflateXY(3, 3);
}

void CLimnerObjPolygon::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    if (surface == nullptr || GetCount() == 0)
        return;
    std::vector<CGPPoint> moved;
    MovedPoints(origin, GetCount(), moved);
    // The fill goes first so that the outline is painted over its edge.
    if (HasShapeFill())
        surface->FillPolygon(moved.data(), GetCount(), &GetShapeBrush());
    surface->DrawPolygon(moved.data(), GetCount(), &GetShapePen());
}

void CLimnerObjPolygon::DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                                          CMouserTrackInfo* record)
{
    int previous = 0;
    int next = 0;
    if (tracker == nullptr || record == nullptr || !GetNeighbours(index, &previous, &next))
        return;
    const CGPPoint before = MovedPoint(GetPoints()[previous], record->seatOrigin);
    const CGPPoint after = MovedPoint(GetPoints()[next], record->seatOrigin);
    tracker->DrawConnector(surface, &before, &record->lastPoint);
    tracker->DrawConnector(surface, &after, &record->lastPoint);
}

bool CLimnerObjPolygon::GetRegion(IGPSurface* context, CGPPoint*, CGPRectList* region)
{
    if (context == nullptr || region == nullptr || GetCount() == 0)
        return false;
    // The region is built from the stored points without an origin, and in the same way whether or
    // not the polygon has a fill.
    const CGPShapePolygon polygon(CGPPointArray(GetPoints(), GetCount()));
    context->ShapeToRegion(&polygon, region);
    return true;
}
