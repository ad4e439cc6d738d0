/*
 * Checks the point arrays prepared for GDI curves and polygons, and the offset that gives a line
 * its width. The array functions answer an owned buffer with its count, and invalid input gives a
 * null buffer. The offset function reports failure through its return value and leaves its outputs
 * alone.
 */
#include "platform_win32/win32/gdi/GdiPoints.h"

#include <vector>

#include "common/graphics/CGPPointArray.h"

#include <gtest/gtest.h>

namespace {

// Copies the buffer into a vector so that cases compare by value. A null buffer becomes an empty
// vector, so tests that care about null look at the pointer itself.
std::vector<CGPPoint> Points(const GdiPoints& out)
{
    return out.points != nullptr ? std::vector<CGPPoint>(out.points.get(), out.points.get() + out.count)
                                 : std::vector<CGPPoint>();
}

TEST(GdiPointsTest, PointsForBezierPadsWithTheLastPoint)
{
    const CGPPoint five[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    struct Case
    {
        const char* name;
        int count;
        int flag;
        int expected;
    };
    // The count is rounded up to a multiple of three, and flag 0 adds one more for the start
    // point. So 5 points become 6 or 7, and 4 points become 7, although 4 would already make one
    // full curve.
    const Case cases[] = {
        {"5 points, no end point", 5, 1, 6},
        {"5 points", 5, 0, 7},
        {"2 points, no end point", 2, 1, 3},
        {"2 points", 2, 0, 4},
        {"4 points", 4, 0, 7},
        {"1 point", 1, 0, 4},
        {"3 points, no end point", 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CGPPoint> out = Points(PointsForBezier(five, c.count, c.flag));
        ASSERT_EQ(static_cast<int>(out.size()), c.expected);
        // Every index past the input must repeat the last point: with 5 points padded to 7,
        // indexes 5 and 6 both equal (5, 5).
        for (int i = 0; i < c.expected; ++i)
            EXPECT_EQ(out[i], five[std::min(i, c.count - 1)]) << i;
    }
    EXPECT_EQ(PointsForBezier(nullptr, 3, 0).points, nullptr);
    EXPECT_EQ(PointsForBezier(five, 0, 0).points, nullptr);
}

TEST(GdiPointsTest, PointsCopyClosesWithTheFirstPointWhenTheLastDiffers)
{
    const CGPPoint open[] = {{0, 0}, {10, 0}, {10, 10}};
    const CGPPoint closed[] = {{0, 0}, {10, 0}, {0, 0}};
    EXPECT_EQ(Points(PointsCopy(open, 3, 1)), (std::vector<CGPPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    EXPECT_EQ(Points(PointsCopy(closed, 3, 1)), (std::vector<CGPPoint>{{0, 0}, {10, 0}, {0, 0}}));
    EXPECT_EQ(Points(PointsCopy(open, 3, 0)), (std::vector<CGPPoint>{{0, 0}, {10, 0}, {10, 10}}));
    // A single point is its own first and last, so closing adds nothing.
    EXPECT_EQ(Points(PointsCopy(open, 1, 1)), (std::vector<CGPPoint>{{0, 0}}));
    EXPECT_EQ(PointsCopy(nullptr, 3, 1).count, 0);
    EXPECT_EQ(PointsCopy(open, -1, 0).points, nullptr);
    EXPECT_EQ(Points(PointsCopy(CGPPointArray(open, 3), 1)).size(), 4u);
    EXPECT_EQ(PointsCopy(CGPPointArray(), 1).points, nullptr);
}

TEST(GdiPointsTest, NormalOffsetScalesTheChordsNormalToTheWidth)
{
    struct Case
    {
        const char* name;
        CGPPoint p, q;
        int width;
        bool ok;
        int ox, oy;
    };
    // The x offset comes from the chord's dy and the y offset from its dx, each times width over
    // length. For (3, 4) with width 5 the length is 5, giving 4 and 3.
    const Case cases[] = {
        {"down", {0, 0}, {0, 10}, 3, true, 3, 0},
        {"right", {0, 0}, {10, 0}, 3, true, 0, 3},
        {"up rounds as far as down", {0, 10}, {0, 0}, 3, true, -3, 0},
        {"diagonal", {0, 0}, {3, 4}, 5, true, 4, 3},
        {"equal points", {2, 2}, {2, 2}, 3, false, 0, 0},
        {"width 0", {0, 0}, {0, 10}, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker no case expects, to show that a failing call does not write its outputs.
        int ox = 0xDEAD;
        int oy = 0xDEAD;
        ASSERT_EQ(GetNormalOffset(c.p, c.q, c.width, &ox, &oy), c.ok);
        if (c.ok) {
            EXPECT_EQ(ox, c.ox);
            EXPECT_EQ(oy, c.oy);
        } else {
            EXPECT_EQ(ox, 0xDEAD);
        }
    }
}

} // namespace
