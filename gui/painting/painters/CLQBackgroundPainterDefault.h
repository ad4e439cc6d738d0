#pragma once

#include "gui/painting/painters/CLQBackgroundPainterBase.h"

// The "background" painter of background decorations: fills the whole rectangle by the
// fill rule, handing the brush the "gridding" object and the "over_scroller" flag when it
// uses gridding. Draws nothing while not opaque.
class CLQBackgroundPainterDefault final : public CLQBackgroundPainterBase
{
public:
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
