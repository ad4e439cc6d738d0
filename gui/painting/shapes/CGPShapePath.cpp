/*
 * Clones the shape together with its own copy of the path.
 */
#include "gui/painting/shapes/CGPShapePath.h"

#include <new>

CGPShape* CGPShapePath::Clone() const
{
    return new (std::nothrow) CGPShapePath(*this);
}
