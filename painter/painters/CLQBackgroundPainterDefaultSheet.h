#pragma once

#include <cstdint>

#include "painter/painters/CLQTabPagesPainterBase.h"

// Sheet tabs: trapezoids on the golden section (0.382 of the height) that overlap their
// neighbours by 0.191 of the strip's thickness at each end that has a neighbour.
class CLQBackgroundPainterDefaultSheet final : public CLQTabPagesPainterBase
{
public:
    explicit CLQBackgroundPainterDefaultSheet(uint8_t position) : CLQTabPagesPainterBase(position) {}

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    void AdjustPreferredSize(IGPWidget* widget, ArrangeContext* context, int32_t* width,
                             int32_t* height) override;
    void AdjustItemRect(IGPWidget* widget, uint8_t horizontal, CGPRect* rect) override;

protected:
    void BuildShape(const CGPRect& rect, CGPPath& path) const override;
};
