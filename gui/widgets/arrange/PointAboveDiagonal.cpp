#include "gui/widgets/arrange/PointAboveDiagonal.h"

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

int8_t PointAboveDiagonal(const CGPRect& rect, const CGPPoint& point, int32_t a, int32_t b, int32_t c)
{
    if (!rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
        return -1;
    // A zero divisor would make the slope infinite or undefined; the line is taken as
    // flat instead.
    const double rise = c != 0 ? (static_cast<double>(point.x) - rect.left) * b / c : 0.0;
    const double line = a - rise;
    return point.y >= line ? 1 : 0;
}
