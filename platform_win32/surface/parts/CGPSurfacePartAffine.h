#pragma once

#include "gui/painting/surface/CGPSurfacePart.h"

// Maps the drawing linearly about the rectangle's centre (m11, m12 for x, m21, m22 for y).
// A positive crop removes columns or rows of the result on the right or bottom, a
// negative one on the left or top. A map that is singular, or nearly so, removes it.
class CGPSurfaceTransformer::CGPSurfacePartAffine final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    CGPSurfacePartAffine(const CGPRect& rect, float m11, float m22, float m12, float m21, int cropX,
                         int cropY)
        : CGPSurfacePart(rect), m_m11(m11), m_m22(m22), m_m12(m12), m_m21(m21), m_cropX(cropX), m_cropY(cropY)
    {
    }

    void Begin(IGPSurface* surface) override { SaveBackground(surface); }
    void End(IGPSurface* surface) override;

private:
    float m_m11;
    float m_m22;
    float m_m12;
    float m_m21;
    int m_cropX;
    int m_cropY;
};
