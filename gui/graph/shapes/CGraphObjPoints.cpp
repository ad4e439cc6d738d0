/*
 * Implements a graph object made of a list of points. The array is grown in steps and m_count
 * tells how many entries are in use. Creation appends a point per tracking call, and bounds are
 * worked out from the points whenever they are asked for. Moving adds an offset to the points,
 * while growing or dragging a handle maps them from the old bounds to the new. The drawing methods
 * show handles and feedback from the same points, adding the seat origin where feedback needs it.
 */
#include "gui/graph/shapes/CGraphObjPoints.h"

#include <new>

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPPen.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/graph/editor/tools/CGraphMouser.h"
#include "gui/graph/shapes/CGraphObjPointsMemento.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"

namespace {

// Either output may be null; the other is still written.
void SetAddAndFinished(bool* add, bool addValue, bool* finished, bool finishedValue)
{
    if (add != nullptr)
        *add = addValue;
    if (finished != nullptr)
        *finished = finishedValue;
}

// note [point scaling]: a coordinate maps from span [a, a + wa) to [b, b + wb) as
// trunc(wb / wa * (x - a) + b + 0.5) in double precision; a span of zero or less leaves the
// coordinate alone, so points that share one x keep it whatever the new width. The ratio
// is worked out once per axis.
class PointAxisScale
{
public:
    // The ratio's initializer reads m_active, which works because m_active is declared first.
    // Mapping 10 to 30 onto 10 to 50 gives a ratio of 2, so 20 becomes trunc(2 * 10 + 10 + 0.5) =
    // 30 and the end 30 becomes 50.
    PointAxisScale(int64_t fromStart, int64_t fromLength, int64_t toStart, int64_t toLength)
        : m_active(fromLength > 0),
          m_ratio(m_active ? static_cast<double>(toLength) / static_cast<double>(fromLength) : 1.0),
          m_fromStart(fromStart), m_toStart(static_cast<double>(toStart))
    {
    }

    int32_t Apply(int32_t value) const
    {
        if (!m_active)
            return value;
        return TruncateToInt32(m_ratio * static_cast<double>(value - m_fromStart) + m_toStart + 0.5);
    }

private:
    bool m_active;
    double m_ratio;
    int64_t m_fromStart;
    double m_toStart;
};

} // namespace

IQXVObject* CGraphObjPoints::CreateMemento()
{
    return new (std::nothrow) CGraphObjPointsMemento(GetPoints(), m_count);
}

void CGraphObjPoints::RestoreMemento(IQXVObject* memento)
{
    CGraphObjPointsMemento* record = GraphObjPointsMementoOf(memento);
    // A memento that yields no points record leaves the shape as it is.
    if (record == nullptr)
        return;
    const int count = record->GetCount();
    // Space is secured before any point is written, so a failed allocation leaves the old points
    // and count whole. A count of zero skips this, since ReserveIndex refuses index -1 and an
    // empty record must still restore.
    if (count > 0 && !ReserveIndex(count - 1))
        return;
    for (int index = 0; index < count; ++index)
        m_points[index] = record->GetPoints()[index];
    m_count = count;
}

bool CGraphObjPoints::ReserveIndex(int index)
{
    if (index < 0)
        return false;
    const int step = GetPointStep() > 0 ? GetPointStep() : 1;
    // Rounds up to whole steps: with a step of 8, index 7 asks for 8 entries and index 8 for 16.
    // The 64-bit product lets the check below catch sizes that no int could count.
    const int64_t wanted = (static_cast<int64_t>(index) / step + 1) * step;
    if (wanted <= GetCapacity())
        return true;
    if (wanted > INT32_MAX)
        return false;
    try {
        // The vector is resized, not just reserved, because callers write the new entries by
        // index.
        m_points.resize(static_cast<size_t>(wanted));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CGraphObjPoints::AppendPoint(const CGPPoint& point)
{
    // A full count is refused first, as the increment below would overflow.
    if (m_count == INT32_MAX || !ReserveIndex(m_count))
        return false;
    m_points[m_count++] = point;
    return true;
}

void CGraphObjPoints::SetPointAt(int index, const CGPPoint& point)
{
    // The limit is the capacity, not m_count: an entry past the used ones can be written first and
    // brought into use by SetCount.
    if (index >= 0 && index < GetCapacity())
        m_points[index] = point;
}

void CGraphObjPoints::SetCount(int count)
{
    if (count >= 0 && count <= GetCapacity())
        m_count = count;
}

void CGraphObjPoints::MovedPoints(const CGPPoint* origin, int n, std::vector<CGPPoint>& out) const
{
    // The result has n entries even if fewer are stored; the loop fills only those within the
    // capacity.
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    for (int index = 0; index < n && index < GetCapacity(); ++index) {
        out[index] = m_points[index];
        if (origin != nullptr)
            out[index].Set(SaturatingAdd(out[index].x, origin->x), SaturatingAdd(out[index].y, origin->y));
    }
}

void CGraphObjPoints::ScalePoints(const CGPRect& from, const CGPRect& to)
{
    const PointAxisScale xScale(from.left, static_cast<int64_t>(from.right) - from.left, to.left,
                                static_cast<int64_t>(to.right) - to.left);
    const PointAxisScale yScale(from.top, static_cast<int64_t>(from.bottom) - from.top, to.top,
                                static_cast<int64_t>(to.bottom) - to.top);
    for (int index = 0; index < m_count; ++index) {
        CGPPoint& point = m_points[index];
        point.x = xScale.Apply(point.x);
        point.y = yScale.Apply(point.y);
    }
}

void CGraphObjPoints::TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject*, bool* add,
                                  bool* finished, IGPSurface*)
{
    // Set before the early returns, so the caller reads defined answers when nothing is stored.
    SetAddAndFinished(add, false, finished, false);
    if (record == nullptr || (first && m_count > 0))
        return;
    // Asks for the object to be added exactly when the second point goes in: the first leaves add
    // false, the second sets it, the third leaves it false again. Creation is never reported
    // finished here.
    if (AppendPoint(GraphPointOf(record)))
        SetAddAndFinished(add, m_count == 2, finished, false);
}

void CGraphObjPoints::DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                                   CMouserTrackInfo* record)
{
    if (m_count >= 1)
        IGPGraphObjectImpl::DrawTracking(tracker, surface, hit, record);
}

void CGraphObjPoints::EndCreate(IGPGraphObject*, const CGPPoint*)
{
    // From here on DrawTracker shows the single points and DrawMoveFeedback draws.
    SetPlaced(true);
}

int32_t CGraphObjPoints::HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack*,
                                     IGPGraphObject** out)
{
    // Single points can be grabbed only while the shape is selected, and are tried before the
    // handles, so a point lying under a handle wins.
    if (IsSelectedInParent()) {
        const int32_t hit = HitTestPoints(GetPoints(), m_count, point, 0, out);
        if (hit != kGraphHitNothing)
            return hit;
    }
    CGPRect bounds;
    GetBounds(&bounds);
    return HitTestHandles(context, &bounds, point, 0, out);
}

void CGraphObjPoints::GetExtent(CGPRect* rect)
{
    if (rect == nullptr || m_count == 0)
        return;
    CGPRect bounds;
    GetBounds(&bounds);
    rect->Union(bounds);
}

void CGraphObjPoints::MoveTo(int32_t x, int32_t y)
{
    CGPRect bounds;
    GetBounds(&bounds);
    // Turns the target corner into a shift: with bounds starting at 30, moving to 10 offsets the
    // points by -20.
    Offset(SaturateToInt32(static_cast<int64_t>(x) - bounds.left),
           SaturateToInt32(static_cast<int64_t>(y) - bounds.top));
}

void CGraphObjPoints::Offset(int32_t dx, int32_t dy)
{
    for (int index = 0; index < m_count; ++index)
        m_points[index].Set(SaturatingAdd(m_points[index].x, dx), SaturatingAdd(m_points[index].y, dy));
}

void CGraphObjPoints::Grow(int32_t dw, int32_t dh)
{
    // Only the right and bottom sides move, so the top left corner stays in place while the points
    // spread from it.
    CGPRect bounds;
    GetBounds(&bounds);
    CGPRect grown(bounds);
    grown.right = SaturatingAdd(grown.right, dw);
    grown.bottom = SaturatingAdd(grown.bottom, dh);
    ScalePoints(bounds, grown);
}

void CGraphObjPoints::ResizeByHandle(int32_t hit, const CGPPoint* point)
{
    if (point == nullptr)
        return;
    // A handle reshapes the whole object by scaling; a point hit replaces that one point and the
    // bounds follow by themselves.
    if (GraphHitKind(hit) == GraphHitKind(kGraphHitHandle)) {
        CGPRect bounds;
        GetBounds(&bounds);
        CGPRect resized(bounds);
        ResizeRect(hit, *point, resized);
        ScalePoints(bounds, resized);
    } else if (GraphHitKind(hit) == GraphHitKind(kGraphHitPoint) && GraphHitSubCode(hit) < m_count) {
        m_points[GraphHitSubCode(hit)] = *point;
    }
}

// The right and bottom sides are the largest coordinates themselves, not one past them: (5, 9) and
// (2, 4) give (2, 4, 5, 9). A single point or a straight upright line thus has zero width, and
// ScalePoints leaves its x values alone.
void CGraphObjPoints::GetBounds(CGPRect* rect)
{
    if (rect == nullptr)
        return;
    if (m_count == 0) {
        rect->SetEmpty();
        return;
    }
    // Plain comparisons: a stroke may hold a hundred thousand points.
    int32_t box[4] = {m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    for (int index = 1; index < m_count; ++index) {
        const CGPPoint& point = m_points[index];
        box[0] = point.x < box[0] ? point.x : box[0];
        box[1] = point.y < box[1] ? point.y : box[1];
        box[2] = point.x > box[2] ? point.x : box[2];
        box[3] = point.y > box[3] ? point.y : box[3];
    }
    rect->Set(box[0], box[1], box[2], box[3]);
}

void CGraphObjPoints::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    if (point == nullptr || rect == nullptr)
        return;
    switch (GraphHitKind(hit)) {
    case GraphHitKind(kGraphHitPoint):
        return;
    case GraphHitKind(kGraphHitCreate):
        if (m_count > 0)
            rect->Set(point->x, point->y, m_points[m_count - 1].x, m_points[m_count - 1].y);
        break;
    default: {
        CGPRect bounds;
        GetBounds(&bounds);
        TrackRectOf(hit, bounds, *point, *rect);
        break;
    }
    }
    // The cursor may lie on any side of the last point: cursor (10, 50) and point (40, 20) give
    // reversed top and bottom, which become (10, 20, 40, 50).
    rect->Normalize();
    rect->InflateXY(3, 3);
}

void CGraphObjPoints::DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    DrawHandles(tracker, surface, origin);
    if (!IsPlaced())
        return;
    for (int index = 0; index < m_count; ++index)
        DrawPointHandleAt(m_points[index], tracker, surface, origin);
}

void CGraphObjPoints::DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                         CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr || m_count == 0)
        return;
    // Points are stored without the seat origin, so it is added before the line is drawn to the
    // cursor position.
    const CGPPoint& stored = m_points[m_count - 1];
    const CGPPoint last(SaturatingAdd(stored.x, record->seatOrigin.x),
                        SaturatingAdd(stored.y, record->seatOrigin.y));
    tracker->DrawConnector2(surface, &last, &record->lastPoint);
}

void CGraphObjPoints::DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                       CMouserTrackInfo* record)
{
    if (tracker == nullptr || surface == nullptr || record == nullptr || !IsPlaced() || m_count < 2)
        return;
    CGPPen pen;
    tracker->GetMovePen(&pen);
    // Seat origin plus the distance dragged: origin 100, press at 40 and cursor at 55 shift x by
    // 115. The stored points do not change; a moved copy is drawn.
    const CGPPoint shift(
        SaturatingAdd(record->seatOrigin.x, static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x),
        SaturatingAdd(record->seatOrigin.y,
                      static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y));
    std::vector<CGPPoint> moved;
    MovedPoints(&shift, m_count, moved);
    // The count is at least two by the check above, so both entries exist.
    if (m_count < 3)
        surface->DrawLine(moved[0].x, moved[0].y, moved[1].x, moved[1].y, &pen);
    else
        surface->DrawPolyline(moved.data(), m_count, &pen);
}
