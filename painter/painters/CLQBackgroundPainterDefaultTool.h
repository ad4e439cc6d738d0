#pragma once

#include <cstdint>

#include "painter/painters/CLQTabPagesPainterBase.h"

// Tool tabs: plain rectangles, three pixels apart; a selected tab is outlined in its brush
// colour.
class CLQBackgroundPainterDefaultTool final : public CLQTabPagesPainterBase
{
public:
    explicit CLQBackgroundPainterDefaultTool(uint8_t position) : CLQTabPagesPainterBase(position) {}

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    void AdjustPreferredSize(IGPWidget* widget, ArrangeContext* context, int32_t* width,
                             int32_t* height) override;
    void AdjustItemRect(IGPWidget* widget, uint8_t horizontal, CGPRect* rect) override;

protected:
    // Tool tabs have no shape.
    void BuildShape(const CGPRect&, CGPPath&) const override {}
};
