#pragma once

#include <cstdint>

#include "gui/painting/surface/CGPSurfacePart.h"

// Turns the drawing about the rectangle's centre by an angle in degrees, counter-clockwise.
class CGPSurfaceTransformer::CGPSurfacePartRotate final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    CGPSurfacePartRotate(const CGPRect& rect, float degrees) : CGPSurfacePart(rect), m_degrees(degrees) {}

    void Begin(IGPSurface* surface) override { SaveBackground(surface); }
    void End(IGPSurface* surface) override;

private:
    float m_degrees; // counter-clockwise
};
