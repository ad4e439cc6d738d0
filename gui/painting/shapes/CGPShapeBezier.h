#pragma once

#include <cstdint>

#include "gui/painting/shapes/CGPShapePoints.h"

// A cubic Bezier curve through four control points; its setting is the width of the band
// drawn along the curve (below 1: the area between the curve and its chord).
class CGPShapeBezier : public CGPShapePoints
{
public:
    CGPShapeBezier(const CGPPointArray& points, int32_t width)
        : CGPShapePoints(kBezier, points), m_width(width)
    {
    }

    CGPShape* Clone() const override;
    int32_t GetWidth() const { return m_width; }

private:
    int32_t m_width;
};
