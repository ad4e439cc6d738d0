#pragma once

#include <cstdint>

#include "GP/IGPPainterBorder.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQPainterStyleBrush.h"

// The "border" painter: fills the frame between its rectangle and the rectangle shrunk by
// the "edge" widths (absolute values) of the parameter bag. Without a style-sheet stack the
// frame is opaque black and the own brush style is not applied; with one, the stack picks
// the brush with the own style as its extra style.
class CLQBorderPainterDefault final : public CLQPainterImpl<IGPPainterBorder>, private CLQPainterStyleBrush
{
public:
    CLQBorderPainterDefault();

    int32_t GetKind() override;
    CGPBrush* GetNormalBrush() override;
    IGPBrushStyle* GetBrushStyle() override;
    void SetBrushStyle(IGPBrushStyle* style) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
