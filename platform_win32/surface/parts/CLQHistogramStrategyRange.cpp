/*
 * Stretches brightness levels over the range found in the counted pixels. Level widens that range
 * as pixels are counted, SetMapping turns fractions into table entries from it, and MapColour
 * looks pixels up in the table. The calls must come in that order, or the table is built from an
 * unfinished range.
 */
#include "platform_win32/surface/parts/CLQHistogramStrategyRange.h"

#include <algorithm>

#include "resource/images/LQColorHsv.h"

namespace {

uint8_t ToByte(float value)
{
    // The test is false for NaN too, which gives 0; the cap at 255 keeps the conversion in range.
    return value > 0.0f ? static_cast<uint8_t>(std::min(value, 255.0f)) : 0;
}

} // namespace

uint8_t CLQHistogramStrategyRange::Level(uint8_t red, uint8_t green, uint8_t blue)
{
    uint8_t level = CLQHistogramStrategy::Level(red, green, blue);
    m_largest = std::max(m_largest, level);
    m_smallest = std::min(m_smallest, level);
    return level;
}

void CLQHistogramStrategyRange::SetMapping(int level, float fraction)
{
    if (level < 0 || level > 255)
        return;
    float span = static_cast<float>(m_largest) - static_cast<float>(m_smallest);
    // With levels 50 to 200 seen, a fraction of 0.5 gives 150 * 0.5 + 50 = 125.
    m_table[level] = ToByte(span * fraction + static_cast<float>(m_smallest));
}

void CLQHistogramStrategyRange::MapColour(uint8_t* red, uint8_t* green, uint8_t* blue)
{
    // The value's level is the largest channel, value x 255 without the rounding of a
    // float round trip.
    uint8_t mapped = m_table[std::max({*red, *green, *blue})];
    if (m_grey) {
        *red = *green = *blue = mapped;
        return;
    }
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
    RgbToHsv(*red, *green, *blue, &hue, &saturation, &value);
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    HsvToRgb(hue, saturation, static_cast<float>(mapped) / 255.0f, &r, &g, &b, false);
    *red = ToByte(r * 255.0f);
    *green = ToByte(g * 255.0f);
    *blue = ToByte(b * 255.0f);
}
