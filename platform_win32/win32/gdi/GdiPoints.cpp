/*
 * Shapes point lists into arrays for a single GDI call and works out the shift for a band along a
 * chord. Both kinds of list start in MakeCopy, which makes room for the final total but counts the
 * given points alone; its callers fill the spare slots and raise the count.
 */
#include "platform_win32/win32/gdi/GdiPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "common/graphics/CGPPointArray.h"

namespace {

// Room for total points holding the given ones at the start; none when the total does
// not fit.
GdiPoints MakeCopy(const CGPPoint* points, int count, int64_t total)
{
    GdiPoints out;
    // The limit keeps the byte size of the 8-byte points within an int, so the later casts of the
    // total lose nothing.
    if (points == nullptr || count < 1 || total > std::numeric_limits<int>::max() / 8)
        return out;
    out.points.reset(new (std::nothrow) CGPPoint[static_cast<size_t>(total)]);
    if (out.points != nullptr) {
        std::copy(points, points + count, out.points.get());
        out.count = count;
    }
    return out;
}

// Rounds half away from zero, so that a figure is moved as far whichever way the chord
// runs.
int RoundOffset(int64_t product, double length)
{
    return static_cast<int>(std::round(static_cast<double>(product) / length));
}

} // namespace

GdiPoints PointsForBezier(const CGPPoint* points, int count, int endPointFlag)
{
    // Five points give (5 + 2) / 3 * 3 = 6, or 7 with flag 0; the slots from index 5 on then
    // repeat the fifth point.
    int64_t total = (static_cast<int64_t>(count) + 2) / 3 * 3 + (endPointFlag == 0 ? 1 : 0);
    GdiPoints out = MakeCopy(points, count, total);
    if (out.points == nullptr)
        return out;
    std::fill(out.points.get() + count, out.points.get() + total, points[count - 1]);
    out.count = static_cast<int>(total);
    return out;
}

GdiPoints PointsCopy(const CGPPoint* points, int count, int closing)
{
    GdiPoints out = MakeCopy(points, count, static_cast<int64_t>(count) + (closing == 1 ? 1 : 0));
    if (out.points != nullptr && closing == 1 && points[count - 1] != points[0]) {
        out.points[count] = points[0];
        out.count = count + 1;
    }
    return out;
}

GdiPoints PointsCopy(const CGPPointArray& points, int closing)
{
    int count = 0;
    const CGPPoint* data = points.GetData(count);
    return PointsCopy(data, count, closing);
}

bool GetNormalOffset(const CGPPoint& p, const CGPPoint& q, int width, int* ox, int* oy)
{
    if (p == q || width < 1)
        return false;
    // Widened before subtracting, as the difference of two ints may not fit an int. From (0, 0) to
    // (30, 40) with width 5 the length is 50, so ox = 200 / 50 = 4 and oy = 150 / 50 = 3.
    int64_t dx = static_cast<int64_t>(q.x) - p.x;
    int64_t dy = static_cast<int64_t>(q.y) - p.y;
    double length = std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                              static_cast<double>(dy) * static_cast<double>(dy));
    *ox = RoundOffset(width * dy, length);
    *oy = RoundOffset(width * dx, length);
    return true;
}
