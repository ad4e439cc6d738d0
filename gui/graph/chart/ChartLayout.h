#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

// The chart painter's working record, kept between draws.
struct ChartLayout
{
    // The value range: widened by measuring, rounded to the step, always containing 0.
    int max = 0;
    int min = 0;
    int step = 0;
    // Pixels per value unit along the value axis.
    float scale = 1.0f;
    int series = 0;     // records, set on every draw
    int categories = 0; // columns - 2, set on every draw
    int kind = 0;       // 0..7
    int top = 0;        // top of the painted rectangle
    uint8_t markers = 1;
    uint8_t tableShown = 0; // copies of the parts' flags made during a draw
    uint8_t axisShown = 1;
    CGPRect rect; // the painted rectangle
    CGPRect plot; // the rectangle after the parts' margins
    uint32_t lineColor = 0xFF000000;
    uint32_t backColor = 0xFFFFFFFF;
};
