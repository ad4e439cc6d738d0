#pragma once

#include <cstdint>

#include "GP/IGPPainterDragger.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

class CLQPainterArgs;

// The sizing frame's handles, in the order SizerHandleAt tests them, valued as it answers.
enum class SizerHandle : uint8_t
{
    Left = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    TopLeft = 5,
    BottomLeft = 6,
    TopRight = 7,
    BottomRight = 8,
    None = 9,
};

// The handle of the sizing frame around the rectangle, with handles e pixels deep, that
// holds the point (right and bottom edges outside): the handles are tested top-left, top,
// top-right, right, bottom-right, bottom, bottom-left, left, and the first that holds the
// point wins. None when no handle does, and always when e <= 0. The geometry is the one
// the dragger painter draws.
SizerHandle SizerHandleAt(const CGPRect& rect, const CGPPoint& point, int32_t e);

// The "dragger" painter: by the parameter "style", rubber bands (2), drag outlines (3),
// splitter bars (4), the sizing frame with its eight handles (5 with "is_widget"), the
// insertion corner of "brect" (7) and a diagonal line for anything else. Its colour
// (default 0xFF000080) outlines and fills the bars.
class CLQDraggerPainterDefault final : public CLQPainterImpl<IGPPainterDragger>
{
public:
    CLQDraggerPainterDefault();

    int32_t GetKind() override;
    uint32_t GetColor() override;
    void SetColor(uint32_t color) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    void DrawRubberBand(IGPSurface& surface, const CGPRect& r);
    void DrawOutline(IGPSurface& surface, const CGPRect& r);
    void DrawSplitter(IGPSurface& surface, const CGPRect& r, const CLQPainterArgs& args);
    void DrawCorner(IGPSurface& surface, const CGPRect& r, const CGPRect& brect);

    uint32_t m_color = 0xFF000080;
};
