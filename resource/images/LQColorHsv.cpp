/*
 * Converts colours between byte RGB and HSV, the reverse direction giving floats. Both functions
 * divide the hue circle into 60-degree steps: one finds the position from the largest component,
 * the other picks a sector and blends within it.
 */
#include "resource/images/LQColorHsv.h"

#include <algorithm>

namespace {

float ClampUnit(float value)
{
    // A value that is not a number fails the first comparison and so gives 0.
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

} // namespace

void RgbToHsv(uint8_t red, uint8_t green, uint8_t blue, float* hue, float* saturation, float* value)
{
    int largest = std::max({red, green, blue});
    int smallest = std::min({red, green, blue});
    float range = static_cast<float>(largest - smallest);
    *value = static_cast<float>(largest) / 255.0f;
    *saturation = largest == 0 ? 0.0f : range / static_cast<float>(largest);
    // Greys leave here because range is 0 and the hue formulas divide by it.
    if (largest == smallest) {
        *hue = 0.0f;
        return;
    }
    // Red 255, green 0, blue 128 gives 60 * -128 / 255, about -30.1, which wraps to 329.9.
    float h;
    if (largest == red)
        h = 60.0f * static_cast<float>(green - blue) / range;
    else if (largest == green)
        h = 60.0f * (2.0f + static_cast<float>(blue - red) / range);
    else
        h = 60.0f * (4.0f + static_cast<float>(red - green) / range);
    *hue = h < 0.0f ? h + 360.0f : h;
}

void HsvToRgb(float hue, float saturation, float value, float* red, float* green, float* blue, bool scale)
{
    float r = value;
    float g = value;
    float b = value;
    if (saturation != 0.0f) {
        float position = hue / 60.0f;
        // Compared as floats so that a hue that is not a number, or a huge one, never
        // reaches an integer conversion.
        int sector = position >= 0.0f && position < 5.0f ? static_cast<int>(position) : 5;
        // Hue 90 has position 1.5, so sector 1 and f = 0.5; at full saturation and value, q is 0.5
        // and the result is (0.5, 1, 0). Hue 360 stays in sector 5 with f = 1, where q equals p,
        // giving the same red as hue 0.
        float f = position - static_cast<float>(sector);
        float p = value * (1.0f - saturation);
        float q = value * (1.0f - saturation * f);
        float t = value * (1.0f - saturation * (1.0f - f));
        switch (sector) {
        case 0:
            r = value, g = t, b = p;
            break;
        case 1:
            r = q, g = value, b = p;
            break;
        case 2:
            r = p, g = value, b = t;
            break;
        case 3:
            r = p, g = q, b = value;
            break;
        case 4:
            r = t, g = p, b = value;
            break;
        default:
            r = value, g = p, b = q;
            break;
        }
    }
    // Scaled results are not rounded: 0.5 becomes 127.5.
    float factor = scale ? 255.0f : 1.0f;
    *red = ClampUnit(r) * factor;
    *green = ClampUnit(g) * factor;
    *blue = ClampUnit(b) * factor;
}
