/*
 * Keeps one rectangle, m_bounds, and answers creation, hit testing, resizing, anchors and drag
 * feedback from it. The edges are stored as they come, so right may lie left of left; GetBounds,
 * GetTrackRect, GetExtent and the feedback frames normalize a copy, while the anchors and
 * HitTestDeep use the stored edges. Creation runs through TrackCreate first, in the record's
 * coordinates, and EndCreate then makes the result relative to the given origin.
 */
#include "gui/graph/editor/CGraphObjRect.h"

#include <new>

#include "GP/IGPGraphTracker.h"
#include "gui/graph/editor/CGraphObjRectMemento.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"

IQXVObject* CGraphObjRect::CreateMemento()
{
    return new (std::nothrow) CGraphObjRectMemento(m_bounds);
}

void CGraphObjRect::RestoreMemento(IQXVObject* memento)
{
    // Null or a memento of another kind leaves the bounds as they are.
    if (CGraphObjRectMemento* record = GraphObjRectMementoOf(memento))
        m_bounds = record->GetBounds();
}

void CGraphObjRect::TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject*, bool* add,
                                bool* finished, IGPSurface*)
{
    if (record == nullptr)
        return;
    SetCorner(record->lastPoint, first, m_bounds);
    // The first call leaves the placed state alone and answers false for add and finished; a later
    // call places the object and answers true for both.
    if (!first)
        SetPlaced(true);
    if (add != nullptr)
        *add = !first;
    if (finished != nullptr)
        *finished = !first;
}

void CGraphObjRect::EndCreate(IGPGraphObject*, const CGPPoint* origin)
{
    // Subtracts the origin: with origin x 100, a left edge at 130 becomes 30. Negating saturates
    // because INT32_MIN has no positive counterpart.
    if (origin != nullptr)
        m_bounds.Offset(SaturatingNegate(origin->x), SaturatingNegate(origin->y));
    SetPlaced(true);
}

int32_t CGraphObjRect::HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack*,
                                   IGPGraphObject** out)
{
    return HitTestHandles(context, &m_bounds, point, 0, out);
}

void CGraphObjRect::Grow(int32_t dw, int32_t dh)
{
    // Left and top stay put. A large negative change reverses the edges: left 10, right 30 and dw
    // -25 store right 5.
    m_bounds.right = SaturatingAdd(m_bounds.right, dw);
    m_bounds.bottom = SaturatingAdd(m_bounds.bottom, dh);
}

void CGraphObjRect::ResizeByHandle(int32_t hit, const CGPPoint* point)
{
    if (point != nullptr)
        ResizeRect(hit, *point, m_bounds);
}

void CGraphObjRect::GetBounds(CGPRect* rect)
{
    if (rect == nullptr)
        return;
    *rect = m_bounds;
    rect->Normalize();
}

void CGraphObjRect::GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    if (point == nullptr || rect == nullptr)
        return;
    CGPRect bounds(m_bounds);
    bounds.Normalize();
    TrackRectOf(hit, bounds, *point, *rect);
}

void CGraphObjRect::GetStartAnchor(CGPPoint* point, const CGPPoint* origin, bool horizontal)
{
    if (point == nullptr || origin == nullptr)
        return;
    if (horizontal)
        point->Set(SaturatingAdd(origin->x, m_bounds.left),
                   SaturatingAdd(origin->y, MidPoint(m_bounds.top, m_bounds.bottom)));
    else
        point->Set(SaturatingAdd(origin->x, MidPoint(m_bounds.left, m_bounds.right)),
                   SaturatingAdd(origin->y, m_bounds.top));
}

void CGraphObjRect::GetEndAnchor(CGPPoint* point, const CGPPoint* origin, bool horizontal)
{
    if (point == nullptr || origin == nullptr)
        return;
    // The far edge is exclusive, so the anchor sits one unit inside it: origin 100 and right 50
    // give 149. The 64-bit sum keeps the -1 from being applied to an already clamped value.
    if (horizontal)
        point->Set(SaturateToInt32(static_cast<int64_t>(origin->x) + m_bounds.right - 1),
                   SaturatingAdd(origin->y, MidPoint(m_bounds.top, m_bounds.bottom)));
    else
        point->Set(SaturatingAdd(origin->x, MidPoint(m_bounds.left, m_bounds.right)),
                   SaturateToInt32(static_cast<int64_t>(origin->y) + m_bounds.bottom - 1));
}

void CGraphObjRect::GetExtent(CGPRect* rect)
{
    if (rect == nullptr)
        return;
    CGPRect bounds(m_bounds);
    bounds.Normalize();
    // Widens the caller's rectangle instead of replacing it, so the extents of several objects can
    // be gathered in one.
    rect->Union(bounds);
}

void CGraphObjRect::DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    if (IsPlaced())
        DrawHandles(tracker, surface, origin);
}

void CGraphObjRect::DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface,
                                       CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr)
        return;
    CGPRect rect;
    rect.SetRect(m_bounds.left, m_bounds.top, record->lastPoint.x, record->lastPoint.y,
                 CGPRect::Order::Normalize);
    tracker->DrawCreateFrame(surface, &rect);
}

void CGraphObjRect::DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record)
{
    if (tracker == nullptr || record == nullptr)
        return;
    CGPRect rect(m_bounds);
    rect.Offset(record->seatOrigin.x, record->seatOrigin.y);
    // Adds the pointer's travel since the press: left 10, seat origin 100, press 40 and last 65
    // give 135. The stored bounds don't change.
    rect.Offset(SaturateToInt32(static_cast<int64_t>(record->lastPoint.x) - record->pressPoint.x),
                SaturateToInt32(static_cast<int64_t>(record->lastPoint.y) - record->pressPoint.y));
    rect.Normalize();
    tracker->DrawMoveFrame(surface, &rect);
}
