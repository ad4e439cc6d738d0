#pragma once

#include "gui/graph/shapes/CGraphObjPoints.h"
#include "gui/graph/shapes/CLimnerShapeStyle.h"

// A straight segment between two points, made by a drag: the press sets the start, the
// release the end. Edited by its two point handles; it has no size handles.
class CLimnerObjLine final : public CGraphObjPoints, public CLimnerShapeStyle
{
public:
    CLimnerObjLine() = default;

    void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add, bool* finished,
                     IGPSurface* context) override;
    // The points' box with the corners of the one-pixel band around the segment.
    void GetBounds(CGPRect* rect) override;
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;
    void DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                           CMouserTrackInfo* record) override;
    // A point on the segment: the 2 x 2 box around it; else the band of width 1.
    bool GetRegion(IGPSurface* context, CGPPoint* point, CGPRectList* region) override;
    // Body, or centre when the line is current and the point is in the centre box of R.
    int32_t HitTestHandles(IGPSurface* context, const CGPRect* rect, const CGPPoint* point,
                           uintptr_t reserved, IGPGraphObject** out) override;
    int GetPointStep() override { return 2; }

private:
    ~CLimnerObjLine() override = default;
};
