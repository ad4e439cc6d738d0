/*
 * Clones the polygon by copying its kind and point list.
 */
#include "gui/painting/shapes/CGPShapePolygon.h"

#include <new>

CGPShape* CGPShapePolygon::Clone() const
{
    return new (std::nothrow) CGPShapePolygon(*this);
}
