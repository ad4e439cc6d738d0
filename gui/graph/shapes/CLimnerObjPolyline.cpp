#include "gui/graph/shapes/CLimnerObjPolyline.h"

#include <vector>

#include "GP/IGPSurface.h"
#include "gui/graph/editor/tools/CGraphMouser.h"
#include "gui/graph/shapes/LimnerShapeDrawing.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"

void CLimnerObjPolyline::AddCreatePoint(CMouserTrackInfo* record, bool first, bool* add, bool* finished)
{
    if (record == nullptr)
        return;
    (void)AppendPoint(GraphPointOf(record));
    if (add != nullptr)
        *add = !first;
    if (finished != nullptr)
        *finished = !(first && GetCount() < kStrokeLimit);
}

void CLimnerObjPolyline::TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject*, bool* add,
                                     bool* finished, IGPSurface*)
{
    if (add != nullptr)
        *add = false;
    if (finished != nullptr)
        *finished = false;
    AddCreatePoint(record, first, add, finished);
}

void CLimnerObjPolyline::DrawTracking(IGPGraphTracker*, IGPSurface* surface, int32_t hit,
                                      CMouserTrackInfo* record)
{
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitCreate) || record == nullptr)
        return;
    bool add = false;
    bool finished = false;
    AddCreatePoint(record, false, &add, &finished);
    Draw(surface, &record->seatOrigin);
}

void CLimnerObjPolyline::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitCreate) || point == nullptr || rect == nullptr)
        return;
    CGPRect bounds;
    GetBounds(&bounds);
    rect->Set(point->x, point->y, point->x, point->y);
    if (GetCount() > 0)
        rect->UnionNoCheck(bounds);
    rect->Normalize();
    rect->InflateXY(5, 5);
}

void CLimnerObjPolyline::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    if (surface == nullptr || GetCount() == 0)
        return;
    std::vector<CGPPoint> moved;
    MovedPoints(origin, GetCount(), moved);
    const CGPPen pen = LimnerShapePen();
    surface->DrawPolyline(moved.data(), GetCount(), &pen);
}
