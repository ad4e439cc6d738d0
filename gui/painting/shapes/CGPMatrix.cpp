#include "gui/painting/shapes/CGPMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds an extent half up; false for one that is not a number or not below 2^31.
bool ToSize(float extent, int* out)
{
    float size = extent + 0.5f;
    if (!(size >= 0.0f && size < 2147483648.0f))
        return false;
    *out = static_cast<int>(size);
    return true;
}

} // namespace

bool CGPMatrix::GetTransformedSize(int width, int height, int* outWidth, int* outHeight) const
{
    const float left = static_cast<float>(-(width / 2));
    const float right = static_cast<float>(width - width / 2);
    const float top = static_cast<float>(-(height / 2));
    const float bottom = static_cast<float>(height - height / 2);
    const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    float minX = dx, maxX = dx, minY = dy, maxY = dy;
    for (const auto& corner : corners) {
        float x = corner[0];
        float y = corner[1];
        float q = 1.0f + px * x + py * y;
        // The negated test also refuses a q that is not a number.
        if (!(std::fabs(q) >= 0.001f))
            return false;
        float mappedX = (m11 * x + m12 * y + dx) / q;
        float mappedY = (m21 * x + m22 * y + dy) / q;
        minX = std::min(minX, mappedX);
        maxX = std::max(maxX, mappedX);
        minY = std::min(minY, mappedY);
        maxY = std::max(maxY, mappedY);
    }
    int w = 0;
    int h = 0;
    if (!ToSize(maxX - minX, &w) || !ToSize(maxY - minY, &h))
        return false;
    *outWidth = w;
    *outHeight = h;
    return true;
}
