#include "platform_win32/windows/QXVWindowPlacement.h"

namespace {

// One axis of the centring: the start of a span of the given length.
int CenterOnAxis(int areaStart, int areaEnd, int clampStart, int clampEnd, int length)
{
    int start = areaStart + (areaEnd - areaStart) / 2 - length / 2;
    if (start < clampStart)
        return clampStart;
    if (start + length > clampEnd)
        start = clampEnd - length;
    return start < clampStart ? clampStart : start;
}

} // namespace

CGPPoint CenterInArea(const CGPRect& area, const CGPRect& clamp, int width, int height)
{
    return CGPPoint(CenterOnAxis(area.left, area.right, clamp.left, clamp.right, width),
                    CenterOnAxis(area.top, area.bottom, clamp.top, clamp.bottom, height));
}
