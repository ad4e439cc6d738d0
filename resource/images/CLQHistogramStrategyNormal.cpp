/*
 * Equalises brightness in two steps: SetLevel stores the share of each bin, then Map replaces a
 * pixel's brightness with the share stored for its largest channel. The gray flag picks the table
 * both use, and a bin whose level was not set maps to black.
 */
#include "resource/images/CLQHistogramStrategyNormal.h"

#include <algorithm>

#include "resource/images/LQColorHsv.h"

namespace {

// NaN fails the comparison and gives 0, so the cast only sees values from 0 to 255.
uint8_t UnitToByte(float value)
{
    return value > 0.0f ? static_cast<uint8_t>(std::min(value, 255.0f)) : 0;
}

} // namespace

void HsvToRgbBytes(float hue, float saturation, float value, uint8_t* red, uint8_t* green, uint8_t* blue)
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    HsvToRgb(hue, saturation, value, &r, &g, &b, false);
    *red = UnitToByte(r * 255.0f);
    *green = UnitToByte(g * 255.0f);
    *blue = UnitToByte(b * 255.0f);
}

void CLQHistogramStrategyNormal::SetLevel(int bin, float fraction)
{
    if (bin < 0 || bin > 255)
        return;
    // Adding 0.5 makes the truncation round: a share of 0.5 gives 127.5 + 0.5 = 128.
    if (m_gray)
        m_grayLevels[bin] = UnitToByte(fraction * 255.0f + 0.5f);
    else
        m_valueLevels[bin] = fraction;
}

void CLQHistogramStrategyNormal::Map(uint8_t* red, uint8_t* green, uint8_t* blue)
{
    // The value's bin is the largest channel: value x 255 without the rounding of a float
    // round trip.
    uint8_t bin = std::max({*red, *green, *blue});
    if (m_gray) {
        *red = *green = *blue = m_grayLevels[bin];
        return;
    }
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
    RgbToHsv(*red, *green, *blue, &hue, &saturation, &value);
    HsvToRgbBytes(hue, saturation, m_valueLevels[bin], red, green, blue);
}
