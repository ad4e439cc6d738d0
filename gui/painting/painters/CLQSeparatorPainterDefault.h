#pragma once

#include "gui/painting/painters/CLQSeparatorPainterBase.h"

// The "separator" painter: its two lines along the middle of the rectangle.
class CLQSeparatorPainterDefault final : public CLQSeparatorPainterBase
{
public:
    CLQSeparatorPainterDefault();

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
