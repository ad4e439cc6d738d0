#pragma once

#include <cstdint>

#include "gui/painting/surface/CGPSurfacePart.h"

// Shears the drawing by the tangents of two angles in degrees; both 0 removes it.
class CGPSurfaceTransformer::CGPSurfacePartShear final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    CGPSurfacePartShear(const CGPRect& rect, float xAngle, float yAngle)
        : CGPSurfacePart(rect), m_xAngle(xAngle), m_yAngle(yAngle)
    {
    }

    void Begin(IGPSurface* surface) override { SaveBackground(surface); }
    void End(IGPSurface* surface) override;

private:
    float m_xAngle; // degrees
    float m_yAngle;
};
