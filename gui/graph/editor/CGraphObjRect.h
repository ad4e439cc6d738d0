#pragma once

#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"

// A graph object with rectangular bounds, initially all zero. Shapes and layers derive from
// it; on its own it draws nothing but its tracker.
class CGraphObjRect : public IGPGraphObjectImpl
{
public:
    CGraphObjRect() = default;

    IQXVObject* CreateMemento() override;
    void RestoreMemento(IQXVObject* memento) override;

    void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add, bool* finished,
                     IGPSurface* context) override;
    void EndCreate(IGPGraphObject* layer, const CGPPoint* origin) override;
    int32_t HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                        IGPGraphObject** out) override;
    void MoveTo(int32_t x, int32_t y) override { m_bounds.MoveTo(x, y); }
    void Offset(int32_t dx, int32_t dy) override { m_bounds.Offset(dx, dy); }
    void Grow(int32_t dw, int32_t dh) override;
    void ResizeByHandle(int32_t hit, const CGPPoint* point) override;
    void GetBounds(CGPRect* rect) override;
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    void GetStartAnchor(CGPPoint* point, const CGPPoint* origin, bool horizontal) override;
    void GetEndAnchor(CGPPoint* point, const CGPPoint* origin, bool horizontal) override;
    void GetExtent(CGPRect* rect) override;
    // A plain rectangle has no look of its own.
    void Draw(IGPSurface*, const CGPPoint*) override {}
    void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;

    void DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    void DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;

    // The bounds as stored, not normalized.
    const CGPRect& GetStoredBounds() const { return m_bounds; }
    void SetBounds(const CGPRect& bounds) { m_bounds = bounds; }

protected:
    ~CGraphObjRect() override = default;

private:
    CGPRect m_bounds;
};
