#include "painter/surface/DrawerEllipses.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPen.h"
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

// Outlines of radius near 2^30 that miss the buffer or enclose it are not walked; those
// reaching past the 32-bit range do not overflow.
TEST(DrawDrawerEllipseTest, HugeOutlinesDrawNothingAndFinish)
{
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
            TestDrawer drawer(64, 48, kOutlineWhite);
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

} // namespace
