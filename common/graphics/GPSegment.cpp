#include "common/graphics/GPSegment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/GPCoord.h"

namespace {

bool Between(int32_t value, int32_t a, int32_t b)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

} // namespace

// The offsets round half away from zero, so the band is as wide whichever way the
// segment runs (adding 0.5 and truncating would narrow it for negative offsets).
bool GetLineBandCorners(const CGPPoint& p1, const CGPPoint& p2, int width, CGPPoint& c1, CGPPoint& c2,
                        CGPPoint& c3, CGPPoint& c4)
{
    int64_t half = (static_cast<int64_t>(width) + 1) / 2;
    if (p1 == p2 || half <= 0)
        return false;
    double dx = static_cast<double>(p2.x) - p1.x;
    double dy = static_cast<double>(p2.y) - p1.y;
    double length = std::sqrt(dx * dx + dy * dy);
    auto ox = static_cast<int64_t>(std::round(static_cast<double>(half) * dy / length));
    auto oy = static_cast<int64_t>(std::round(static_cast<double>(half) * dx / length));
    c1 = CGPPoint(AddCoord(p1.x, -ox), AddCoord(p1.y, oy));
    c2 = CGPPoint(AddCoord(p2.x, -ox), AddCoord(p2.y, oy));
    c3 = CGPPoint(AddCoord(p1.x, ox), AddCoord(p1.y, -oy));
    c4 = CGPPoint(AddCoord(p2.x, ox), AddCoord(p2.y, -oy));
    return true;
}

// Sloped segments are tested in single precision against the line's x at q.y and its y
// at q.x, each with a tolerance of one unit.
bool IsPointOnSegment(const CGPPoint& p1, const CGPPoint& p2, const CGPPoint& q)
{
    if (p1.x == p2.x)
        return q.x == p1.x && Between(q.y, p1.y, p2.y);
    if (p1.y == p2.y)
        return q.y == p1.y && Between(q.x, p1.x, p2.x);
    auto difference = [](int32_t a, int32_t b) { return static_cast<float>(static_cast<int64_t>(a) - b); };
    float slope = difference(p2.y, p1.y) / difference(p2.x, p1.x);
    float hx = difference(q.y, p1.y) / slope + static_cast<float>(p1.x);
    float hy = difference(q.x, p1.x) * slope + static_cast<float>(p1.y);
    auto qx = static_cast<float>(q.x);
    auto qy = static_cast<float>(q.y);
    return hx - 1.0f <= qx && qx <= hx + 1.0f && hy - 1.0f <= qy && qy <= hy + 1.0f;
}
