#pragma once

#include "gui/painting/shapes/CGPMatrix.h"
#include "gui/painting/surface/CGPSurfacePart.h"

// Maps the drawing projectively about the rectangle's centre. A matrix whose transformed
// size cannot be found removes the drawing.
class CGPSurfaceTransformer::CGPSurfacePartMatrix final : public CGPSurfaceTransformer::CGPSurfacePart
{
public:
    CGPSurfacePartMatrix(const CGPRect& rect, const CGPMatrix& matrix)
        : CGPSurfacePart(rect), m_matrix(matrix)
    {
    }

    void Begin(IGPSurface* surface) override { SaveBackground(surface); }
    void End(IGPSurface* surface) override;

private:
    CGPMatrix m_matrix;
};
