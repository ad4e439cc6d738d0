#pragma once

#include <cstdint>

#include "gui/painting/surface/CGPSurfacePart.h"

// Mirrors the drawing within the rectangle, without interpolation.
class CGPSurfaceTransformer::CGPSurfacePartFlip final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    CGPSurfacePartFlip(const CGPRect& rect, uint8_t mode) : CGPSurfacePart(rect), m_mode(mode) {}

    void Begin(IGPSurface* surface) override { SaveBackground(surface); }
    void End(IGPSurface* surface) override;

private:
    uint8_t m_mode; // 0 left-right, 1 top-bottom, other both
};
