#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"

// A graph object made of a list of points in graph coordinates (the drawing origin is added
// when drawn): lines, strokes, polygons and curves derive from it. Created by clicking, one
// point per step; edited through its point handles and the size handles of its bounds. It
// draws nothing itself.
class CGraphObjPoints : public IGPGraphObjectImpl
{
public:
    CGraphObjPoints() = default;

    IQXVObject* CreateMemento() override;
    // The memento's points and their count come back; null is ignored.
    void RestoreMemento(IQXVObject* memento) override;

    // A press on an object that has points changes nothing; else the mouse's graph point is
    // appended and add reports the second point. Never finished.
    void TrackCreate(CMouserTrackInfo* record, bool first, IGPGraphObject* layer, bool* add, bool* finished,
                     IGPSurface* context) override;
    void DrawTracking(IGPGraphTracker* tracker, IGPSurface* surface, int32_t hit,
                      CMouserTrackInfo* record) override;
    void EndCreate(IGPGraphObject* layer, const CGPPoint* origin) override;
    int32_t HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                        IGPGraphObject** out) override;
    void MoveTo(int32_t x, int32_t y) override;
    void Offset(int32_t dx, int32_t dy) override;
    void Grow(int32_t dw, int32_t dh) override;
    void ResizeByHandle(int32_t hit, const CGPPoint* point) override;
    // The smallest rectangle holding every point; all zero without points.
    void GetBounds(CGPRect* rect) override;
    void GetTrackRect(int32_t hit, const CGPPoint* point, CGPRect* rect) override;
    // Point objects have no anchors: the point stays as the caller set it.
    void GetStartAnchor(CGPPoint*, const CGPPoint*, bool) override {}
    void GetEndAnchor(CGPPoint*, const CGPPoint*, bool) override {}
    // The bounds widen the graph's content size.
    void GetExtent(CGPRect* rect) override;
    // The bases draw nothing; shapes do.
    void Draw(IGPSurface*, const CGPPoint*) override {}
    void DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin) override;
    void DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    void DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;

    // The block the point array grows by.
    virtual int GetPointStep() { return 4; }

    int GetCount() const { return m_count; }
    // The array's length: the count rounded up to whole blocks.
    int GetCapacity() const { return static_cast<int>(m_points.size()); }
    // The array, null while it is empty; borrowed until the next change.
    const CGPPoint* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }
    // Appends by the block rule; false when memory runs out.
    bool AppendPoint(const CGPPoint& point);
    // Index within the array's length.
    void SetPointAt(int index, const CGPPoint& point);
    // A count within the array's length.
    void SetCount(int count);
    // The first n points moved by the origin, into out (resized to n).
    void MovedPoints(const CGPPoint* origin, int n, std::vector<CGPPoint>& out) const;
    // Every x from a to b and every y likewise; see note [point scaling] in the .cpp.
    void ScalePoints(const CGPRect& from, const CGPRect& to);

protected:
    ~CGraphObjPoints() override = default;

    // Grows the array by the block rule so that index fits; false when memory runs out.
    bool ReserveIndex(int index);

private:
    int m_count = 0;
    // Block-rounded length, new points zero. The vector's own spare room grows
    // geometrically, so a long stroke does not copy its points at every block.
    std::vector<CGPPoint> m_points;
};
