#pragma once

#include "gui/graph/shapes/CGraphObjPoints.h"
#include "gui/graph/shapes/CLimnerShapeStyle.h"

// A closed polygon, one vertex per click; ending the creation closes it. Its first and last
// points are one vertex and move together.
class CLimnerObjPolygon final : public CGraphObjPoints, public CLimnerShapeStyle
{
public:
    CLimnerObjPolygon() = default;

    // A polygon whose last point came back to the first gets point 0 once more (twice when
    // that made three points), then it is placed.
    void EndCreate(IGPGraphObject* layer, const CGPPoint* origin) override;
    void ResizeByHandle(int32_t hit, const CGPPoint* point) override;
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void DrawPointFeedback(IGPGraphTracker* tracker, IGPSurface* surface, int32_t index,
                           CMouserTrackInfo* record) override;
    bool GetRegion(IGPSurface* context, CGPPoint* point, CGPRectList* region) override;

    // The vertices before and after vertex index; false with fewer than three points.
    bool GetNeighbours(int index, int* previous, int* next) const;

private:
    ~CLimnerObjPolygon() override = default;
};
