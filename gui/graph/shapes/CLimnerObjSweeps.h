#pragma once

#include <cstdint>

#include "gui/graph/shapes/CGraphObjSweep.h"
#include "gui/graph/shapes/CLimnerShapeStyle.h"

// The arc, pie and chord shapes: one figure each on the sweep base, told apart by their
// shape kind (CGPShape's arc, pie or chord):
//   shape  finished figure                                  feedback outline   region
//   arc    the arc in the shape's pen                       the arc            sweep kind 7
//   pie    the pie filled with the shape's brush, outlined  the pie outline    sweep kind 8
//   chord  the chord filled with the shape's brush, outlined the chord outline sweep kind 9
class CLimnerObjSweepShape : public CGraphObjSweep, public CLimnerShapeStyle
{
public:
    void DrawSweep(IGPSurface* surface, const CGPRect& rect, const CGPPoint* origin) override;
    // The outline of the moved rectangle at the stored angles in the tracker's move pen.
    void DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    bool GetRegion(IGPSurface* context, CGPPoint* point, CGPRectList* region) override;

    int32_t GetShapeKind() const { return m_kind; }

protected:
    explicit CLimnerObjSweepShape(int32_t kind) : m_kind(kind) {}
    ~CLimnerObjSweepShape() override = default;

    void DrawOutline(IGPSurface* surface, const CGPRect& rect, float start, float end,
                     const CGPPen& pen) override;

private:
    int32_t m_kind;
};

class CLimnerObjArc final : public CLimnerObjSweepShape
{
public:
    CLimnerObjArc();

private:
    ~CLimnerObjArc() override = default;
};

class CLimnerObjPie final : public CLimnerObjSweepShape
{
public:
    CLimnerObjPie();

private:
    ~CLimnerObjPie() override = default;
};

class CLimnerObjChord final : public CLimnerObjSweepShape
{
public:
    CLimnerObjChord();

private:
    ~CLimnerObjChord() override = default;
};
