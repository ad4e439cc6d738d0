/*
 * Checks a length stored as an origin, a unit, a value and a flag, and its conversion to and from
 * pixels. Resolve turns the value into a position measured from the start of a given total.
 * SetFromPixels goes the other way: it limits the position first, then stores it in the length's
 * own unit and origin. Both directions cut off fractions, so a round trip may be off by a pixel.
 * The limits are lengths themselves, resolved against the same total and swapped when they arrive
 * in the wrong order.
 */
#include "common/graphics/CGPUnitLength.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using Unit = CGPUnitLength::Unit;
using Origin = CGPUnitLength::Origin;

TEST(CGPUnitLengthTest, ClampsToTheUnitMaximum)
{
    struct Case
    {
        const char* name;
        Unit unit;
        uint32_t value;
        uint32_t expected;
    };
    // A fraction stops at its whole: 100, 1000 or 10000. Pixels have no whole to stop at and are
    // limited only by kMaxValue, the most the value field holds.
    const Case cases[] = {
        {"percent above 100", Unit::Percent, 150, 100},
        {"percent at 100", Unit::Percent, 100, 100},
        {"per mille above 1000", Unit::PerMille, 1001, 1000},
        {"per ten thousand above 10000", Unit::PerTenThousand, 20000, 10000},
        {"pixels are not clamped to a fraction", Unit::Pixels, 20000, 20000},
        {"pixels beyond the value field", Unit::Pixels, 0xFFFFFFFF, CGPUnitLength::kMaxValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPUnitLength length(Origin::Start, c.unit, c.value);
        EXPECT_EQ(length.GetValue(), c.expected);
        EXPECT_EQ(length.GetUnit(), c.unit);
        EXPECT_EQ(length.GetOrigin(), Origin::Start);
        EXPECT_FALSE(length.GetFlag());
    }
}

TEST(CGPUnitLengthTest, Resolve)
{
    struct Case
    {
        const char* name;
        Origin origin;
        Unit unit;
        uint32_t value;
        int total;
        int expected;
    };
    // From the start the position is value * total / divisor, limited to the total; from the end
    // that amount is subtracted from the total, so 25 % of 200 gives 50 or 150. Multiplying first
    // matters: 29 / 100 in integers would already be 0. The product needs more than 32 bits, as
    // 9999 * 2000000000 is about 2 * 10^13 before the division by 10000.
    const Case cases[] = {
        {"25 % from the start", Origin::Start, Unit::Percent, 25, 200, 50},
        {"25 % from the end", Origin::End, Unit::Percent, 25, 200, 150},
        {"pixels beyond the total", Origin::Start, Unit::Pixels, 300, 200, 200},
        {"pixels from the end beyond the total", Origin::End, Unit::Pixels, 300, 200, 0},
        {"5000 per ten thousand", Origin::Start, Unit::PerTenThousand, 5000, 200, 100},
        {"29 % of 100 multiplies first", Origin::Start, Unit::Percent, 29, 100, 29},
        {"per mille truncates", Origin::Start, Unit::PerMille, 333, 10, 3},
        {"large total stays exact", Origin::Start, Unit::PerTenThousand, 9999, 2000000000, 1999800000},
        {"negative total gives 0", Origin::Start, Unit::Percent, 50, -40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGPUnitLength(c.origin, c.unit, c.value).Resolve(c.total), c.expected);
    }
}

TEST(CGPUnitLengthTest, ResolveClampedSwapsInvertedLimits)
{
    CGPUnitLength low(Origin::Start, Unit::Pixels, 20);
    CGPUnitLength high(Origin::Start, Unit::Percent, 50);
    struct Case
    {
        const char* name;
        uint32_t pixels;
        const CGPUnitLength* minimum;
        const CGPUnitLength* maximum;
        int expected;
    };
    // Against a total of 200 the limits resolve to 20 and 100. In the last row the minimum is 100
    // and the maximum 20; after the swap 150 is cut to 100 as before.
    const Case cases[] = {
        {"inside", 70, &low, &high, 70},
        {"below the minimum", 5, &low, &high, 20},
        {"above the maximum", 150, &low, &high, 100},
        {"inverted limits are swapped", 150, &high, &low, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPUnitLength length(Origin::Start, Unit::Pixels, c.pixels);
        EXPECT_EQ(length.ResolveClamped(200, *c.minimum, *c.maximum), c.expected);
    }
}

TEST(CGPUnitLengthTest, SetFromPixels)
{
    CGPUnitLength zero(Origin::Start, Unit::Pixels, 0);
    CGPUnitLength full(Origin::Start, Unit::Pixels, 200);
    CGPUnitLength quarter(Origin::Start, Unit::Pixels, 50);
    struct Case
    {
        const char* name;
        Origin origin;
        Unit unit;
        int position;
        const CGPUnitLength* minimum;
        uint32_t expected;
    };
    // With a total of 200, position 50 is 50 * 100 / 200 = 25 % from the start, and 200 - 50 = 150
    // gives 75 % from the end. Limiting comes before the conversion: 500 becomes 200 and then 1000
    // per mille, and 10 is raised to the 50 of quarter. Position 3 would be 1.5 % and is stored as
    // 1.
    const Case cases[] = {
        {"percent from the start", Origin::Start, Unit::Percent, 50, &zero, 25},
        {"percent from the end", Origin::End, Unit::Percent, 50, &zero, 75},
        {"pixels stay pixels", Origin::Start, Unit::Pixels, 123, &zero, 123},
        {"limited to the minimum", Origin::Start, Unit::Pixels, 10, &quarter, 50},
        {"limited to the total", Origin::Start, Unit::PerMille, 500, &zero, 1000},
        {"percent truncates", Origin::Start, Unit::Percent, 3, &zero, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value 7 is not expected in any row, so a call that stored nothing would show.
        CGPUnitLength length(c.origin, c.unit, 7);
        length.SetFlag(true);
        length.SetFromPixels(c.position, 200, *c.minimum, full);
        EXPECT_EQ(length.GetValue(), c.expected);
        EXPECT_EQ(length.GetUnit(), c.unit);
        EXPECT_EQ(length.GetOrigin(), c.origin);
        EXPECT_TRUE(length.GetFlag());
    }
}

// Limits resolved once and a position stored within them give what SetFromPixels gives,
// in every unit and origin, with inverted limits and without a total.
TEST(CGPUnitLengthTest, SetFromPixelsWithinResolvedLimitsStoresTheSame)
{
    // At a total of 200 these resolve to 30, 160, 180, 10 and 0. Pairing each with each gives
    // equal, ordered and inverted limits; the minimum 160 with the maximum 10, for example, has to
    // come out as low 10 and high 160.
    const CGPUnitLength limits[] = {
        CGPUnitLength(Origin::Start, Unit::Pixels, 30),  CGPUnitLength(Origin::End, Unit::Pixels, 40),
        CGPUnitLength(Origin::Start, Unit::Percent, 90), CGPUnitLength(Origin::End, Unit::PerMille, 950),
        CGPUnitLength(Origin::Start, Unit::Pixels, 0),
    };
    for (const Unit unit : {Unit::Pixels, Unit::Percent, Unit::PerMille, Unit::PerTenThousand}) {
        for (const Origin origin : {Origin::Start, Origin::End}) {
            for (const CGPUnitLength& minimum : limits) {
                for (const CGPUnitLength& maximum : limits) {
                    for (const int total : {0, 7, 200, 1001}) {
                        for (const int position : {-5, 0, 3, 100, 250}) {
                            SCOPED_TRACE(::testing::Message()
                                         << static_cast<int>(unit) << static_cast<int>(origin) << " total "
                                         << total << " at " << position);
                            // Both lengths start with the same value 17 and the flag set. Without
                            // a total nothing is stored, so the values still match only because
                            // the starting points do.
                            CGPUnitLength whole(origin, unit, 17);
                            whole.SetFlag(true);
                            CGPUnitLength within = whole;
                            whole.SetFromPixels(position, total, minimum, maximum);
                            int low = -1;
                            int high = -1;
                            CGPUnitLength::ResolveLimits(total, minimum, maximum, &low, &high);
                            EXPECT_LE(low, high);
                            within.SetFromPixelsWithin(position, total, low, high);
                            EXPECT_EQ(within.GetValue(), whole.GetValue());
                            EXPECT_EQ(within.GetUnit(), unit);
                            EXPECT_EQ(within.GetOrigin(), origin);
                            EXPECT_TRUE(within.GetFlag());
                        }
                    }
                }
            }
        }
    }
}

TEST(CGPUnitLengthTest, SetFromPixelsWithoutATotalKeepsTheLength)
{
    CGPUnitLength none(Origin::Start, Unit::Pixels, 0);
    CGPUnitLength length(Origin::Start, Unit::Percent, 40);
    // A total of 0 leaves nothing to take a fraction of, so the 40 % stays instead of becoming 0
    // or dividing by zero.
    length.SetFromPixels(10, 0, none, none);
    EXPECT_EQ(length.GetValue(), 40u);
}

TEST(CGPUnitLengthTest, PixelsComeBackWithinOnePixel)
{
    // Holds while a unit step is at most a pixel: a total up to the unit's divisor.
    struct Case
    {
        Unit unit;
        int maxTotal;
    };
    // Truncation on both ways costs the pixel: with percent and a total of 75, position 50 is
    // stored as 66 and comes back as 49. For larger totals the steps get too coarse: with 300,
    // position 5 is stored as 1 % and comes back as 3, two pixels off.
    const Case cases[] = {
        {Unit::Pixels, 500}, {Unit::Percent, 100}, {Unit::PerMille, 1000}, {Unit::PerTenThousand, 4000}};
    CGPUnitLength none(Origin::Start, Unit::Pixels, 0);
    CGPUnitLength all(Origin::Start, Unit::Pixels, CGPUnitLength::kMaxValue);
    for (const Case& c : cases) {
        for (Origin origin : {Origin::Start, Origin::End}) {
            // The step of 37 samples the totals to keep the loops short; within a total each
            // position is tried.
            for (int total = 1; total <= c.maxTotal; total += 37) {
                for (int position = 0; position <= total; ++position) {
                    CGPUnitLength length(origin, c.unit, 0);
                    length.SetFromPixels(position, total, none, all);
                    int back = length.Resolve(total);
                    // ASSERT ends the test at the first miss, so that one broken conversion does
                    // not print thousands of failures.
                    ASSERT_LE(std::abs(back - position), 1)
                        << "unit " << int(c.unit) << " origin " << int(origin) << " total " << total
                        << " position " << position;
                }
            }
        }
    }
}

TEST(CGPUnitLengthTest, FlagIsKeptAndIgnored)
{
    CGPUnitLength length(Origin::Start, Unit::Percent, 25);
    length.SetFlag(true);
    // Set replaces origin, unit and value but not the flag. 2000 per mille is cut to 1000, the
    // whole total, and measured from the end that is 200 - 200 = 0, with or without the flag.
    length.Set(Origin::End, Unit::PerMille, 2000);
    EXPECT_TRUE(length.GetFlag());
    EXPECT_EQ(length.GetValue(), 1000u);
    EXPECT_EQ(length.GetOrigin(), Origin::End);
    EXPECT_EQ(length.Resolve(200), 0);
    length.SetFlag(false);
    EXPECT_FALSE(length.GetFlag());
    EXPECT_EQ(length.Resolve(200), 0);
}

TEST(CGPUnitLengthTest, AssignFromPointerIgnoresNullAndSelf)
{
    CGPUnitLength length(Origin::Start, Unit::Percent, 25);
    CGPUnitLength other(Origin::End, Unit::Pixels, 9);
    other.SetFlag(true);
    // Assignment takes a pointer here, and null means no change. Unlike Set, assigning from
    // another length copies the flag as well.
    length = static_cast<const CGPUnitLength*>(nullptr);
    EXPECT_EQ(length.GetValue(), 25u);
    length = &length;
    EXPECT_EQ(length.GetValue(), 25u);
    length = &other;
    EXPECT_EQ(length.GetValue(), 9u);
    EXPECT_EQ(length.GetUnit(), Unit::Pixels);
    EXPECT_EQ(length.GetOrigin(), Origin::End);
    EXPECT_TRUE(length.GetFlag());
}

} // namespace
