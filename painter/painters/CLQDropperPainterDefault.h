#pragma once

#include "GP/IGPPainter.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The designer's dropper mark: a green bar with a blue ring at its left end, both sized by
// the rectangle's height.
class CLQDropperPainterDefault final : public CLQPainterImpl<IGPPainter>
{
public:
    CLQDropperPainterDefault();

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
