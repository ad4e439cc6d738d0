#pragma once

#include <cstdint>

#include "resource/images/CLQHistogramStrategy.h"

// Plain histogram equalisation of brightness: a pixel's bin (its largest channel) maps to the
// share of counted pixels in that bin or below. With the gray flag all three channels become
// that share as a byte (rounded); without it the pixel keeps its hue and saturation and takes
// the share as its value.
class CLQHistogramStrategyNormal final : public CLQHistogramStrategy
{
public:
    CLQHistogramStrategyNormal(bool skipNoPixel, bool gray) : CLQHistogramStrategy(skipNoPixel), m_gray(gray)
    {
    }

    void SetLevel(int bin, float fraction) override;
    void Map(uint8_t* red, uint8_t* green, uint8_t* blue) override;

private:
    bool m_gray;
    uint8_t m_grayLevels[256] = {};
    float m_valueLevels[256] = {};
};

// HsvToRgb without scaling, each channel x 255 truncated to a byte.
void HsvToRgbBytes(float hue, float saturation, float value, uint8_t* red, uint8_t* green, uint8_t* blue);
