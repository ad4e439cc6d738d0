#pragma once

#include <cstdint>

#include "gui/painting/surface/CGPSurfacePart.h"

// Equalises the brightness histogram of the rectangle. With the layer flag, of what is
// drawn between Begin and End, written over the saved background (undrawn pixels leave
// the background showing); without it Begin does nothing and End equalises the surface's
// pixels in place. The grey flag gives grey output.
class CGPSurfaceTransformer::CGPSurfacePartHistogram final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    CGPSurfacePartHistogram(const CGPRect& rect, uint8_t layerFlag, uint8_t greyFlag)
        : CGPSurfacePart(rect), m_layer(layerFlag != 0), m_grey(greyFlag != 0)
    {
    }

    void Begin(IGPSurface* surface) override;
    void End(IGPSurface* surface) override;

private:
    bool m_layer;
    bool m_grey;
};
