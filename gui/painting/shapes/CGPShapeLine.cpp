#include "gui/painting/shapes/CGPShapeLine.h"

#include <new>

namespace {

CGPPointArray TwoPoints(const CGPPoint& first, const CGPPoint& second)
{
    const CGPPoint points[] = {first, second};
    return CGPPointArray(points, 2);
}

} // namespace

CGPShapeLine::CGPShapeLine(const CGPPoint& first, const CGPPoint& second, int32_t width)
    : CGPShapeLine(TwoPoints(first, second), width)
{
}

// A clone keeps the first two points; one made from fewer has (0, 0) in their place.
CGPShape* CGPShapeLine::Clone() const
{
    int count = 0;
    const CGPPoint* points = GetPoints().GetData(count);
    CGPPoint first = count > 0 ? points[0] : CGPPoint();
    CGPPoint second = count > 1 ? points[1] : CGPPoint();
    return new (std::nothrow) CGPShapeLine(first, second, m_width);
}
