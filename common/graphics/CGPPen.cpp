/*
 * Fills a pen from four separate values or from another pen, as a plain value copy.
 */
#include "common/graphics/CGPPen.h"

void CGPPen::Set(uint8_t newStyle, uint16_t newWidth, uint32_t newColor, uint8_t newEndCap)
{
    style = newStyle;
    width = newWidth;
    color = newColor;
    endCap = newEndCap;
}

void CGPPen::Assign(const CGPPen* other)
{
    if (other != nullptr && other != this)
        *this = *other;
}
