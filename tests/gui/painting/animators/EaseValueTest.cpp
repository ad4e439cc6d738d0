/*
 * Checks EaseValue, which takes a direction (0 in, 1 out, 2 in-out), a curve code, a start, a
 * change, a time and a duration, and answers the eased value. A table gives the expected values
 * for each curve, and the later tests fix the edges: codes that have no curve, odd and zero
 * durations, and times past the end. TruncateToInt is checked for rounding toward zero and for
 * staying within the int range.
 */
#include "gui/painting/animators/EaseValue.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// b = 0, c = 100, d = 10 at t = 0, 3, 5 and 10, in each direction.
struct CurveCase
{
    const char* name;
    // Codes that must answer alike: 11, 12, 0x7F and 0xFF share the linear row with 0.
    std::vector<uint8_t> curves;
    double in[4];
    double out[4];
    double inOut[4];
};

// For quad at t = 3 of 10, in is 100 * 0.3^2 = 9, out is 100 * (1 - 0.7^2) = 51, and in-out is 50
// * 0.6^2 = 18. The expo row wants exactly 0 at t = 0, although 2^-10 of the change would be about
// 0.098, which the tolerance would not accept.
const CurveCase kCurves[] = {
    {"linear", {0, 11, 12, 0x7F, 0xFF}, {0, 30, 50, 100}, {0, 30, 50, 100}, {0, 30, 50, 100}},
    {"quad", {1}, {0, 9, 25, 100}, {0, 51, 75, 100}, {0, 18, 50, 100}},
    {"cubic", {2}, {0, 2.7, 12.5, 100}, {0, 65.7, 87.5, 100}, {0, 10.8, 50, 100}},
    {"quart", {3}, {0, 0.81, 6.25, 100}, {0, 75.99, 93.75, 100}, {0, 6.48, 50, 100}},
    {"quint", {4}, {0, 0.243, 3.125, 100}, {0, 83.193, 96.875, 100}, {0, 3.888, 50, 100}},
    {"sine", {5}, {0, 10.899, 29.289, 100}, {0, 45.399, 70.711, 100}, {0, 20.611, 50, 100}},
    {"expo", {6}, {0, 0.78125, 3.125, 100}, {0, 87.5, 96.875, 100}, {0, 3.125, 50, 100}},
    {"circ", {7}, {0, 4.606, 13.397, 100}, {0, 71.414, 86.603, 100}, {0, 10, 50, 100}},
    {"nothing", {8, 9, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

constexpr uint32_t kTimes[4] = {0, 3, 5, 10};

TEST(EaseValueTest, CurvesInEachDirection)
{
    for (const CurveCase& c : kCurves) {
        for (uint8_t curve : c.curves) {
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(testing::Message() << c.name << " code " << int(curve) << " t " << kTimes[i]);
                // The tolerance covers the sine and circ rows, whose expected values are rounded
                // to three decimals.
                EXPECT_NEAR(EaseValue(0, curve, 0, 100, kTimes[i], 10), c.in[i], 1e-3);
                EXPECT_NEAR(EaseValue(1, curve, 0, 100, kTimes[i], 10), c.out[i], 1e-3);
                EXPECT_NEAR(EaseValue(2, curve, 0, 100, kTimes[i], 10), c.inOut[i], 1e-3);
                // Any direction past 2 is in-out.
                EXPECT_NEAR(EaseValue(0x90, curve, 0, 100, kTimes[i], 10), c.inOut[i], 1e-3);
            }
        }
    }
}

TEST(EaseValueTest, NoCurveAnswersZeroNotTheStart)
{
    for (uint8_t curve : {8, 9, 10}) {
        for (uint8_t direction : {0, 1, 2}) {
            EXPECT_EQ(EaseValue(direction, curve, 7, 100, 3, 10), 0.0);
            // A zero duration doesn't turn these codes into the end value 107 either.
            EXPECT_EQ(EaseValue(direction, curve, 7, 100, 3, 0), 0.0);
        }
    }
}

TEST(EaseValueTest, InOutSplitsAtTwiceTheTimeOverAnOddDuration)
{
    // 2 * 2 / 5 = 0.8 is still in the first half, giving 50 * 0.8^2 = 32; t = 3 mirrors it to 100
    // - 32 = 68. Halving the duration as an integer, 5 / 2 = 2, would put t = 2 at the midpoint,
    // 50.
    EXPECT_NEAR(EaseValue(2, 1, 0, 100, 2, 5), 32.0, 1e-9);
    EXPECT_NEAR(EaseValue(2, 1, 0, 100, 3, 5), 68.0, 1e-9);
    EXPECT_NEAR(EaseValue(2, 0, 0, 100, 2, 5), 40.0, 1e-9);
    EXPECT_NEAR(EaseValue(2, 0, 0, 100, 3, 5), 60.0, 1e-9);
}

TEST(EaseValueTest, ZeroDurationIsTheEndOfTheRun)
{
    for (uint8_t curve = 0; curve < 8; ++curve) {
        for (uint8_t direction : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "curve " << int(curve) << " direction " << int(direction));
            EXPECT_EQ(EaseValue(direction, curve, 0, 100, 0, 0), 100.0);
            // The end is start plus change, 20 + -30 = -10, whatever the time is.
            EXPECT_EQ(EaseValue(direction, curve, 20, -30, 5, 0), -10.0);
        }
    }
}

TEST(EaseValueTest, TimesPastTheDurationGiveNumbers)
{
    // Past the end the circular formula would take the root of 1 - 1.2^2, a negative number, so
    // the end value is expected instead of NaN.
    EXPECT_EQ(EaseValue(0, 7, 0, 100, 12, 10), 100.0);
    for (uint8_t curve = 0; curve < 12; ++curve) {
        for (uint8_t direction : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "curve " << int(curve) << " direction " << int(direction));
            EXPECT_TRUE(std::isfinite(EaseValue(direction, curve, 0, 100, 12, 10)));
            // The exponential may overflow to infinity far past the end, never to NaN.
            EXPECT_FALSE(std::isnan(EaseValue(direction, curve, INT32_MIN, INT32_MAX, 0xFFFFFFFF, 1)));
            // With a change of 0, an exponential that overflowed to infinity would give infinity *
            // 0, which is NaN.
            EXPECT_FALSE(std::isnan(EaseValue(direction, curve, 5, 0, 0xFFFFFFFF, 1)));
        }
    }
}

TEST(EaseValueTest, TruncateToIntHoldsTheRange)
{
    EXPECT_EQ(TruncateToInt(2.9), 2);
    // Rounding is toward zero; a floor would give -3.
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    // Converting an out-of-range double or NaN to int is undefined in C++, so large values must
    // stop at the limits and NaN must become 0.
    EXPECT_EQ(TruncateToInt(1e12), INT32_MAX);
    EXPECT_EQ(TruncateToInt(-1e12), INT32_MIN);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::infinity()), INT32_MAX);
}

} // namespace
