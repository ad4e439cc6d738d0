#pragma once

#include "gui/graph/shapes/CGraphObjPoints.h"
#include "gui/graph/shapes/CLimnerShapeStyle.h"

// A freehand stroke: every mouse move of the creating drag adds a point; it joins the graph
// when the drag is released. It is hit near its segments, selected, moved and resized by
// its size handles like other shapes; its many points show no handles of their own.
class CLimnerObjPolyline final : public CGraphObjPoints, public CLimnerShapeStyle
{
public:
    static constexpr int kStrokeLimit = 1024;
    // How far from a segment, past half the pen's width, a point still hits the stroke.
    static constexpr int32_t kStrokeReach = 3;

    CLimnerObjPolyline() = default;

    // Runs AddCreatePoint, so a press starts the stroke and the release adds it and ends it.
    void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add, bool* finished,
                     IGPSurface* context) override;
    // Creation: a point for the move, then the whole stroke; other drags as the base.
    void DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                      CMouserTrackInfo* record) override;
    // Within the reach of a segment (of the point itself for a one-point stroke).
    bool HitTest(IGPSurface* context, const CGPPoint* point) override;
    // The bounds grown by the reach meet the rectangle.
    bool IntersectsRect(IGPSurface* context, const CGPRect* rect) override;
    // The body and, when selected, the size handles of the bounds; no point handles.
    int32_t HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                        IGPGraphObject** out) override;
    // Creation: the box of the point and the stroke, grown by 5; other kinds as the base.
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    // The size handles only.
    void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;

    // Appends the mouse's graph point; add unless first; finished unless first is set on a
    // stroke of fewer than kStrokeLimit points.
    void AddCreatePoint(CMouserTrackInfo* record, bool first, bool* add, bool* finished);

private:
    ~CLimnerObjPolyline() override = default;

    int32_t Reach() const;
};
