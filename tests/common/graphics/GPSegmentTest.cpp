/*
 * Runs two integer geometry helpers over tables of cases: GetLineBandCorners, which turns a
 * segment and a width into four corners, and IsPointOnSegment, which tells whether a point lies on
 * a segment. Each table row runs under its own trace name, so a failure shows which row broke. The
 * corner tests cover ordinary bands, input that is refused, and coordinates at the limits of int.
 */
#include "common/graphics/GPSegment.h"
#include "common/graphics/CGPPoint.h"

#include <climits>

#include <gtest/gtest.h>

#include "common/support/GPTestPrint.h"

namespace {

// Corners c1 and c3 belong to p1, c2 and c4 to p2. Swapping the ends also swaps the sides: the
// horizontal band has c1 at (0, 2), the reversed one at (10, -2).
struct BandCase
{
    const char* name;
    CGPPoint p1, p2;
    int width;
    CGPPoint c1, c2, c3, c4;
};

TEST(GPSegmentTest, LineBandCorners)
{
    const BandCase cases[] = {
        {"horizontal", {0, 0}, {10, 0}, 4, {0, 2}, {10, 2}, {0, -2}, {10, -2}},
        {"horizontal reversed", {10, 0}, {0, 0}, 4, {10, -2}, {0, -2}, {10, 2}, {0, 2}},
        {"width 1 gives half 1", {0, 0}, {10, 0}, 1, {0, 1}, {10, 1}, {0, -1}, {10, -1}},
        {"vertical", {0, 0}, {0, 10}, 4, {-2, 0}, {-2, 10}, {2, 0}, {2, 10}},
        // ox = 3 * 4 / 5 = 2.4 and oy = 3 * 3 / 5 = 1.8: both round to 2 in either direction.
        {"diagonal", {0, 0}, {3, 4}, 5, {-2, 2}, {1, 6}, {2, -2}, {5, 2}},
        {"diagonal reversed", {3, 4}, {0, 0}, 5, {5, 2}, {2, -2}, {1, 6}, {-2, 2}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGPPoint c1, c2, c3, c4;
        ASSERT_TRUE(GetLineBandCorners(c.p1, c.p2, c.width, c1, c2, c3, c4));
        EXPECT_EQ(c1, c.c1);
        EXPECT_EQ(c2, c.c2);
        EXPECT_EQ(c3, c.c3);
        EXPECT_EQ(c4, c.c4);
    }
}

TEST(GPSegmentTest, LineBandCornersRefusals)
{
    struct Case
    {
        const char* name;
        CGPPoint p1, p2;
        int width;
    };
    const Case cases[] = {
        {"width 0", {0, 0}, {10, 0}, 0},
        {"negative width", {0, 0}, {10, 0}, -3},
        {"smallest width", {0, 0}, {10, 0}, INT_MIN},
        {"one point", {4, 4}, {4, 4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd start value shows whether a refused call wrote to c1.
        CGPPoint c1(-7, -7), c2, c3, c4;
        EXPECT_FALSE(GetLineBandCorners(c.p1, c.p2, c.width, c1, c2, c3, c4));
        EXPECT_EQ(c1, CGPPoint(-7, -7));
    }
}

TEST(GPSegmentTest, LineBandCornersAtTheEdgesOfTheRange)
{
    CGPPoint c1, c2, c3, c4;
    ASSERT_TRUE(GetLineBandCorners({INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, INT_MAX, c1, c2, c3, c4));
    // Half of INT_MAX, rounded up, is 1073741824. On the other side INT_MIN minus that does not
    // fit in an int, so c4 is expected to stop at INT_MIN.
    EXPECT_EQ(c1, CGPPoint(INT_MIN, INT_MIN + 1073741824));
    EXPECT_EQ(c4, CGPPoint(INT_MAX, INT_MIN));
}

TEST(GPSegmentTest, PointOnSegment)
{
    struct Case
    {
        const char* name;
        CGPPoint p1, p2, q;
        bool expected;
    };
    // Vertical and horizontal segments are bounded by their ends, end points included; for
    // diagonals one unit of distance from the line still passes.
    const Case cases[] = {
        {"vertical beyond the end", {0, 0}, {0, 10}, {0, 11}, false},
        {"vertical inside", {0, 0}, {0, 10}, {0, 10}, true},
        {"vertical reversed", {0, 10}, {0, 0}, {0, 3}, true},
        {"vertical beside", {0, 0}, {0, 10}, {1, 5}, false},
        {"horizontal inside", {10, 3}, {0, 3}, {4, 3}, true},
        {"horizontal beyond", {0, 3}, {10, 3}, {-1, 3}, false},
        {"diagonal middle", {0, 0}, {10, 10}, {5, 5}, true},
        {"diagonal beyond the end: only the line is tested", {0, 0}, {10, 10}, {20, 20}, true},
        {"within one unit", {0, 0}, {10, 10}, {5, 6}, true},
        {"two units off", {0, 0}, {10, 10}, {5, 7}, false},
        {"extremes", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPointOnSegment(c.p1, c.p2, c.q), c.expected);
    }
}

} // namespace
