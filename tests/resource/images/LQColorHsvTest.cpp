/*
 * Checks the conversions between 8-bit RGB and hue, saturation and value. Hue is in degrees from 0
 * up to 360, saturation and value run from 0 to 1, and the way back gives channels of 0..1, or of
 * 0..255 when scaling is asked for. Fixed cases cover each direction alone, then a round trip ties
 * the two together.
 */
#include "resource/images/LQColorHsv.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(LQColorHsvTest, RgbToHsv)
{
    struct Case
    {
        const char* name;
        uint8_t r, g, b;
        float hue, saturation, value;
    };
    // Dark orange has its largest channel at 200 and its smallest at 0, so the hue is 60 * (100 -
    // 0) / 200 = 30 and the value 200 / 255. Greys have no hue and get 0.
    const Case cases[] = {
        {"black", 0, 0, 0, 0, 0, 0},
        {"grey", 128, 128, 128, 0, 0, 128 / 255.0f},
        {"red", 255, 0, 0, 0, 1, 1},
        {"green", 0, 255, 0, 120, 1, 1},
        {"blue", 0, 0, 255, 240, 1, 1},
        {"magenta wraps below 360", 255, 0, 255, 300, 1, 1},
        {"dark orange", 200, 100, 0, 30, 1, 200 / 255.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1, which no case expects, shows an output that was not written.
        float h = -1, s = -1, v = -1;
        RgbToHsv(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_FLOAT_EQ(h, c.hue);
        EXPECT_FLOAT_EQ(s, c.saturation);
        EXPECT_FLOAT_EQ(v, c.value);
    }
}

TEST(LQColorHsvTest, HsvToRgb)
{
    struct Case
    {
        const char* name;
        float hue, saturation, value;
        bool scale;
        float r, g, b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Hue 330 is 5.5 sectors, so blue is halfway, 0.5. Hue -30 is not wrapped to 330: its blue
    // ends at 1. With value 3 and saturation 0.5 the channels would be 3, 1.5 and 1.5 before the
    // clamp.
    const Case cases[] = {
        {"green, scaled", 120, 1, 1, true, 0, 255, 0},
        {"no saturation gives the value", 77, 0, 0.5f, false, 0.5f, 0.5f, 0.5f},
        {"sector 5", 330, 1, 1, false, 1, 0, 0.5f},
        {"negative hue counts as sector 5", -30, 1, 1, false, 1, 0, 1},
        {"results clamped to 0..1", 0, 0.5f, 3, false, 1, 1, 1},
        {"not a number gives 0", nan, 1, nan, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float r = -1, g = -1, b = -1;
        HsvToRgb(c.hue, c.saturation, c.value, &r, &g, &b, c.scale);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(g, c.g);
        EXPECT_FLOAT_EQ(b, c.b);
    }
}

TEST(LQColorHsvTest, RoundTripKeepsEveryPrimaryMixture)
{
    // Steps of 51 give the six levels 0, 51 ... 255 per channel, 216 mixtures with both ends
    // included.
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51) {
                float h, s, v, outR, outG, outB;
                RgbToHsv(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), &h, &s,
                         &v);
                HsvToRgb(h, s, v, &outR, &outG, &outB, true);
                EXPECT_NEAR(outR, r, 0.01) << r << "," << g << "," << b;
                EXPECT_NEAR(outG, g, 0.01) << r << "," << g << "," << b;
                EXPECT_NEAR(outB, b, 0.01) << r << "," << g << "," << b;
            }
}

} // namespace
