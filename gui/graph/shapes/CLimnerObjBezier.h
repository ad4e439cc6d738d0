#pragma once

#include "gui/graph/shapes/CGraphObjPoints.h"
#include "gui/graph/shapes/CLimnerShapeStyle.h"

// A cubic Bezier curve of control points 0 (start), 1, 2 and 3 (end). The creating clicks
// fill them in the order 0, 3, 1, 2, so a drag sets the ends and two more clicks bend it;
// a curve ended early takes its missing control points from its ends.
class CLimnerObjBezier final : public CGraphObjPoints, public CLimnerShapeStyle
{
public:
    CLimnerObjBezier() = default;

    // Runs AddCreatePoint.
    void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add, bool* finished,
                     IGPSurface* context) override;
    void EndCreate(IGPGraphObject* layer, const CGPPoint* origin) override;
    void GetBounds(CGPRect* rect) override;
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    void DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                           CMouserTrackInfo* record) override;
    void DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    bool GetRegion(IGPSurface* context, CGPPoint* point, CGPRectList* region) override;

    // A press on a curve that has points does nothing; else the next control point in the
    // order 0, 3, 1, 2 is set; add after the second, finished (and placed) after the fourth.
    void AddCreatePoint(CMouserTrackInfo* record, bool first, bool* add, bool* finished);

private:
    ~CLimnerObjBezier() override = default;

    // The four control points moved by the offset, a missing point 2 taken from point 1.
    void GetCurve(const CGPPoint& offset, CGPPoint curve[4]) const;
};
