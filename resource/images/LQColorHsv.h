#pragma once

#include <cstdint>

// Hue in degrees 0..360, saturation and value as fractions 0..1; value is the largest
// component / 255. A grey has hue 0 and saturation 0.
void RgbToHsv(uint8_t red, uint8_t green, uint8_t blue, float* hue, float* saturation, float* value);

// Standard HSV to RGB: sector = floor(hue / 60), sectors other than 0-4 treated as 5;
// saturation 0 gives the value for all three. Each result is clamped to 0..1 (a value
// that is not a number gives 0) and multiplied by 255 when scale is set.
void HsvToRgb(float hue, float saturation, float value, float* red, float* green, float* blue, bool scale);
