/*
 * Pins down the integer arithmetic of CGPRect: joining and intersecting, hit tests, centres,
 * scaling, ellipse geometry and text parsing. Many tests walk a table of named cases: the start
 * value is copied, one operation runs on the copy, and the whole rectangle is compared.
 * Coordinates are listed as left, top, right, bottom. Four zeros make a null rectangle, which some
 * operations treat as no rectangle at all. Results beyond the int range are expected to stop at
 * INT_MIN or INT_MAX. SCOPED_TRACE adds the case name to a failure, as the loop reports the same
 * line for all rows.
 */
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPEdge.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "common/support/GPTestPrint.h"

namespace {

// One row for an operation that folds a second rectangle into the first; expected is the target
// afterwards.
struct BinaryCase
{
    const char* name;
    CGPRect target;
    CGPRect other;
    CGPRect expected;
};

// Null counts as nothing only on the target's side. A null target takes over the other rectangle,
// while a null other is an ordinary point at the origin: {5,5,10,10} joined with {} takes the
// minimum 0 for left and top and becomes {0,0,10,10}.
TEST(CGPRectTest, UnionTreatsNullAsNoRectangle)
{
    const BinaryCase cases[] = {
        {"null with rect", {}, {5, 5, 10, 10}, {5, 5, 10, 10}},
        {"grows", {0, 0, 10, 10}, {5, 5, 20, 20}, {0, 0, 20, 20}},
        {"inside keeps", {0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {"null other still counts", {5, 5, 10, 10}, {}, {0, 0, 10, 10}},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRect r = c.target;
        r.Union(c.other);
        EXPECT_EQ(r, c.expected);
    }
    // UnionNoCheck has no special case for a null target, so the origin is joined in: left and top
    // stay 0 where Union would give {5,5,10,10}.
    CGPRect noCheck;
    noCheck.UnionNoCheck({5, 5, 10, 10});
    EXPECT_EQ(noCheck, CGPRect(0, 0, 10, 10));
}

TEST(CGPRectTest, IntersectKeepsTouchingEdges)
{
    // The result takes the larger left and top and the smaller right and bottom: {0,0,10,10} with
    // {5,-5,20,7} gives {5,0,10,7}. In the apart row left 11 would exceed right 10, and the result
    // becomes null instead of inverted.
    const BinaryCase cases[] = {
        {"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}},
        {"apart", {0, 0, 10, 10}, {11, 0, 20, 10}, {0, 0, 0, 0}},
        {"overlap", {0, 0, 10, 10}, {5, -5, 20, 7}, {5, 0, 10, 7}},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"extremes", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-3, -4, 5, 6}, {-3, -4, 5, 6}},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRect r = c.target;
        r.Intersect(c.other);
        EXPECT_EQ(r, c.expected);
        // Overlaps has to agree with Intersect: a shared edge counts, so touching rectangles
        // overlap although their intersection has no width.
        EXPECT_EQ(c.target.Overlaps(c.other), !c.expected.IsNull());
    }
    // IsNull alone does not tell whether an area is left: {10,0,10,10} has zero width but is not
    // null.
    CGPRect touching(0, 0, 10, 10);
    touching.Intersect({10, 0, 20, 10});
    EXPECT_TRUE(touching.IsEmpty());
    EXPECT_FALSE(touching.IsNull());
}

TEST(CGPRectTest, PointTests)
{
    struct Case
    {
        const char* name;
        int x, y;
        bool exclusive, inclusive;
    };
    // Left and top belong to the rectangle in both modes, right and bottom only in the inclusive
    // one. So x = 10 differs between the modes and x = 0 does not.
    const Case cases[] = {
        {"inside", 5, 5, true, true},        {"right edge", 10, 5, false, true},
        {"bottom edge", 5, 10, false, true}, {"top-left corner", 0, 0, true, true},
        {"outside", 11, 5, false, false},    {"left of", -1, 5, false, false},
    };
    const CGPRect r(0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.PtInRect(c.x, c.y, CGPRect::Edges::Exclusive), c.exclusive);
        EXPECT_EQ(r.PtInRect(c.x, c.y, CGPRect::Edges::Inclusive), c.inclusive);
    }
}

TEST(CGPRectTest, CentresTruncateTowardZero)
{
    struct Case
    {
        const char* name;
        CGPRect r;
        int bias;
        int expected;
    };
    // The centre is (left + right + bias) / 2, cut toward zero: 5 / 2 gives 2, with bias 1 it is 6
    // / 2 = 3, and -5 / 2 gives -2. The sum may not fit an int: INT_MAX + INT_MAX + 1 must still
    // halve to INT_MAX.
    const Case cases[] = {
        {"bias 0", {0, 0, 5, 0}, 0, 2},
        {"bias 1", {0, 0, 5, 0}, 1, 3},
        {"negative", {-5, 0, 0, 0}, 0, -2},
        {"extremes do not overflow", {INT_MAX, 0, INT_MAX, 0}, 1, INT_MAX},
        {"full range", {INT_MIN, 0, INT_MAX, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.r.CenterX(c.bias), c.expected);
        // Swapping the axes moves the same numbers to top and bottom, so one table covers CenterY
        // too.
        CGPRect transposed = c.r;
        transposed.Transpose();
        EXPECT_EQ(transposed.CenterY(c.bias), c.expected);
    }
}

TEST(CGPRectTest, WidthAndHeightAreAbsoluteAndSaturate)
{
    EXPECT_EQ(CGPRect(10, 20, 4, 5).Width(), 6);
    EXPECT_EQ(CGPRect(10, 20, 4, 5).Height(), 15);
    // The true distance is 2^32 - 1, which does not fit an int, so the result stops at INT_MAX.
    EXPECT_EQ(CGPRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX).Width(), INT_MAX);
    EXPECT_EQ(CGPRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN).Height(), INT_MAX);
}

TEST(CGPRectTest, Shapes)
{
    struct Case
    {
        const char* name;
        CGPRect r;
        bool null, empty, inverted;
    };
    // Null needs all four coordinates to be zero, while one axis of zero length is enough for
    // empty. The inverted row has left 5 beyond right 0 and still does not count as empty.
    const Case cases[] = {
        {"null", {}, true, true, false},
        {"normal", {0, 0, 1, 1}, false, false, false},
        {"zero width", {3, 0, 3, 5}, false, true, false},
        {"inverted", {5, 0, 0, 5}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.r.IsNull(), c.null);
        EXPECT_EQ(IsRectNull(c.r), c.null);
        EXPECT_EQ(c.r.IsEmpty(), c.empty);
        EXPECT_EQ(c.r.IsInverted(), c.inverted);
    }
    EXPECT_TRUE(CGPRect(3, 0, 3, 5).IsEmptyAxis(CGPRect::Axis::Horizontal));
    EXPECT_FALSE(CGPRect(3, 0, 3, 5).IsEmptyAxis(CGPRect::Axis::Vertical));
}

using Change = void (*)(CGPRect&);
// A row for an operation that changes one rectangle in place. The lambdas in the tables capture
// nothing, which is what lets them convert to the plain function pointer Change.
struct ChangeCase
{
    const char* name;
    CGPRect start;
    Change change;
    CGPRect expected;
};

TEST(CGPRectTest, Arithmetic)
{
    // Edge amounts apply in the order left, top, right, bottom, and positive ones inflate outward:
    // {10,10,20,20} by 1,2,3,4 gives {9,8,23,24}. MoveTo keeps the signed size, so {4,8,1,2} keeps
    // -3 and -6 and stays inverted. Saturation works per coordinate: with INT_MIN as the y amount,
    // top becomes INT_MIN - INT_MIN = 0 and bottom INT_MAX + INT_MIN = -1. Abs turns INT_MIN into
    // INT_MAX, because its positive counterpart does not fit an int.
    const ChangeCase cases[] = {
        {"inflate by edge",
         {10, 10, 20, 20},
         [](CGPRect& r) { r.Inflate(CGPEdge(1, 2, 3, 4)); },
         {9, 8, 23, 24}},
        {"deflate by edge",
         {10, 10, 20, 20},
         [](CGPRect& r) { r.Deflate(CGPEdge(1, 2, 3, 4)); },
         {11, 12, 17, 16}},
        {"inflate xy", {10, 10, 20, 20}, [](CGPRect& r) { r.InflateXY(1, 2); }, {9, 8, 21, 22}},
        {"deflate xy", {10, 10, 20, 20}, [](CGPRect& r) { r.DeflateXY(1, 2); }, {11, 12, 19, 18}},
        {"inflate sides", {10, 10, 20, 20}, [](CGPRect& r) { r.InflateSides(1, 2, 3, 4); }, {9, 8, 23, 24}},
        {"deflate sides", {10, 10, 20, 20}, [](CGPRect& r) { r.DeflateSides(1, 2, 3, 4); }, {11, 12, 17, 16}},
        {"transpose", {1, 2, 3, 4}, [](CGPRect& r) { r.Transpose(); }, {2, 1, 4, 3}},
        {"offset", {1, 2, 3, 4}, [](CGPRect& r) { r.Offset(10, -10); }, {11, -8, 13, -6}},
        {"move to", {1, 2, 4, 8}, [](CGPRect& r) { r.MoveTo(-5, 5); }, {-5, 5, -2, 11}},
        {"move inverted", {4, 8, 1, 2}, [](CGPRect& r) { r.MoveTo(0, 0); }, {0, 0, -3, -6}},
        {"normalize", {5, 6, 1, 2}, [](CGPRect& r) { r.Normalize(); }, {1, 2, 5, 6}},
        {"set rect normalises",
         {},
         [](CGPRect& r) { r.SetRect(5, 6, 1, 2, CGPRect::Order::Normalize); },
         {1, 2, 5, 6}},
        {"set rect as given",
         {},
         [](CGPRect& r) { r.SetRect(5, 6, 1, 2, CGPRect::Order::AsGiven); },
         {5, 6, 1, 2}},
        {"abs", {-1, 2, -3, INT_MIN}, [](CGPRect& r) { r.Abs(); }, {1, 2, 3, INT_MAX}},
        {"offset saturates",
         {0, 0, INT_MAX - 1, 5},
         [](CGPRect& r) { r.Offset(10, 0); },
         {10, 0, INT_MAX, 5}},
        {"inflate saturates",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         [](CGPRect& r) { r.InflateXY(INT_MAX, INT_MIN); },
         {INT_MIN, 0, INT_MAX, -1}},
        {"move to far saturates",
         {INT_MIN, 0, INT_MAX, 1},
         [](CGPRect& r) { r.MoveTo(0, 0); },
         {0, 0, INT_MAX, 1}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRect r = c.start;
        c.change(r);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(CGPRectTest, ScaleTruncatesTowardZero)
{
    // A coordinate becomes centre + (coordinate - centre) * factor, cut toward zero. About 5 with
    // factor 2, 0 goes to 5 - 10 = -5 and 10 to 5 + 10 = 15; -11 * 0.5 = -5.5 becomes -5. C++
    // leaves the conversion of NaN or a too large float to int undefined, so those results are
    // pinned here.
    const ChangeCase cases[] = {
        {"third", {10, 20, 30, 40}, [](CGPRect& r) { r.Scale(1.0f / 3, 0.5f, 0, 0); }, {3, 10, 10, 20}},
        {"negative truncates up",
         {-10, -11, 10, 11},
         [](CGPRect& r) { r.Scale(0.55f, 0.5f, 0, 0); },
         {-5, -5, 5, 5}},
        {"about a centre", {0, 0, 10, 10}, [](CGPRect& r) { r.Scale(2.0f, 2.0f, 5, 5); }, {-5, -5, 15, 15}},
        {"huge factor saturates",
         {-1, 0, 1, 0},
         [](CGPRect& r) { r.Scale(1e30f, 1.0f, 0, 0); },
         {INT_MIN, 0, INT_MAX, 0}},
        {"nan gives 0", {1, 2, 3, 4}, [](CGPRect& r) { r.Scale(std::nanf(""), 1.0f, 0, 0); }, {0, 2, 0, 4}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRect r = c.start;
        c.change(r);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(CGPRectTest, UnionPointsRestartsOnNull)
{
    // A null rectangle starts at the first point with zero size, instead of stretching from the
    // origin to it.
    CGPRect r;
    r.UnionPoint(CGPPoint(3, 4));
    EXPECT_EQ(r, CGPRect(3, 4, 3, 4));
    r.UnionPoint(CGPPoint(-1, 9));
    EXPECT_EQ(r, CGPRect(-1, 4, 3, 9));

    // The origin leaves the rectangle null, so the next point starts it again.
    const CGPPoint points[] = {{0, 0}, {5, 6}, {7, 2}};
    // Step by step: (0,0) gives a null rectangle, (5,6) starts {5,6,5,6}, and (7,2) extends it to
    // {5,2,7,6}.
    CGPRect fromPoints;
    fromPoints.UnionPoints(points, 3);
    EXPECT_EQ(fromPoints, CGPRect(5, 2, 7, 6));
    // A null array or a negative count leaves the rectangle as it was.
    fromPoints.UnionPoints(nullptr, 3);
    fromPoints.UnionPoints(points, -1);
    EXPECT_EQ(fromPoints, CGPRect(5, 2, 7, 6));
}

TEST(CGPRectTest, ContainsIncludesEdges)
{
    // Equal edges count as inside, so a rectangle contains itself. One edge beyond is enough to
    // fail: right 11 against 10, or left -1 against 0.
    const CGPRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains({0, 0, 10, 10}));
    EXPECT_TRUE(r.Contains({2, 2, 3, 3}));
    EXPECT_FALSE(r.Contains({2, 2, 11, 3}));
    EXPECT_FALSE(r.Contains({-1, 2, 3, 3}));
}

TEST(CGPRectTest, AssignIgnoresNullAndSelf)
{
    CGPRect r(1, 2, 3, 4);
    // For Assign a null pointer means no change. The constructor has no earlier value to keep and
    // gives a null rectangle for it.
    r.Assign(nullptr);
    EXPECT_EQ(r, CGPRect(1, 2, 3, 4));
    r.Assign(&r);
    EXPECT_EQ(r, CGPRect(1, 2, 3, 4));
    const CGPRect other(5, 6, 7, 8);
    r.Assign(&other);
    EXPECT_EQ(r, other);
    EXPECT_EQ(CGPRect(static_cast<const CGPRect*>(nullptr)), CGPRect());
    EXPECT_EQ(CGPRect(&other), other);
}

TEST(CGPRectTest, EllipseAngles)
{
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case
    {
        const char* name;
        CGPRect r;
        CGPPoint point;
        float expected;
    };
    // Angles are in radians and run from the right over the top, with y growing downward, so the
    // bottom is 3 * pi / 2. Offsets from the centre count relative to the half axes: (100,0) lies
    // 50 right and 25 up, which is 1 and 1 after scaling, hence pi / 4 although the box is twice
    // as wide as high. A box with a zero side gives 0.
    const Case cases[] = {
        {"right", {0, 0, 100, 50}, {100, 25}, 0.0f},
        {"top", {0, 0, 100, 50}, {50, 0}, pi / 2},
        {"centre counts as top", {0, 0, 100, 50}, {50, 25}, pi / 2},
        {"bottom", {0, 0, 100, 50}, {50, 50}, 3 * pi / 2},
        {"left", {0, 0, 100, 50}, {0, 25}, pi},
        {"upper right on the ellipse", {0, 0, 100, 50}, {100, 0}, pi / 4},
        {"lower left", {0, 0, 100, 50}, {0, 50}, 5 * pi / 4},
        {"zero width", {0, 0, 0, 50}, {10, 10}, 0.0f},
        {"zero height", {0, 0, 100, 0}, {10, 10}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.r.GetEllipseAngle(c.point), c.expected, 1e-5f);
    }
}

TEST(CGPRectTest, EllipsePoints)
{
    const CGPRect r(0, 0, 100, 50);
    EXPECT_EQ(r.GetEllipsePoint(0.0f), CGPPoint(100, 25));
    // pi/2 in single precision lies just past the top, so x falls below 50 and truncates.
    EXPECT_EQ(r.GetEllipsePoint(std::numbers::pi_v<float> / 2), CGPPoint(49, 0));
    EXPECT_EQ(r.GetEllipsePoint(std::numbers::pi_v<float>), CGPPoint(0, 25));
    // Only the direction of the target matters, not its distance: (200,25) lies straight right of
    // the centre (50,25), so the right end of the ellipse comes back.
    EXPECT_EQ(r.GetEllipsePointToward(CGPPoint(200, 25)), CGPPoint(100, 25));
    EXPECT_EQ(r.GetEllipsePointToward(CGPPoint(50, 400)), CGPPoint(50, 50));
    // A flat rectangle has no direction: the point at angle 0.
    EXPECT_EQ(CGPRect(0, 0, 0, 50).GetEllipsePointToward(CGPPoint(0, 0)), CGPPoint(0, 25));
    EXPECT_EQ(r.GetEllipsePoint(std::nanf("")), CGPPoint(0, 0));
}

TEST(CGPRectTest, ParseRect)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool ok;
        CGPRect expected;
    };
    // The result tells whether the text had exactly four fields, not whether they were numbers:
    // a,b,c,d succeeds with zeros. Failure still changes the rectangle. One of the first three
    // numbers is stored only if a comma follows it, so 1,2,3 keeps 1 and 2 and leaves the rest at
    // 0. Text with a fifth field fails with the first four stored.
    const Case cases[] = {
        {"four", "1,2,3,4", true, {1, 2, 3, 4}},
        {"negative and spaces", " -1, 2,3 ,-4", true, {-1, 2, 3, -4}},
        {"three", "1,2,3", false, {1, 2, 0, 0}},
        {"trailing comma", "1,2,3,", false, {1, 2, 3, 0}},
        {"five", "1,2,3,4,", false, {1, 2, 3, 4}},
        {"six", "1,2,3,4,5,6", false, {1, 2, 3, 4}},
        {"empty", "", false, {}},
        {"null", nullptr, false, {}},
        {"garbage", "a,b,c,d", true, {0, 0, 0, 0}},
        {"out of range clamps", "99999999999,-99999999999,0,1", true, {INT_MAX, INT_MIN, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from non-zero values to show that the old content is cleared, even for null or
        // empty text.
        CGPRect r(7, 7, 7, 7);
        EXPECT_EQ(ParseRect(c.text, r), c.ok);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(CGPRectTest, ParseRectReadsOnly127Characters)
{
    // 120 spaces push the last number past the cut.
    std::string cut = "1,2,3," + std::string(120, ' ') + "45";
    // The prefix takes 6 characters and the spaces 120, so the 4 is character 127 and the 5 is
    // dropped: bottom reads 4, not 45.
    CGPRect r;
    EXPECT_TRUE(ParseRect(cut.c_str(), r));
    EXPECT_EQ(r, CGPRect(1, 2, 3, 4));

    // Without a comma the first number is not stored, and the 1,2,3,4 from before is cleared.
    std::string huge(5000, '9');
    EXPECT_FALSE(ParseRect(huge.c_str(), r));
    EXPECT_EQ(r, CGPRect());
}

TEST(CGPRectTest, SetRectCoordFromText)
{
    CGPRect r;
    // Indexes 0 to 3 select left, top, right and bottom. Those on either side are ignored, so the
    // values 9 and 14 must not appear.
    for (int index = -1; index <= 4; ++index)
        SetRectCoordFromText(index, r, std::to_string(10 + index).c_str());
    EXPECT_EQ(r, CGPRect(10, 11, 12, 13));
}

} // namespace
