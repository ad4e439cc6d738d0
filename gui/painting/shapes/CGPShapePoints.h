#pragma once

#include <cstdint>

#include "common/graphics/CGPPointArray.h"
#include "gui/painting/shapes/CGPShape.h"

// A shape given by a list of points (an owned copy): the base of lines, polygons and
// Bezier curves.
class CGPShapePoints : public CGPShape
{
public:
    const CGPPointArray& GetPoints() const { return m_points; }

protected:
    CGPShapePoints(int32_t kind, const CGPPointArray& points) : CGPShape(kind), m_points(points) {}

private:
    CGPPointArray m_points;
};
