#pragma once

#include "gui/graph/shapes/CGraphObjPoints.h"

// A freehand stroke: every mouse move of the creating drag adds a point. It cannot be hit,
// selected or resized and draws no tracker; it joins the graph when the drag is released.
class CLimnerObjPolyline final : public CGraphObjPoints
{
public:
    static constexpr int kStrokeLimit = 1024;

    CLimnerObjPolyline() { SetSelectable(false); }

    // Runs AddCreatePoint, so a press starts the stroke and the release adds it and ends it.
    void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add, bool* finished,
                     IGPSurface* context) override;
    // Creation: a point for the move, then the whole stroke; other drags draw nothing.
    void DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                      CMouserTrackInfo* record) override;
    bool HitTest(IGPSurface*, const CGPPoint*) override { return false; }
    bool IntersectsRect(IGPSurface*, const CGPRect*) override { return false; }
    int32_t HitTestDeep(IGPSurface*, const CGPPoint*, CCallbackStack*, IGPGraphObject**) override
    {
        return kGraphHitNothing;
    }
    // A stroke keeps its points: handles do not reach it.
    void ResizeByHandle(int32_t, const CGPPoint*) override {}
    // Creation: the box of the point and the stroke, grown by 5; other kinds leave rect alone.
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    // A stroke shows no handles.
    void DrawTracker(IGPGraphTracker*, IGPSurface*, const CGPPoint*) override {}

    // Appends the mouse's graph point; add unless first; finished unless first is set on a
    // stroke of fewer than kStrokeLimit points.
    void AddCreatePoint(CMouserTrackInfo* record, bool first, bool* add, bool* finished);

private:
    ~CLimnerObjPolyline() override = default;
};
