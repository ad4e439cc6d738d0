#pragma once

#include <cstdint>

#include "gui/painting/shapes/CGPShapePoints.h"

// A straight band between two points; its setting is the band's width in pixels.
class CGPShapeLine : public CGPShapePoints
{
public:
    CGPShapeLine(const CGPPoint& first, const CGPPoint& second, int32_t width);

    CGPShape* Clone() const override;
    int32_t GetWidth() const { return m_width; }

private:
    CGPShapeLine(const CGPPointArray& points, int32_t width) : CGPShapePoints(kLine, points), m_width(width)
    {
    }

    int32_t m_width;
};
