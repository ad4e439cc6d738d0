#pragma once

#include "gui/painting/lookup/CLQPainterImpl.h"

// The cover painter ("cover"): a fixed placeholder mark, a green frame around the middle
// half of the rectangle crossed by two diagonals. It has no kind number of its own.
class CLQCoverPainterDefault final : public CLQPainterImpl<IGPPainter>
{
public:
    CLQCoverPainterDefault() : CLQPainterImpl("cover", "cover") {}

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
