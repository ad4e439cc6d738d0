/*
 * Draws lines into small software buffers and checks, for three line modes, which pixels change,
 * in what colour and after how many steps. A TestDrawer takes the mode through its arrow operator
 * and the line through Surface(), then gives the pixels back as positions, colours or raw values.
 * The last test also calls DrawDrawerLine directly for its step count, trying moderate distances
 * first so that a full walk fails there instead of running for billions of steps.
 */
#include "painter/surface/DrawerLines.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPen.h"
#include "painter/surface/CGPDrawerCanvas.h"
#include "painter/surface/support/DrawerKit.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the low byte, the order Color answers in, so kLineRed must be compared with Color
// and not with Stored.
constexpr uint32_t kLineWhite = 0xFFFFFFFF;
constexpr uint32_t kLineBlack = 0xFF000000;
constexpr uint32_t kLineRed = 0xFF0000FF;

const uint8_t kEveryMode[] = {IGPDrawer::kLinePlain, IGPDrawer::kLineCoverage, IGPDrawer::kLineDistance};

TEST(DrawDrawerLineTest, StraightLinesStopBeforeTheirEndInEveryMode)
{
    const struct
    {
        const char* name;
        int x1, y1, x2, y2;
        const char* changed;
    } kCases[] = {
        {"right", 0, 0, 5, 0, "(0,0)(1,0)(2,0)(3,0)(4,0)"},
        {"left", 5, 1, 0, 1, "(1,1)(2,1)(3,1)(4,1)(5,1)"},
        {"down", 2, 0, 2, 3, "(2,0)(2,1)(2,2)"},
        {"up", 3, 3, 3, 0, "(3,1)(3,2)(3,3)"},
        {"cut at the edge", 4, 2, 100, 2, "(4,2)(5,2)(6,2)(7,2)"},
        {"left past the edge", 2, 2, -100, 2, "(0,2)(1,2)(2,2)"},
        {"starting outside", -1, 2, 5, 2, ""},
        {"zero length", 1, 1, 1, 1, ""},
        {"across the 32-bit range", INT32_MIN, 0, INT32_MAX, 0, ""},
        {"from inside to the far end", 6, 3, INT32_MAX, 3, "(6,3)(7,3)"},
    };
    for (uint8_t mode : kEveryMode) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
            TestDrawer drawer(8, 4, 0);
            drawer->SetLineMode(mode);
            const CGPPen pen = PenOf(kLineRed);
            drawer.Surface().DrawLine(c.x1, c.y1, c.x2, c.y2, &pen);
            EXPECT_EQ(drawer.Changed(0), c.changed);
            // Brings the start into the 8 x 4 buffer, so INT32_MIN and -1 read column 0. The alpha
            // bits are forced on because the untouched background is 0: a case that draws nothing
            // compares as 0xFF000000.
            EXPECT_EQ(drawer.Color(std::max(c.x1, 0) & 7, std::max(c.y1, 0) & 3) | 0xFF000000,
                      c.changed[0] != 0 ? kLineRed : 0xFF000000u);
        }
    }
}

// A tie between two rows goes the way the line runs, so a line and its reverse differ. At x = 3
// the exact y is 1.5 both ways: from (0,0) to (4,2) the pixel is (3,2), and from (4,2) back it is
// (3,1).
TEST(DrawDrawerLineTest, PlainLinesFollowBresenhamWithoutTheEndPoint)
{
    const struct
    {
        const char* name;
        int x1, y1, x2, y2;
        const char* changed;
    } kCases[] = {
        {"shallow", 0, 0, 4, 2, "(0,0)(1,1)(2,1)(3,2)"},
        {"shallow backwards", 4, 2, 0, 0, "(4,2)(3,1)(2,1)(1,0)"},
        {"steep", 0, 0, 2, 4, "(0,0)(1,1)(1,2)(2,3)"},
        {"diagonal up", 0, 3, 3, 0, "(2,1)(1,2)(0,3)"},
        {"leaving the buffer", 3, 1, -3, 4, "(3,1)(2,2)(1,2)(0,3)"},
        {"starting outside", -1, 0, 3, 3, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDrawer drawer(6, 5, 0);
        drawer->SetLineMode(IGPDrawer::kLinePlain);
        drawer.Surface().SelectPen(nullptr);
        const CGPPen pen = PenOf(kLineRed);
        drawer.Surface().DrawLine(c.x1, c.y1, c.x2, c.y2, &pen);
        // Changed lists positions in row order; the expectation lists them along the line.
        std::string expected;
        // Turns "(4,2)(3,1)(2,1)(1,0)" into "(1,0)(2,1)(3,1)(4,2)". A listed position outside 6 x
        // 5 would be dropped, so the table must name only positions in the buffer.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const std::string point = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                if (std::string(c.changed).find(point) != std::string::npos)
                    expected += point;
            }
        EXPECT_EQ(drawer.Changed(0), expected);
    }
}

// LineTo leaves the current position where MoveTo put it, unlike GDI's LineTo. The second line
// thus runs down from (2,2); from (5,2) it would be a diagonal through (4,3) and (3,4).
TEST(DrawDrawerLineTest, LineToDrawsFromTheSameStartEveryTime)
{
    TestDrawer drawer(8, 8, 0);
    drawer->SetLineMode(IGPDrawer::kLinePlain);
    const CGPPen pen = PenOf(kLineRed);
    drawer.Surface().SelectPen(&pen);
    drawer.Surface().MoveTo(2, 2);
    drawer.Surface().LineTo(5, 2);
    drawer.Surface().LineTo(2, 5);
    EXPECT_EQ(drawer.Changed(0), "(2,2)(3,2)(4,2)(2,3)(2,4)");
}

TEST(DrawDrawerLineTest, AntiAliasedPixelsAreOpaqueWhateverThePensAlpha)
{
    for (uint8_t mode : {IGPDrawer::kLineCoverage, IGPDrawer::kLineDistance}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The background has alpha 0 and the pen 0x40, so a written pixel that kept either alpha
        // fails the check for 0xFF.
        TestDrawer drawer(60, 60, 0x00808080);
        drawer->SetLineMode(mode);
        const CGPPen pen = PenOf(0x40FF2010);
        drawer.Surface().DrawLine(3, 4, 50, 21, &pen);
        drawer.Surface().DrawLine(40, 2, 30, 55, &pen);
        drawer.Surface().DrawEllipse(5, 5, 55, 35, &pen);
        drawer.Surface().DrawEllipse(10, 10, 50, 50, &pen);
        int written = 0;
        for (uint32_t pixel : drawer.Pixels()) {
            if (pixel != 0x00808080) {
                ++written;
                ASSERT_EQ(pixel >> 24, 0xFFu);
            }
        }
        // Without this count a surface that drew nothing would pass, since the loop checks only
        // changed pixels.
        EXPECT_GT(written, 200);
    }
}

TEST(DrawDrawerLineTest, CoverageLineSharesEachColumnBetweenTwoPixels)
{
    TestDrawer drawer(120, 60, kLineWhite);
    drawer->SetLineMode(IGPDrawer::kLineCoverage);
    const CGPPen pen = PenOf(kLineBlack);
    drawer.Surface().DrawLine(5, 10, 105, 40, &pen);
    // The slope is 30 / 100, so at x = 6 the exact y is 10.3: about 0.7 of the black falls in row
    // 10 and 0.3 in row 11, together 255. The end columns 5 and 105 are left out.
    for (int x = 6; x < 105; ++x) {
        int darkness = 0;
        int pixels = 0;
        for (int y = 0; y < 60; ++y) {
            const uint32_t color = drawer.Color(x, y);
            // Red and blue being equal lets the low byte alone stand for the pixel's brightness.
            EXPECT_EQ(color & 0xFF, color >> 16 & 0xFF);
            darkness += 255 - static_cast<int>(color & 0xFF);
            pixels += color != kLineWhite;
        }
        EXPECT_NEAR(darkness, 255, 2) << "column " << x;
        EXPECT_LE(pixels, 2) << "column " << x;
    }
}

// A line and its mirror image get mirrored pixels, whichever way each runs.
TEST(DrawDrawerLineTest, DistanceLinesAreMirrorImagesOfTheirMirrors)
{
    const struct
    {
        const char* name;
        int x1, y1, x2, y2;
    } kCases[] = {{"shallow", 10, 10, 40, 21}, {"steep", 12, 5, 30, 44}, {"shallow rising", 8, 40, 45, 30}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // With 51 columns, x and 50 - x both stay inside the buffer and column 25 maps to itself.
        // The shallow line from x = 10 to 40 runs from 40 to 10 in the mirror.
        TestDrawer drawer(51, 50, kLineWhite);
        TestDrawer mirror(51, 50, kLineWhite);
        drawer->SetLineMode(IGPDrawer::kLineDistance);
        mirror->SetLineMode(IGPDrawer::kLineDistance);
        const CGPPen pen = PenOf(kLineBlack);
        drawer.Surface().DrawLine(c.x1, c.y1, c.x2, c.y2, &pen);
        mirror.Surface().DrawLine(50 - c.x1, c.y1, 50 - c.x2, c.y2, &pen);
        int darkened = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 51; ++x) {
                ASSERT_EQ(drawer.Color(x, y), mirror.Color(50 - x, y)) << x << "," << y;
                darkened += drawer.Color(x, y) != kLineWhite;
            }
        // The lines span 30, 39 and 37 pixels on their longer axis, so one pixel per step would
        // not be enough to pass.
        EXPECT_GT(darkened, 40);
    }
}

// Endpoints at the edges of the int range draw in every mode without overflowing, and a
// walk costs what the line's part in the buffer costs: the full walk of a mode-1 line
// between x = -2e9 and 2e9 would take four billion steps. Lines whose far ends lie 1000 and
// 4000 pixels away take no more steps than the buffer has columns and rows, and neither do
// lines reaching the ends of the range.
TEST(DrawDrawerLineTest, EndpointsAtTheEdgesOfTheRangeDraw)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 32;
    // Each column or row of the buffer stepped once, and the two ends.
    constexpr int64_t kNearBuffer = kWidth + kHeight + 2;
    const auto stepsOf = [](int x1, int y1, int x2, int y2, uint8_t mode) {
        std::vector<uint32_t> pixels(kWidth * kHeight, kLineWhite);
        CGPDrawerCanvas canvas(pixels.data(), kWidth, kHeight, nullptr);
        return DrawDrawerLine(canvas, x1, y1, x2, y2, kLineBlack, mode);
    };
    struct Line
    {
        int x1, y1, x2, y2;
    };
    // Each end is base + perPixel * the distance.
    const struct
    {
        const char* name;
        Line base;
        Line perPixel;
    } kAcross[] = {
        {"across, shallow", {0, 0, 0, 30}, {-1, 0, 1, 0}},
        {"across, steep", {0, 0, 30, 0}, {0, -1, 0, 1}},
        {"from far right into it", {0, 20, 5, 3}, {1, 0, 0, 0}},
        {"from inside to the left", {10, 6, 0, 5}, {0, 0, -1, 0}},
        {"from inside down", {20, 10, 21, 0}, {0, 0, 0, 1}},
        {"from inside down and right", {32, 16, 0, 0}, {0, 0, 1, 1}},
    };
    for (uint8_t mode : kEveryMode) {
        for (const auto& c : kAcross) {
            for (const int d : {1000, 4000}) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(d) + " mode " +
                             std::to_string(mode));
                // For "across, shallow" and d = 1000 this is the line from (-1000,0) to (1000,30).
                // A full walk takes about 2000 steps, while the limit is 64 + 32 + 2 = 98.
                const int64_t steps =
                    stepsOf(c.base.x1 + c.perPixel.x1 * d, c.base.y1 + c.perPixel.y1 * d,
                            c.base.x2 + c.perPixel.x2 * d, c.base.y2 + c.perPixel.y2 * d, mode);
                EXPECT_GT(steps, 0);
                EXPECT_LE(steps, kNearBuffer);
            }
        }
    }
    // The EXPECT checks above let the loops finish and report each bad case; this stops the test
    // before the huge lines.
    ASSERT_FALSE(HasFailure()) << "a walk of the whole line would not finish at the ends of the range";

    // The first two differ by 2^32 - 1 on both axes, more than an int can hold. The last stays in
    // the far corner and misses the buffer, so this table is held only to the upper limit.
    const Line kLines[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                           {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
                           {-2000000000, 0, 2000000000, 30},
                           {0, -2000000000, 30, 2000000000},
                           {INT32_MIN, 5, 10, 6},
                           {10, 6, INT32_MIN, 5},
                           {INT32_MIN, INT32_MIN, INT32_MIN + 7, INT32_MIN + 3}};
    for (uint8_t mode : kEveryMode) {
        for (const auto& line : kLines) {
            SCOPED_TRACE(std::to_string(line.x1) + "," + std::to_string(line.y1) + " mode " +
                         std::to_string(mode));
            EXPECT_LE(stepsOf(line.x1, line.y1, line.x2, line.y2, mode), kNearBuffer);
        }
    }
    // The mode-1 line across the range still shows where it crosses the buffer.
    TestDrawer drawer(64, 32, kLineWhite);
    const CGPPen pen = PenOf(kLineBlack);
    // At x = 32 the exact y is 15 + 32 * 30 / 4e9, or 15.00000024, so practically all the darkness
    // of that column belongs in row 15.
    drawer.Surface().DrawLine(-2000000000, 0, 2000000000, 30, &pen);
    int darkness = 0;
    for (int y = 0; y < 32; ++y)
        darkness += 255 - static_cast<int>(drawer.Color(32, y) & 0xFF);
    EXPECT_NEAR(darkness, 255, 2);
    EXPECT_NE(drawer.Color(32, 15), kLineWhite);
}

} // namespace
