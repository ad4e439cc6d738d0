#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "gui/painting/shapes/CGPShape.h"

// A shape given by a rectangle, normalised when made (left <= right, top <= bottom). Made
// directly it is the rectangle shape; the rounded rectangle, the ellipse and the sweeps
// derive from it.
class CGPShapeRectBase : public CGPShape
{
public:
    explicit CGPShapeRectBase(const CGPRect& rect) : CGPShapeRectBase(kRect, rect) {}

    CGPShape* Clone() const override;
    const CGPRect& GetRect() const { return m_rect; }

protected:
    CGPShapeRectBase(int32_t kind, const CGPRect& rect);

private:
    CGPRect m_rect;
};
