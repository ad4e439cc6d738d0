/*
 * Builds, edits and draws a figure set by a rectangle and two angles on its inscribed ellipse. The
 * phase in the sweep bits steers creation: TrackCreate advances it on releases, and Draw,
 * DrawCreateFeedback and GetTrackRect read it to choose what they show. Dragging and growing can
 * leave the stored rectangle with crossed edges, so angles and drawing go through MovedRect, which
 * normalizes a copy. Previews of an angle end in DrawOutline and the placed figure in DrawSweep,
 * both filled in by the shapes.
 */
#include "gui/graph/shapes/CGraphObjSweep.h"

#include <new>

#include "GP/IGPGraphTracker.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/graph/shapes/CGraphObjSweepMemento.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"

namespace {

constexpr int kPhaseRectangle = 0;
constexpr int kPhaseStart = 1;
constexpr int kPhaseEnd = 2;

void SetSweepOutputs(bool* add, bool addValue, bool* finished, bool finishedValue)
{
    if (add != nullptr)
        *add = addValue;
    if (finished != nullptr)
        *finished = finishedValue;
}

} // namespace

IQXVObject* CGraphObjSweep::CreateMemento()
{
    // Answers null when memory runs out, so a caller can end up without a memento.
    return new (std::nothrow) CGraphObjSweepMemento(m_start, m_end, m_rect);
}

void CGraphObjSweep::RestoreMemento(IQXVObject* memento)
{
    // A null object or one of another kind changes nothing. The phase and the placed state are not
    // part of the memento and stay as they are.
    if (CGraphObjSweepMemento* record = GraphObjSweepMementoOf(memento)) {
        m_start = record->GetStart();
        m_end = record->GetEnd();
        m_rect = record->GetRect();
    }
}

void CGraphObjSweep::SetAngles(float start, float end)
{
    m_start = start;
    m_end = end;
}

CGPRect CGraphObjSweep::MovedRect(const CGPPoint* origin) const
{
    CGPRect rect(m_rect);
    // Only the copy is normalized; m_rect keeps its edges as stored. Left 50 and right 10 with an
    // origin of 5 come out as 15 to 55.
    rect.Normalize();
    if (origin != nullptr)
        rect.Offset(origin->x, origin->y);
    return rect;
}

void CGraphObjSweep::GetAnglePoints(CGPPoint points[2]) const
{
    // Without an origin the points are in graph coordinates, as DrawTracker needs them: it hands
    // the origin on separately with each point.
    const CGPRect rect = MovedRect(nullptr);
    points[0] = rect.GetEllipsePoint(m_start);
    points[1] = rect.GetEllipsePoint(m_end);
}

// note [sweep creation]: the rectangle is dragged, then the start and the end are clicked:
//   phase  call          effect
//   0      press         left and top at the mouse (window coordinates)
//   0      release       right and bottom at the mouse, the rectangle moved into graph
//                        coordinates; add; phase 1
//   1      release       the start angle from the mouse; phase 2
//   2      release       the end angle from the mouse; finished and placed
// Presses after the first change nothing. Angles are measured on the rectangle moved by
// the origin, so the window point can be used as it is.
void CGraphObjSweep::TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject*, bool* add,
                                 bool* finished, IGPSurface*)
{
    // Both outputs are set before the null check, so every early return below leaves them false.
    SetSweepOutputs(add, false, finished, false);
    if (record == nullptr)
        return;
    const CGPPoint& mouse = record->lastPoint;
    switch (GetPhase()) {
    case kPhaseRectangle:
        SetCorner(mouse, first, m_rect);
        if (first)
            return;
        // Both corners were taken in window coordinates; taking the seat origin off makes them
        // graph coordinates. With an origin of 30, a left edge of 100 is stored as 70.
        // SaturatingNegate covers the lowest integer, whose plain negation would overflow.
        m_rect.Offset(SaturatingNegate(record->seatOrigin.x), SaturatingNegate(record->seatOrigin.y));
        SetSweepBits(kPhaseStart);
        SetSweepOutputs(add, true, finished, false);
        return;
    case kPhaseStart:
        if (first)
            return;
        m_start = MovedRect(&record->seatOrigin).GetEllipseAngle(mouse);
        SetSweepBits(kPhaseEnd);
        return;
    // Phase 2, and any other value of the bits, ends the creation at the next release.
    default:
        if (first)
            return;
        m_end = MovedRect(&record->seatOrigin).GetEllipseAngle(mouse);
        SetPlaced(true);
        SetSweepOutputs(add, false, finished, true);
        return;
    }
}

void CGraphObjSweep::EndCreate(IGPGraphObject*, const CGPPoint*)
{
    // Ending works from any phase: the object is placed with the angles it has, and one that was
    // never set is still 0.
    SetSweepBits(kPhaseEnd);
    SetPlaced(true);
}

int32_t CGraphObjSweep::HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack*,
                                    IGPGraphObject** out)
{
    // The angle handles exist for a selected object only and are tested first, so they win where
    // they overlap a size handle or the figure.
    if (IsSelectedInParent()) {
        CGPPoint anglePoints[2];
        GetAnglePoints(anglePoints);
        const int32_t hit = HitTestPoints(anglePoints, 2, point, 0, out);
        if (hit != kGraphHitNothing)
            return hit;
    }
    return HitTestHandles(context, &m_rect, point, 0, out);
}

void CGraphObjSweep::Grow(int32_t dw, int32_t dh)
{
    // Left and top stay in place. A shrink by more than the width crosses the edges: left 10,
    // right 30 and dw -50 store right as -20, which MovedRect reads as -20 to 10.
    m_rect.right = SaturatingAdd(m_rect.right, dw);
    m_rect.bottom = SaturatingAdd(m_rect.bottom, dh);
}

void CGraphObjSweep::ResizeByHandle(int32_t hit, const CGPPoint* point)
{
    if (point == nullptr)
        return;
    if (GraphHitKind(hit) == GraphHitKind(kGraphHitHandle)) {
        ResizeRect(hit, *point, m_rect);
        return;
    }
    if (GraphHitKind(hit) != GraphHitKind(kGraphHitPoint))
        return;
    // Point and rectangle are both in graph coordinates, so no origin is added. Sub-codes 0 and 1
    // follow the order of GetAnglePoints; others change nothing.
    const float angle = MovedRect(nullptr).GetEllipseAngle(*point);
    if (GraphHitSubCode(hit) == 0)
        m_start = angle;
    else if (GraphHitSubCode(hit) == 1)
        m_end = angle;
}

void CGraphObjSweep::GetBounds(CGPRect* rect)
{
    if (rect != nullptr)
        *rect = MovedRect(nullptr);
}

void CGraphObjSweep::GetExtent(CGPRect* rect)
{
    if (rect != nullptr)
        rect->Union(MovedRect(nullptr));
}

void CGraphObjSweep::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    if (point == nullptr || rect == nullptr)
        return;
    // Once the rectangle is fixed, the mouse changes only an angle, so the whole rectangle is
    // answered wherever the point is. In phase 0 the rectangle itself still follows the mouse and
    // TrackRectOf works from the point.
    const bool creatingAngles =
        GraphHitKind(hit) == GraphHitKind(kGraphHitCreate) && GetPhase() != kPhaseRectangle;
    if (creatingAngles || GraphHitKind(hit) == GraphHitKind(kGraphHitPoint)) {
        *rect = MovedRect(nullptr);
        return;
    }
    TrackRectOf(hit, MovedRect(nullptr), *point, *rect);
}

// Placed: the figure. While the angles are chosen: the ellipse, and once the start is
// chosen a radius to it, in a dotted black pen.
void CGraphObjSweep::Draw(IGPSurface* surface, const CGPPoint* origin)
{
    if (surface == nullptr)
        return;
    const CGPRect rect = MovedRect(origin);
    if (IsPlaced()) {
        DrawSweep(surface, rect, origin);
        return;
    }
    IGPSurfaceHandier* handier = surface->GetHandier();
    // In phase 0 m_rect is still in window coordinates, so moving it by the origin would misplace
    // it; DrawCreateFeedback shows it instead.
    if (GetPhase() == kPhaseRectangle || handier == nullptr)
        return;
    CGPPen guide;
    guide.Set(4, 1, 0, 0);
    handier->DrawEllipse(rect, &guide);
    if (GetPhase() == kPhaseEnd) {
        const CGPPoint centre(MidPoint(rect.left, rect.right), MidPoint(rect.top, rect.bottom));
        handier->DrawLine(centre, rect.GetEllipsePoint(m_start), &guide);
    }
}

void CGraphObjSweep::DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    if (!IsPlaced())
        return;
    CGPPoint anglePoints[2];
    GetAnglePoints(anglePoints);
    DrawPointHandleAt(anglePoints[0], tracker, surface, origin);
    DrawPointHandleAt(anglePoints[1], tracker, surface, origin);
    DrawHandles(tracker, surface, origin);
}

void CGraphObjSweep::DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                        CMouserTrackInfo* record)
{
    if (tracker == nullptr || surface == nullptr || record == nullptr)
        return;
    CGPPen pen;
    tracker->GetCreatePen(&pen);
    if (GetPhase() == kPhaseRectangle) {
        // Neither corner takes the origin here, as both are window points until the release. The
        // mouse may be left of or above the pressed corner, hence the normalizing.
        CGPRect rect;
        rect.SetRect(m_rect.left, m_rect.top, record->lastPoint.x, record->lastPoint.y,
                     CGPRect::Order::Normalize);
        if (IGPSurfaceHandier* handier = surface->GetHandier())
            handier->DrawEllipse(rect, &pen);
        return;
    }
    const CGPRect rect = MovedRect(&record->seatOrigin);
    const CGPPoint centre(MidPoint(rect.left, rect.right), MidPoint(rect.top, rect.bottom));
    const CGPPoint toward = rect.GetEllipsePointToward(record->lastPoint);
    tracker->DrawConnector(surface, &centre, &toward);
    // There is a figure to preview only after the start angle is set; before that the radius alone
    // is drawn.
    if (GetPhase() == kPhaseEnd)
        DrawSweepFeedback(tracker, surface, rect, pen, record, true);
}

void CGraphObjSweep::DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                                       CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr)
        return;
    CGPPen pen;
    tracker->GetCreatePen(&pen);
    // Dragging handle 1 moves the end, so the outline runs from the kept start to the mouse; for
    // another index it runs from the mouse to the kept end.
    DrawSweepFeedback(tracker, surface, MovedRect(&record->seatOrigin), pen, record, index == 1);
}

void CGraphObjSweep::DrawSweepFeedback(IGPGraphTracker*, IGPSurface* surface, const CGPRect& rect,
                                       const CGPPen& pen, CMouserTrackInfo* record, bool fromStart)
{
    if (surface == nullptr || record == nullptr)
        return;
    // Callers pass rect already moved by the seat origin, so the mouse's window point can be
    // measured on it directly.
    const float mouse = rect.GetEllipseAngle(record->lastPoint);
    if (fromStart)
        DrawOutline(surface, rect, m_start, mouse, pen);
    else
        DrawOutline(surface, rect, mouse, m_end, pen);
}
