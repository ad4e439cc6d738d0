/*
 * Adds a corner size to the normalised rectangle of the base class, which alone is put in order;
 * the corner values are stored exactly as given.
 */
#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "gui/painting/shapes/CGPShapeRectBase.h"

// A rounded rectangle: the rectangle and the width and height of the corner ellipses.
class CGPShapeRoundRect : public CGPShapeRectBase
{
public:
    // The point serves as a size here: x is the corner width, y the corner height.
    CGPShapeRoundRect(const CGPRect& rect, const CGPPoint& corner)
        : CGPShapeRoundRect(rect, corner.x, corner.y)
    {
    }
    CGPShapeRoundRect(const CGPRect& rect, int32_t cornerWidth, int32_t cornerHeight)
        : CGPShapeRectBase(kRoundRect, rect), m_cornerWidth(cornerWidth), m_cornerHeight(cornerHeight)
    {
    }

    CGPShape* Clone() const override;
    int32_t GetCornerWidth() const { return m_cornerWidth; }
    int32_t GetCornerHeight() const { return m_cornerHeight; }

private:
    int32_t m_cornerWidth;
    int32_t m_cornerHeight;
};
