#pragma once

#include <cstdint>

#include "resource/images/CLQHistogramStrategy.h"

// The strategy of the histogram part: levels are mapped onto the range of levels actually
// seen, so the darkest counted pixel keeps its level and the brightest its own. A colour
// keeps its hue and saturation and only its value (largest channel) is remapped; with the
// grey flag all three channels become the mapped level.
class CLQHistogramStrategyRange final : public CLQHistogramStrategy
{
public:
    CLQHistogramStrategyRange(bool skipNoPixel, bool grey) : CLQHistogramStrategy(skipNoPixel), m_grey(grey)
    {
    }

    // The largest channel; the strategy keeps the smallest and largest level seen.
    uint8_t Level(uint8_t red, uint8_t green, uint8_t blue) override;
    // table[level] = trunc((largest - smallest) * fraction + smallest).
    void SetMapping(int level, float fraction) override;
    void MapColour(uint8_t* red, uint8_t* green, uint8_t* blue) override;

private:
    bool m_grey;
    uint8_t m_table[256] = {};
    uint8_t m_largest = 0;
    uint8_t m_smallest = 255;
};
