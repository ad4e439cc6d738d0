/*
 * Clones the rounded rectangle, corner width and height included.
 */
#include "gui/painting/shapes/CGPShapeRoundRect.h"

#include <new>

CGPShape* CGPShapeRoundRect::Clone() const
{
    return new (std::nothrow) CGPShapeRoundRect(*this);
}
