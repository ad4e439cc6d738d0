#pragma once

#include "gui/painting/shapes/CGPShapeRectBase.h"

// The ellipse that fills a rectangle.
class CGPShapeEllipse : public CGPShapeRectBase
{
public:
    explicit CGPShapeEllipse(const CGPRect& rect) : CGPShapeRectBase(kEllipse, rect) {}

    CGPShape* Clone() const override;
};
