#pragma once

#include "GP/IGPPainter.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The form designer's grid: a grey dot every 9 pixels, starting one pixel in.
class CLQGridPainterForm final : public CLQPainterImpl<IGPPainter>
{
public:
    CLQGridPainterForm();

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
