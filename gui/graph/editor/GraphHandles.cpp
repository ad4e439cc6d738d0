#include "gui/graph/editor/GraphHandles.h"

#include "gui/graph/editor/GraphCoordinates.h"

// note [handle geometry]: with b the normalized bounds, s the handle size, cx and cy the
// centre (integer division) and h = (s + 1) / 2, the handles lie outside b:
//   1 (l - s, t - s, l, t)          2 (cx - h, t - s, cx + s / 2, t)   3 (r, t - s, r + s, t)
//   8 (l - s, cy - h, l, cy + s/2)                                      4 (r, cy - h, r + s, cy + s / 2)
//   7 (l - s, b, l, b + s)          6 (cx - h, b, cx + s / 2, b + s)   5 (r, b, r + s, b + s)
// The centre handle box is (cx + s + 1, cy - h + 1, cx + s + 2h, cy + h). Every sum sticks at
// the ends of the 32-bit range.
CGPRect GraphHandleRect(const CGPRect& b, int32_t s, int handle)
{
    const int32_t cx = MidPoint(b.left, b.right);
    const int32_t cy = MidPoint(b.top, b.bottom);
    const int32_t h = (s + 1) / 2;
    const auto at = [](int32_t base, int64_t delta) { return SaturatingAdd(base, delta); };
    switch (handle) {
    case 1:
        return CGPRect(at(b.left, -s), at(b.top, -s), b.left, b.top);
    case 2:
        return CGPRect(at(cx, -h), at(b.top, -s), at(cx, s / 2), b.top);
    case 3:
        return CGPRect(b.right, at(b.top, -s), at(b.right, s), b.top);
    case 4:
        return CGPRect(b.right, at(cy, -h), at(b.right, s), at(cy, s / 2));
    case 5:
        return CGPRect(b.right, b.bottom, at(b.right, s), at(b.bottom, s));
    case 6:
        return CGPRect(at(cx, -h), b.bottom, at(cx, s / 2), at(b.bottom, s));
    case 7:
        return CGPRect(at(b.left, -s), b.bottom, b.left, at(b.bottom, s));
    case 8:
        return CGPRect(at(b.left, -s), at(cy, -h), b.left, at(cy, s / 2));
    default:
        return CGPRect();
    }
}

CGPRect GraphCenterHandleBox(const CGPRect& b, int32_t s)
{
    const int64_t cx = MidPoint(b.left, b.right);
    const int64_t cy = MidPoint(b.top, b.bottom);
    const int64_t h = (s + 1) / 2;
    return CGPRect(SaturateToInt32(cx + s + 1), SaturateToInt32(cy - h + 1), SaturateToInt32(cx + s + 2 * h),
                   SaturateToInt32(cy + h));
}

CGPRect GraphPointHandleBox(const CGPPoint& point, int32_t s)
{
    const int64_t h = (s + 1) / 2;
    return CGPRect(SaturatingAdd(point.x, -h), SaturatingAdd(point.y, -h), SaturatingAdd(point.x, h),
                   SaturatingAdd(point.y, h));
}
