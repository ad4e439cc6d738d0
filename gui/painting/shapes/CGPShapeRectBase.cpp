/*
 * Orders the rectangle's edges at construction, so clones copy them already ordered.
 */
#include "gui/painting/shapes/CGPShapeRectBase.h"

#include <new>

CGPShapeRectBase::CGPShapeRectBase(int32_t kind, const CGPRect& rect) : CGPShape(kind), m_rect(rect)
{
    m_rect.Normalize();
}

CGPShape* CGPShapeRectBase::Clone() const
{
    return new (std::nothrow) CGPShapeRectBase(*this);
}
