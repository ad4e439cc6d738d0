#pragma once

#include <cstdint>

#include "gui/painting/surface/CGPSurfacePart.h"

// Scales the drawing about the rectangle's centre; a factor of 0 or less removes it.
class CGPSurfaceTransformer::CGPSurfacePartZoom final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    CGPSurfacePartZoom(const CGPRect& rect, float xFactor, float yFactor)
        : CGPSurfacePart(rect), m_xFactor(xFactor), m_yFactor(yFactor)
    {
    }

    void Begin(IGPSurface* surface) override { SaveBackground(surface); }
    void End(IGPSurface* surface) override;

private:
    float m_xFactor;
    float m_yFactor;
};
