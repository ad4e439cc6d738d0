#include "painter/surface/DrawerEllipses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPen.h"
#include "painter/surface/CGPDrawerCanvas.h"
#include "painter/surface/support/DrawerKit.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kOutlineWhite = 0xFFFFFFFF;
constexpr uint32_t kOutlineBlack = 0xFF000000;

const uint8_t kOutlineModes[] = {IGPDrawer::kLinePlain, IGPDrawer::kLineCoverage, IGPDrawer::kLineDistance};

// Symmetric about the vertical and horizontal axes through (c, c), and about the diagonals
// too when asked; answers how many pixels changed.
int ExpectSymmetric(const TestDrawer& drawer, int c, bool diagonals)
{
    int changed = 0;
    const int size = drawer.Width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t color = drawer.Color(x, y);
            changed += color != kOutlineWhite;
            EXPECT_EQ(color, drawer.Color(2 * c - x, y)) << x << "," << y;
            EXPECT_EQ(color, drawer.Color(x, 2 * c - y)) << x << "," << y;
            if (diagonals) {
                EXPECT_EQ(color, drawer.Color(y, x)) << x << "," << y;
            }
            if (::testing::Test::HasFailure())
                return changed;
        }
    }
    return changed;
}

TEST(DrawDrawerEllipseTest, CirclesAreSymmetricAboutAxesAndDiagonalsInEveryMode)
{
    for (uint8_t mode : kOutlineModes) {
        for (int r = 1; r <= 40; ++r) {
            SCOPED_TRACE("radius " + std::to_string(r) + " mode " + std::to_string(mode));
            TestDrawer drawer(101, 101, kOutlineWhite);
            drawer->SetLineMode(mode);
            const CGPPen pen = PenOf(kOutlineBlack);
            drawer.Surface().DrawEllipse(50 - r, 50 - r, 50 + r, 50 + r, &pen);
            EXPECT_GE(ExpectSymmetric(drawer, 50, true), 4);
            ASSERT_FALSE(HasFailure());
        }
    }
}

TEST(DrawDrawerEllipseTest, EllipsesAreSymmetricAboutBothAxesInEveryMode)
{
    const struct
    {
        int rx;
        int ry;
    } kRadii[] = {{30, 12}, {7, 40}, {40, 1}, {1, 25}, {17, 16}, {2, 38}};
    for (uint8_t mode : kOutlineModes) {
        for (const auto& radii : kRadii) {
            SCOPED_TRACE(std::to_string(radii.rx) + " x " + std::to_string(radii.ry) + " mode " +
                         std::to_string(mode));
            TestDrawer drawer(101, 101, kOutlineWhite);
            drawer->SetLineMode(mode);
            const CGPPen pen = PenOf(kOutlineBlack);
            drawer.Surface().DrawEllipse(50 - radii.rx, 50 - radii.ry, 50 + radii.rx, 50 + radii.ry, &pen);
            EXPECT_GE(ExpectSymmetric(drawer, 50, false), 2);
            ASSERT_FALSE(HasFailure());
        }
    }
}

// Every pixel of a plain outline lies within a pixel of the exact curve, and the outline
// reaches the four ends of the axes.
TEST(DrawDrawerEllipseTest, PlainOutlinesFollowTheExactCurve)
{
    const struct
    {
        int rx;
        int ry;
    } kRadii[] = {{20, 20}, {35, 10}, {12, 33}, {3, 3}, {45, 44}};
    for (const auto& radii : kRadii) {
        SCOPED_TRACE(std::to_string(radii.rx) + " x " + std::to_string(radii.ry));
        TestDrawer drawer(101, 101, kOutlineWhite);
        drawer->SetLineMode(IGPDrawer::kLinePlain);
        const CGPPen pen = PenOf(kOutlineBlack);
        drawer.Surface().DrawEllipse(50 - radii.rx, 50 - radii.ry, 50 + radii.rx, 50 + radii.ry, &pen);
        for (int y = 0; y < 101; ++y) {
            for (int x = 0; x < 101; ++x) {
                if (drawer.Color(x, y) == kOutlineWhite)
                    continue;
                // The distance along the normal, approximated by the implicit function's
                // value over its gradient.
                const double u = (x - 50.0) / radii.rx;
                const double v = (y - 50.0) / radii.ry;
                const double f = u * u + v * v - 1.0;
                const double gx = 2.0 * u / radii.rx;
                const double gy = 2.0 * v / radii.ry;
                EXPECT_LE(std::fabs(f) / std::hypot(gx, gy), 1.0) << x << "," << y;
            }
        }
        EXPECT_EQ(drawer.Color(50 + radii.rx, 50), kOutlineBlack);
        EXPECT_EQ(drawer.Color(50 - radii.rx, 50), kOutlineBlack);
        EXPECT_EQ(drawer.Color(50, 50 + radii.ry), kOutlineBlack);
        EXPECT_EQ(drawer.Color(50, 50 - radii.ry), kOutlineBlack);
    }
}

// Between the top of a plain circle and its diagonals the outline is one pixel per column:
// a step walked past the diagonal comes back, mirrored, as a second pixel in a column
// already drawn (radii 4 and 11 among these).
TEST(DrawDrawerEllipseTest, PlainCirclesHoldOnePixelPerColumnAboveTheDiagonals)
{
    for (int r = 1; r <= 40; ++r) {
        SCOPED_TRACE("radius " + std::to_string(r));
        TestDrawer drawer(101, 101, kOutlineWhite);
        drawer->SetLineMode(IGPDrawer::kLinePlain);
        const CGPPen pen = PenOf(kOutlineBlack);
        drawer.Surface().DrawEllipse(50 - r, 50 - r, 50 + r, 50 + r, &pen);
        for (int dx = -r; dx <= r; ++dx) {
            int above = 0;
            for (int dy = std::abs(dx) + 1; dy <= r + 1; ++dy)
                above += drawer.Color(50 + dx, 50 - dy) != kOutlineWhite;
            EXPECT_LE(above, 1) << "column " << dx;
        }
        ASSERT_FALSE(HasFailure());
    }
}

// A plain ellipse of radii rx and ry centred in a drawer with one white pixel around it.
struct PlainEllipse
{
    int rx;
    int ry;
    TestDrawer drawer{2 * rx + 3, 2 * ry + 3, kOutlineWhite};

    PlainEllipse(int radiusX, int radiusY) : rx(radiusX), ry(radiusY)
    {
        drawer->SetLineMode(IGPDrawer::kLinePlain);
        const CGPPen pen = PenOf(kOutlineBlack);
        drawer.Surface().DrawEllipse(1, 1, 2 * rx + 2, 2 * ry + 2, &pen);
    }
    // Whether the offset (x, y) from the centre, y counted upwards, is drawn.
    bool Drawn(int x, int y) const { return drawer.Color(rx + 1 + x, ry + 1 - y) != kOutlineWhite; }
    // The quadrant right of and above the centre, top row first, one pixel beyond it too.
    std::string Quadrant() const
    {
        std::string text;
        for (int y = ry + 1; y >= 0; --y) {
            text += "\n";
            for (int x = 0; x <= rx + 1; ++x)
                text += Drawn(x, y) ? '#' : '.';
        }
        return text;
    }
};

std::string Picture(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows)
        text += std::string("\n") + row;
    return text;
}

// Each column and each row holds the pixel nearest where the curve crosses it; at the turn
// between the flat and the steep part a corner pixel stays only when its own row or column
// needs it. These are GDI's pixels for the same rectangles.
TEST(DrawDrawerEllipseTest, PlainEllipsesHoldThePixelNearestTheCurveInEachRowAndColumn)
{
    const struct
    {
        int rx;
        int ry;
        std::string quadrant;
    } kCases[] = {
        {10, 1, Picture({"............", "########....", "........###."})},
        {3, 2, Picture({".....", "##...", "..##.", "...#."})},
        {2, 3, Picture({"....", "#...", ".#..", "..#.", "..#."})},
        {7, 3, Picture({".........", "####.....", "....##...", "......##.", ".......#."})},
        {6, 11,
         Picture({"........", "##......", "..#.....", "...#....", "....#...", ".....#..", ".....#..",
                  ".....#..", "......#.", "......#.", "......#.", "......#.", "......#."})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rx) + " x " + std::to_string(c.ry));
        EXPECT_EQ(PlainEllipse(c.rx, c.ry).Quadrant(), c.quadrant);
    }
}

// Whole outlines whose pixel counts GDI gives too: at 24 x 41 the curve passes within a
// hundredth of a pixel of the midpoints both across and down where the walk turns, and at
// 56 x 17 the same tie falls the other way.
TEST(DrawDrawerEllipseTest, PlainEllipsesCountTheirPixelsAtCloseTurns)
{
    const struct
    {
        int rx;
        int ry;
        int pixels;
    } kCases[] = {{24, 41, 188}, {56, 17, 236}, {40, 1, 138}, {59, 2, 230}, {30, 12, 128}, {7, 40, 160}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rx) + " x " + std::to_string(c.ry));
        const PlainEllipse ellipse(c.rx, c.ry);
        int pixels = 0;
        for (int y = -c.ry - 1; y <= c.ry + 1; ++y)
            for (int x = -c.rx - 1; x <= c.rx + 1; ++x)
                pixels += ellipse.Drawn(x, y);
        EXPECT_EQ(pixels, c.pixels);
    }
}

// However thin, a plain ellipse reaches the ends of both axes, and its quadrant has a pixel
// in every row and column it spans: the outline has no gap.
TEST(DrawDrawerEllipseTest, ThinPlainEllipsesReachTheirEndsWithoutGaps)
{
    for (int rx = 1; rx <= 40; ++rx) {
        for (int ry = 1; ry <= 40; ++ry) {
            if (ry > 3 && rx > 3)
                continue;
            SCOPED_TRACE(std::to_string(rx) + " x " + std::to_string(ry));
            const PlainEllipse ellipse(rx, ry);
            EXPECT_TRUE(ellipse.Drawn(rx, 0) && ellipse.Drawn(-rx, 0));
            EXPECT_TRUE(ellipse.Drawn(0, ry) && ellipse.Drawn(0, -ry));
            for (int x = 0; x <= rx; ++x) {
                bool column = false;
                for (int y = 0; y <= ry; ++y)
                    column = column || ellipse.Drawn(x, y);
                EXPECT_TRUE(column) << "column " << x;
            }
            for (int y = 0; y <= ry; ++y) {
                bool row = false;
                for (int x = 0; x <= rx; ++x)
                    row = row || ellipse.Drawn(x, y);
                EXPECT_TRUE(row) << "row " << y;
            }
            ASSERT_FALSE(HasFailure()) << ellipse.Quadrant();
        }
    }
}

TEST(DrawDrawerEllipseTest, RectanglesInAnyOrderAndDegenerateOnes)
{
    TestDrawer ordered(40, 40, kOutlineWhite);
    TestDrawer inverted(40, 40, kOutlineWhite);
    const CGPPen pen = PenOf(kOutlineBlack);
    ordered.Surface().DrawEllipse(4, 6, 34, 26, &pen);
    inverted.Surface().DrawEllipse(34, 26, 4, 6, &pen);
    EXPECT_EQ(ordered.Pixels(), inverted.Pixels());

    for (uint8_t mode : kOutlineModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        TestDrawer drawer(40, 40, kOutlineWhite);
        drawer->SetLineMode(mode);
        drawer.Surface().DrawEllipse(10, 10, 10, 30, &pen);
        drawer.Surface().DrawEllipse(10, 10, 30, 10, &pen);
        EXPECT_EQ(drawer.Changed(kOutlineWhite), "");
        // Radius 0: the centre pixel.
        drawer.Surface().DrawEllipse(20, 20, 21, 21, &pen);
        EXPECT_NE(drawer.Color(20, 20), kOutlineWhite);
    }
}

// Outlines that miss the buffer or enclose it are not walked: the steps taken stay near
// the buffer's size whether the radius is 1000, 4000 or near 2^30, and nothing is drawn.
// Outlines reaching past the 32-bit range do not overflow.
TEST(DrawDrawerEllipseTest, HugeOutlinesDrawNothingAndFinish)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    // A walk that stays near the buffer visits a few points per column and row of it.
    constexpr int64_t kNearBuffer = 4 * (kWidth + kHeight);
    const auto expectNothingDrawn = [kNearBuffer](int left, int top, int right, int bottom, uint8_t mode) {
        std::vector<uint32_t> pixels(kWidth * kHeight, kOutlineWhite);
        CGPDrawerCanvas canvas(pixels.data(), kWidth, kHeight, nullptr);
        const int64_t steps = DrawDrawerEllipse(canvas, left, top, right, bottom, kOutlineBlack, mode);
        EXPECT_LE(steps, kNearBuffer);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kOutlineWhite), kWidth * kHeight);
    };
    // The rectangle is (left, top, right, bottom) times the radius.
    const struct
    {
        const char* name;
        int left, top, right, bottom;
    } kScaled[] = {{"enclosing the buffer", -1, -1, 1, 1},
                   {"enclosing, flat", -2, -1, 2, 1},
                   {"far away", 1, 1, 2, 2},
                   {"above", -1, -3, 1, -1}};
    for (uint8_t mode : kOutlineModes) {
        for (const auto& c : kScaled) {
            for (const int radius : {1000, 4000}) {
                SCOPED_TRACE(std::string(c.name) + " radius " + std::to_string(radius) + " mode " +
                             std::to_string(mode));
                expectNothingDrawn(c.left * radius, c.top * radius, c.right * radius, c.bottom * radius,
                                   mode);
            }
        }
    }
    ASSERT_FALSE(HasFailure()) << "a walk of the whole outline would not finish near 2^30";

    const int kHalf = 1 << 30;
    const struct
    {
        const char* name;
        int left, top, right, bottom;
    } kCases[] = {{"enclosing the buffer", -kHalf, -kHalf, kHalf, kHalf},
                  {"enclosing, flat", -kHalf, -kHalf / 2, kHalf, kHalf / 2},
                  {"the whole range", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                  {"far away", kHalf, kHalf, INT32_MAX, INT32_MAX},
                  {"above", -kHalf, INT32_MIN, kHalf, -kHalf}};
    for (uint8_t mode : kOutlineModes) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
            expectNothingDrawn(c.left, c.top, c.right, c.bottom, mode);
            TestDrawer drawer(kWidth, kHeight, kOutlineWhite);
            drawer->SetLineMode(mode);
            const CGPPen pen = PenOf(kOutlineBlack);
            drawer.Surface().DrawEllipse(c.left, c.top, c.right, c.bottom, &pen);
            EXPECT_EQ(drawer.Changed(kOutlineWhite), "");
        }
    }
}

// A radius past the exact 64-bit range of the walk's terms still draws its visible part.
TEST(DrawDrawerEllipseTest, LargeOutlinesCrossingTheBufferDrawTheirArc)
{
    for (uint8_t mode : kOutlineModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        TestDrawer drawer(64, 64, kOutlineWhite);
        drawer->SetLineMode(mode);
        const CGPPen pen = PenOf(kOutlineBlack);
        // Centre (32, 40032), radii 40000 and 40001: the top of the outline crosses row 32.
        drawer.Surface().DrawEllipse(32 - 40000, 32, 32 + 40000, 32 + 80002, &pen);
        EXPECT_NE(drawer.Color(32, 32), kOutlineWhite);
        EXPECT_EQ(drawer.Color(32, 40), kOutlineWhite);
    }
}

// An outline that crosses the buffer walks only the part of its arc near the buffer: radii
// near 2^30 cost what the buffer's edge costs, however far the rest of the outline runs,
// and draw the arc where it crosses.
TEST(DrawDrawerEllipseTest, HugeOutlinesCrossingTheBufferWalkOnlyNearIt)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    // A walk that stays near the buffer visits a few points per column and row of it.
    constexpr int64_t kNearBuffer = 4 * (kWidth + kHeight);
    const int64_t big = (int64_t{1} << 30) - 16;
    const int64_t diagonal = static_cast<int64_t>(static_cast<double>(big) / std::sqrt(2.0));
    // The ellipse's point where its slope is -1, for radii big and big / 2.
    const double norm = std::sqrt(static_cast<double>(big) * big + static_cast<double>(big / 2) * (big / 2));
    const auto turnX = static_cast<int64_t>(static_cast<double>(big) * big / norm);
    const auto turnY = static_cast<int64_t>(static_cast<double>(big / 2) * (big / 2) / norm);
    const struct
    {
        const char* name;
        int64_t cx, cy, rx, ry;
        int64_t most;       // steps at most
        int drawnX, drawnY; // a pixel of the arc, within one pixel
    } kCases[] = {
        {"circle, bottom through row 24", 32, 24 - big, big, big, kNearBuffer, 5, 24},
        {"circle, right side through column 32", 32 - big, 24, big, big, kNearBuffer, 32, 40},
        {"circle, diagonal through the middle", 32 - diagonal, 24 - diagonal, big, big, kNearBuffer, 32, 24},
        {"ellipse, bottom through row 24", 32, 24 - big / 2, big, big / 2, kNearBuffer, 60, 24},
        {"ellipse, right side through column 32", 32 - big, 24, big, big / 2, kNearBuffer, 32, 3},
        // Where the walk turns from columns to rows it first finds the turn: about the square
        // root of the radius in steps.
        {"ellipse, turn through the middle", 32 - turnX, 24 - turnY, big, big / 2, int64_t{1} << 17, 32, 24},
    };
    for (uint8_t mode : kOutlineModes) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
            std::vector<uint32_t> pixels(kWidth * kHeight, kOutlineWhite);
            CGPDrawerCanvas canvas(pixels.data(), kWidth, kHeight, nullptr);
            const int64_t steps = DrawDrawerEllipse(
                canvas, static_cast<int>(c.cx - c.rx), static_cast<int>(c.cy - c.ry),
                static_cast<int>(c.cx + c.rx), static_cast<int>(c.cy + c.ry), kOutlineBlack, mode);
            EXPECT_GT(steps, 0);
            EXPECT_LE(steps, c.most);
            bool drawn = false;
            for (int y = c.drawnY - 1; y <= c.drawnY + 1; ++y)
                for (int x = c.drawnX - 1; x <= c.drawnX + 1; ++x)
                    drawn = drawn || pixels[static_cast<size_t>(y * kWidth + x)] != kOutlineWhite;
            EXPECT_TRUE(drawn);
        }
    }
}

// A walk cut to a small buffer stores what the whole walk stores in the same pixels: drawn
// into a 40 x 30 window of a buffer that holds the whole outline and into a 40 x 30 buffer
// alone, the pixels agree, while the small buffer's walk stays near it.
TEST(DrawDrawerEllipseTest, OutlinesCutToTheBufferStoreWhatTheWholeOutlineStores)
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    std::mt19937 random(150);
    for (int round = 0; round < 120; ++round) {
        const int rx = 150 + static_cast<int>(random() % 250);
        const int ry = round % 4 == 0 ? rx : 1 + static_cast<int>(random() % 400);
        const int size = 2 * std::max(rx, ry) + 8;
        const int c = size / 2;
        const double angle = static_cast<double>(random() % 6284) / 1000.0;
        const int originX =
            c + static_cast<int>(rx * std::cos(angle)) - kWidth / 2 + static_cast<int>(random() % 9) - 4;
        const int originY =
            c + static_cast<int>(ry * std::sin(angle)) - kHeight / 2 + static_cast<int>(random() % 9) - 4;
        for (uint8_t mode : kOutlineModes) {
            SCOPED_TRACE(std::to_string(rx) + " x " + std::to_string(ry) + " window at " +
                         std::to_string(originX) + "," + std::to_string(originY) + " mode " +
                         std::to_string(mode));
            std::vector<uint32_t> whole(static_cast<size_t>(size) * size, kOutlineWhite);
            CGPDrawerCanvas wholeCanvas(whole.data(), size, size, nullptr);
            (void)DrawDrawerEllipse(wholeCanvas, c - rx, c - ry, c + rx, c + ry, kOutlineBlack, mode);
            std::vector<uint32_t> cut(kWidth * kHeight, kOutlineWhite);
            CGPDrawerCanvas cutCanvas(cut.data(), kWidth, kHeight, nullptr);
            const int64_t steps = DrawDrawerEllipse(cutCanvas, c - rx - originX, c - ry - originY,
                                                    c + rx - originX, c + ry - originY, kOutlineBlack, mode);
            EXPECT_LE(steps, 4 * (kWidth + kHeight) + 200);
            int differ = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const int wx = originX + x;
                    const int wy = originY + y;
                    const uint32_t expected = wx >= 0 && wy >= 0 && wx < size && wy < size
                                                  ? whole[static_cast<size_t>(wy) * size + wx]
                                                  : kOutlineWhite;
                    differ += cut[static_cast<size_t>(y) * kWidth + x] != expected;
                }
            }
            EXPECT_EQ(differ, 0);
            ASSERT_FALSE(HasFailure());
        }
    }
}

} // namespace
