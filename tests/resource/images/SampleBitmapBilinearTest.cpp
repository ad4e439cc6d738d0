/*
 * Checks the sampler that mixes a pixel with its right, lower and diagonal neighbours by the
 * fractions of a position. It reads through a clipped view, so neighbours past an edge come back
 * as NoPixel and drop out of the mix. The position is given as row then column, but its whole
 * parts as column then row.
 */
#include "resource/images/SampleBitmapBilinear.h"

#include <cstdint>
#include <vector>

#include "resource/images/CLQImageTemporary.h"

#include <gtest/gtest.h>

namespace {

uint32_t Red(uint32_t red)
{
    // Red(100) is 0xFF640000; values must stay below 256.
    return 0xFF000000u | red << 16;
}

struct Case
{
    const char* name;
    float row;
    float column;
    uint32_t expected;
};

// A 2 x 2 picture of reds 0, 100 / 100, 200 (opaque).
TEST(SampleBitmapBilinearTest, MixesTheFourNeighbours)
{
    std::vector<uint32_t> pixels = {Red(0), Red(100), Red(100), Red(200)};
    CLQImageTemporary view(pixels.data(), 2, 2, CGPRect(0, 0, 2, 2));
    // A quarter across gives 0 * 0.75 + 100 * 0.25 = 25, and the centre (0 + 100 + 100 + 200) / 4
    // = 100. In the last row only 100 and 200 are left, giving 150.
    const Case cases[] = {
        {"centre", 0.5f, 0.5f, Red(100)},
        {"on the base pixel", 0.0f, 0.0f, Red(0)},
        {"quarter across", 0.0f, 0.25f, Red(25)},
        {"last row mixes two", 1.0f, 0.5f, Red(150)},
        {"last column mixes two", 0.5f, 1.0f, Red(150)},
        {"bottom-right corner alone", 1.0f, 1.0f, Red(200)},
        {"a negative position uses its magnitude", -0.5f, -0.5f, Red(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            SampleBitmapBilinear(view, c.row, c.column, static_cast<int>(c.column), static_cast<int>(c.row)),
            c.expected);
    }
}

TEST(SampleBitmapBilinearTest, NoPixelNeighboursTakeTheBasePixel)
{
    // Mixing NoPixel in as a colour would shift the result away from 200.
    std::vector<uint32_t> pixels = {Red(200), NoPixel, NoPixel, NoPixel};
    CLQImageTemporary view(pixels.data(), 2, 2, CGPRect(0, 0, 2, 2));
    EXPECT_EQ(SampleBitmapBilinear(view, 0.5f, 0.5f, 0, 0), Red(200));
    EXPECT_EQ(SampleBitmapBilinear(view, 0.0f, 0.7f, 0, 0), Red(200));
}

TEST(SampleBitmapBilinearTest, PositionsOutsideReadZero)
{
    std::vector<uint32_t> pixels = {Red(200), Red(200), Red(200), Red(200)};
    CLQImageTemporary view(pixels.data(), 2, 2, CGPRect(0, 0, 2, 2));
    // Here the base pixel itself is outside, so there is nothing to fall back on and the result is
    // 0.
    EXPECT_EQ(SampleBitmapBilinear(view, 5.5f, 5.5f, 5, 5), 0u);
    // The neighbour of INT32_MAX does not fit an int, so this also covers the step to the next
    // column and row.
    EXPECT_EQ(SampleBitmapBilinear(view, 0.0f, 0.0f, INT32_MAX, INT32_MAX), 0u);
    // A whole part that does not match the position keeps the weights within 0..1.
    EXPECT_EQ(SampleBitmapBilinear(view, 1e30f, -1e30f, 0, 0), Red(200));
}

} // namespace
