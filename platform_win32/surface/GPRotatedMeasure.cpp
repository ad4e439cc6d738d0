/*
 * Turns a measured text size into its rotated bounding box in place, handling quarter turns in
 * whole numbers so that they stay exact.
 */
#include "platform_win32/surface/GPRotatedMeasure.h"

#include <cmath>
#include <utility>

#include "common/graphics/GPCoord.h"

void RotateMeasuredSize(int angle, int* size)
{
    if (size == nullptr)
        return;
    int a = angle % 360;
    // The remainder keeps the sign, so -90 becomes 270 here and takes the swap.
    if (a < 0)
        a += 360;
    if (a == 0 || a == 180)
        return;
    if (a == 90 || a == 270) {
        std::swap(size[0], size[1]);
        return;
    }
    const double radians = a * 3.14159265358979323846 / 180.0;
    const double sine = std::fabs(std::sin(radians));
    const double cosine = std::fabs(std::cos(radians));
    const double w = size[0];
    const double h = size[1];
    size[0] = ClampToCoord(sine * h + cosine * w + 0.5);
    size[1] = ClampToCoord(cosine * h + sine * w + 0.5);
}
