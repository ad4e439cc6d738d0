/*
 * Clones the figure with its kind and both angles.
 */
#include "gui/painting/shapes/CGPShapeSweep.h"

#include <new>

CGPShape* CGPShapeSweep::Clone() const
{
    return new (std::nothrow) CGPShapeSweep(*this);
}
