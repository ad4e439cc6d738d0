/*
 * Checks a point's comparison, unset state, assignment and saturating offset, then the parsing of
 * comma-separated integers into a pair or a point. The parser tests run tables of inputs over
 * outputs preset to other values, so they pin down what is written on failure as well as the
 * result. A failed parse still stores numbers, so only the returned flag tells success.
 */
#include "common/graphics/CGPPoint.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "common/support/GPTestPrint.h"

namespace {

TEST(CGPPointTest, EqualityAndUnset)
{
    CGPPoint p(3, 4);
    EXPECT_TRUE(p == p);
    EXPECT_TRUE(p == CGPPoint(3, 4));
    EXPECT_TRUE(p != CGPPoint(4, 3));
    p.SetUnset();
    EXPECT_TRUE(p.IsUnset());
    EXPECT_FALSE(p.IsZero());
    EXPECT_TRUE(CGPPoint().IsZero());
    EXPECT_FALSE(CGPPoint(-1, 0).IsUnset());
}

TEST(CGPPointTest, AssignIgnoresNullAndSelf)
{
    CGPPoint p(1, 2);
    p.Assign(nullptr);
    p.Assign(&p);
    EXPECT_EQ(p, CGPPoint(1, 2));
    const CGPPoint other(5, 6);
    p.Assign(&other);
    EXPECT_EQ(p, other);
}

TEST(CGPPointTest, OffsetSaturates)
{
    CGPPoint p(INT_MAX - 1, INT_MIN + 1);
    // INT_MAX - 1 + 5 stops at INT_MAX, and INT_MIN + 1 - 5 at INT_MIN. The excess is forgotten:
    // the next offset counts from the limits.
    p.Offset(5, -5);
    EXPECT_EQ(p, CGPPoint(INT_MAX, INT_MIN));
    p.Offset(-10, 10);
    EXPECT_EQ(p, CGPPoint(INT_MAX - 10, INT_MIN + 10));
}

TEST(CGPPointTest, ParseIntPair)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool ok;
        int first, second;
    };
    // The comma ends at character 2 and the zeros at character 31, so a read cut there sees 7 and
    // 0 and misses the last nine digits.
    const std::string longText = "7," + std::string(29, '0') + "123456789"; // 40 characters
    const std::string hugeText = "1," + std::string(5000, '9');
    const Case cases[] = {
        {"pair", "12,34", true, 12, 34},
        {"negative", "-12,-34", true, -12, -34},
        {"nothing after the comma", "12,", false, 12, 0},
        {"no comma", "12", false, 0, 0},
        {"two commas", "1,2,3", false, 2, 0},
        {"three commas", "1,2,3,4", false, 2, 0},
        {"empty", "", false, 0, 0},
        {"null", nullptr, false, 0, 0},
        {"garbage", "x,y", true, 0, 0},
        {"read to 31 characters", longText.c_str(), true, 7, 0},
        {"very long", hugeText.c_str(), true, 1, INT_MAX},
        {"out of range clamps", "99999999999,-99999999999", true, INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither element starts at 0, so the zeros expected for null, empty or comma-less text
        // prove that both were written.
        int32_t pair[2] = {static_cast<int32_t>(0xDEADBEEF), static_cast<int32_t>(0xDEADBEEF)};
        EXPECT_EQ(ParseIntPair(c.text, pair), c.ok);
        EXPECT_EQ(pair[0], c.first);
        EXPECT_EQ(pair[1], c.second);
    }
    EXPECT_FALSE(ParseIntPair("1,2", nullptr));
}

TEST(CGPPointTest, ParsePoint)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool ok;
        CGPPoint expected;
    };
    const Case cases[] = {
        {"pair", "7,8", true, {7, 8}},
        {"one number", "7", false, {0, 0}},
        {"three numbers", "7,8,9", false, {8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts away from zero to show that failure still changes the point: "7" gives (0, 0) and
        // "7,8,9" gives (8, 0).
        CGPPoint p(-5, -5);
        EXPECT_EQ(ParsePoint(c.text, p), c.ok);
        EXPECT_EQ(p, c.expected);
    }
}

} // namespace
