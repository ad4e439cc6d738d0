/*
 * Checks how EqualizeHistogram counts pixels into bins, passes the strategy cumulative shares
 * through SetLevel and rewrites colours through Map. The images wrap vectors owned by each test,
 * so results are read straight from those vectors. With a null destination the source pixels
 * change in place; with a destination they stay as they were.
 */
#include "resource/images/transforms/CLQImageTransformer.h"

#include <cstdint>
#include <vector>

#include "resource/images/CLQHistogramStrategy.h"
#include "resource/images/CLQImageTemporary.h"

#include <gtest/gtest.h>

namespace {

// Puts alpha in the top byte and repeats the level below it, so Grey(10, 0x80) is 0x800A0A0A.
uint32_t Grey(uint8_t level, uint8_t alpha = 0xFF)
{
    return static_cast<uint32_t>(alpha) << 24 | level << 16 | level << 8 | level;
}

// Keeps the shares it is given and inverts every colour it maps.
class InvertingStrategy : public CLQHistogramStrategy
{
public:
    using CLQHistogramStrategy::CLQHistogramStrategy;
    void SetLevel(int bin, float fraction) override { shares[bin] = fraction; }
    void Map(uint8_t* red, uint8_t* green, uint8_t* blue) override
    {
        *red = static_cast<uint8_t>(255 - *red);
        *green = static_cast<uint8_t>(255 - *green);
        *blue = static_cast<uint8_t>(255 - *blue);
    }
    // Starts at zero, so a bin that never receives a share reads as 0.
    float shares[256] = {};
};

TEST(EqualizeHistogramTest, SharesAreCumulativeOverAcceptedPixels)
{
    // Skipping NoPixel leaves three pixels, two of them at 10, hence 2/3 from level 10 and 1 from
    // level 200. Counting it makes four, with three at or below level 10, hence 3/4.
    std::vector<uint32_t> pixels = {Grey(10), Grey(10), Grey(200), NoPixel};
    CLQImageTemporary image(pixels.data(), 4, 1, CGPRect(0, 0, 4, 1));
    struct Case
    {
        const char* name;
        bool skip;
        // Level 199 sits just below the step at 200, so it must still hold the share of level 10.
        float at0, at10, at199, at200, at255;
    };
    // NoPixel is 0x01010001: its largest channel is 1.
    const Case cases[] = {
        {"skipping NoPixel", true, 0, 2 / 3.0f, 2 / 3.0f, 1, 1},
        {"counting NoPixel at level 1", false, 0, 3 / 4.0f, 3 / 4.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvertingStrategy strategy(c.skip);
        // Mapping happens in place, so each case needs its own copy.
        std::vector<uint32_t> copy = pixels;
        CLQImageTemporary source(copy.data(), 4, 1, CGPRect(0, 0, 4, 1));
        CLQImageTransformer::EqualizeHistogram(source, strategy, nullptr);
        EXPECT_FLOAT_EQ(strategy.shares[0], c.at0);
        EXPECT_FLOAT_EQ(strategy.shares[10], c.at10);
        EXPECT_FLOAT_EQ(strategy.shares[199], c.at199);
        EXPECT_FLOAT_EQ(strategy.shares[200], c.at200);
        EXPECT_FLOAT_EQ(strategy.shares[255], c.at255);
        // A skipped pixel is not mapped either; a counted one has its colour inverted and so
        // differs from NoPixel.
        EXPECT_EQ(copy[3] == NoPixel, c.skip);
    }
}

TEST(EqualizeHistogramTest, WritesAtTheSameOffsetFromTheDestinationBoundsKeepingAlpha)
{
    std::vector<uint32_t> from = {Grey(10, 0x80), Grey(20, 0x40), Grey(30), Grey(40)};
    CLQImageTemporary source(from.data(), 2, 2, CGPRect(0, 0, 2, 2));
    std::vector<uint32_t> to(16, 0);
    // The rectangle holds left, top, right and bottom edges. Source pixel (0, 0) lands at column
    // 1, row 2, which is index 9; column 3 lies within the bounds but beyond the 2 by 2 source and
    // stays 0.
    CLQImageTemporary destination(to.data(), 4, 4, CGPRect(1, 2, 4, 4));
    InvertingStrategy strategy(false);
    CLQImageTransformer::EqualizeHistogram(source, strategy, &destination);
    std::vector<uint32_t> expected(16, 0);
    expected[2 * 4 + 1] = Grey(245, 0x80);
    expected[2 * 4 + 2] = Grey(235, 0x40);
    expected[3 * 4 + 1] = Grey(225);
    expected[3 * 4 + 2] = Grey(215);
    EXPECT_EQ(to, expected);
    EXPECT_EQ(from[0], Grey(10, 0x80));
}

TEST(EqualizeHistogramTest, NothingToCountChangesNothing)
{
    std::vector<uint32_t> pixels = {NoPixel, NoPixel};
    InvertingStrategy strategy(true);
    CLQImageTemporary all(pixels.data(), 2, 1, CGPRect(0, 0, 2, 1));
    CLQImageTransformer::EqualizeHistogram(all, strategy, nullptr);
    // Left equals right, so the bounds hold no pixels at all.
    CLQImageTemporary empty(pixels.data(), 2, 1, CGPRect(1, 0, 1, 1));
    CLQImageTransformer::EqualizeHistogram(empty, strategy, nullptr);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{NoPixel, NoPixel}));
    // With zero accepted pixels no share may come from dividing by the count; a NaN would fail
    // here.
    EXPECT_FLOAT_EQ(strategy.shares[255], 0.0f);
}

TEST(EqualizeHistogramTest, BaseStrategyCountsAtTheLargestChannelAndMapsNothing)
{
    CLQHistogramStrategy strategy(true);
    EXPECT_EQ(strategy.Bin(10, 200, 30), 200);
    EXPECT_FALSE(strategy.Accept(NoPixel));
    EXPECT_TRUE(CLQHistogramStrategy(false).Accept(NoPixel));
    std::vector<uint32_t> pixels = {Grey(10), 0xFF102030};
    CLQImageTemporary image(pixels.data(), 2, 1, CGPRect(0, 0, 2, 1));
    CLQImageTransformer::EqualizeHistogram(image, strategy, nullptr);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{Grey(10), 0xFF102030}));
}

} // namespace
