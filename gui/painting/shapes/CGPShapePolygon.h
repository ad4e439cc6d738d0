#pragma once

#include "gui/painting/shapes/CGPShapePoints.h"

// A closed polygon through its points.
class CGPShapePolygon : public CGPShapePoints
{
public:
    explicit CGPShapePolygon(const CGPPointArray& points) : CGPShapePoints(kPolygon, points) {}

    CGPShape* Clone() const override;
};
