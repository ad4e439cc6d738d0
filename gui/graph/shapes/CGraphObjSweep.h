#pragma once

#include <cstdint>

#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"

// A graph object on the ellipse inscribed in a rectangle, between a start and an end angle
// (arcs, pies, chords). Angles are those CGPRect::GetEllipseAngle answers, radians, as the
// surface's angle overloads take them. Made in three phases kept in the sweep state bits:
// 0 the rectangle is dragged, 1 the start is clicked, 2 the end is clicked. The base draws
// the phases' guides; shapes add the figure.
class CGraphObjSweep : public IGPGraphObjectImpl
{
public:
    CGraphObjSweep() = default;

    IQXVObject* CreateMemento() override;
    void RestoreMemento(IQXVObject* memento) override;
    // See note [sweep creation] in the .cpp.
    void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add, bool* finished,
                     IGPSurface* context) override;
    void EndCreate(IGPGraphObject* layer, const CGPPoint* origin) override;
    int32_t HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                        IGPGraphObject** out) override;
    void MoveTo(int32_t x, int32_t y) override { m_rect.MoveTo(x, y); }
    void Offset(int32_t dx, int32_t dy) override { m_rect.Offset(dx, dy); }
    void Grow(int32_t dw, int32_t dh) override;
    // Size handles resize the rectangle; point handle 0 sets the start angle, 1 the end.
    void ResizeByHandle(int32_t hit, const CGPPoint* point) override;
    void GetBounds(CGPRect* rect) override;
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    // Sweep objects have no anchors: the point stays as the caller set it.
    void GetStartAnchor(CGPPoint*, const CGPPoint*, bool) override {}
    void GetEndAnchor(CGPPoint*, const CGPPoint*, bool) override {}
    // The bounds widen the graph's content size.
    void GetExtent(CGPRect* rect) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;
    void DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    void DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                           CMouserTrackInfo* record) override;

    // The figure's outline from the start angle to the mouse's angle on rect (fromStart) or
    // from the mouse's angle to the end angle; the base draws nothing.
    virtual void DrawSweepFeedback(IGPGraphTracker* tracker, IGPSurface* surface, const CGPRect& rect,
                                   const CGPPen& pen, CMouserTrackInfo* record, bool fromStart);
    // The finished figure on rect (already moved by the origin); the base draws nothing.
    virtual void DrawSweep(IGPSurface*, const CGPRect&, const CGPPoint*) {}

    int GetPhase() const { return GetSweepBits(); }
    float GetStartAngle() const { return m_start; }
    float GetEndAngle() const { return m_end; }
    void SetAngles(float start, float end);
    const CGPRect& GetStoredRect() const { return m_rect; }
    void SetRect(const CGPRect& rect) { m_rect = rect; }
    // The rectangle normalized, moved by the origin when there is one.
    CGPRect MovedRect(const CGPPoint* origin) const;
    // The ellipse points at the start and end angles of the normalized rectangle.
    void GetAnglePoints(CGPPoint points[2]) const;

protected:
    ~CGraphObjSweep() override = default;

    // The outline of the figure between the two angles with the pen; the base draws nothing.
    virtual void DrawOutline(IGPSurface*, const CGPRect&, float, float, const CGPPen&) {}

private:
    float m_start = 0.0f;
    float m_end = 0.0f;
    CGPRect m_rect;
};
