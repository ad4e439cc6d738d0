#pragma once

#include <cstdint>

#include "painter/painters/CLQTabPagesPainterBase.h"

// Chat tabs: a rectangle with one cut corner and one rounded one toward the pages. Draws
// whatever the draw byte says.
class CLQBackgroundPainterDefaultChat final : public CLQTabPagesPainterBase
{
public:
    explicit CLQBackgroundPainterDefaultChat(uint8_t position) : CLQTabPagesPainterBase(position) {}

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    void AdjustItemSizes(IGPWidget* widget, ArrangeContext* context, int32_t width, int32_t height,
                         CGPRect* item, int32_t* added) override;
    void AdjustItemRect(IGPWidget* widget, uint8_t horizontal, CGPRect* rect) override;

protected:
    void BuildShape(const CGPRect& rect, CGPPath& path) const override;
};
