/*
 * Clones the ellipse by copying its already normalised rectangle and kind.
 */
#include "gui/painting/shapes/CGPShapeEllipse.h"

#include <new>

CGPShape* CGPShapeEllipse::Clone() const
{
    return new (std::nothrow) CGPShapeEllipse(*this);
}
