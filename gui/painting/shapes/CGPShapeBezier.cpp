/*
 * Clones the curve with its points and width through the copy constructor.
 */
#include "gui/painting/shapes/CGPShapeBezier.h"

#include <new>

CGPShape* CGPShapeBezier::Clone() const
{
    return new (std::nothrow) CGPShapeBezier(*this);
}
