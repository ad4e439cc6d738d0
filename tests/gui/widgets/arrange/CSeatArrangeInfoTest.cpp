/*
 * Tests the per-axis settings of a seat: mode, number, bounds, current length and the object a
 * consulting axis refers to. An axis has no record until one is made, and until then its getters
 * answer defaults. Setting a mode also decides the current length and whether an object is held,
 * while clamping and growing change only the current length within the bounds. In these calls true
 * means the vertical axis, the reverse of CSeatsArrangeSetting.
 */
#include "gui/widgets/arrange/CSeatArrangeInfo.h"

#include <climits>

#include <gtest/gtest.h>

#include "common/support/ProbeObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

class CSeatArrangeInfoTest : public ::testing::Test
{
protected:
    void TearDown() override { FreeWidgetRegistry(); }

    CSeatArrangeInfo m_info{nullptr};
};

TEST_F(CSeatArrangeInfoTest, AxesWithoutRecordsAnswerTheDefaults)
{
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        EXPECT_FALSE(m_info.HasAxis(vertical));
        EXPECT_EQ(m_info.GetMode(vertical), kModeSize);
        EXPECT_EQ(m_info.GetValue(vertical), 0);
        EXPECT_EQ(m_info.GetMinimum(vertical), 0);
        EXPECT_EQ(m_info.GetMaximum(vertical), INT_MAX);
        EXPECT_EQ(m_info.GetCurrent(vertical), 0);
    }
    // The second argument asks for a missing record to be made. Only the requested axis gets one,
    // so the other still answers from the defaults.
    SeatAxisRecord* made = m_info.GetAxis(true, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->flags, 0x1000);
    EXPECT_EQ(made->mode, kModeSize);
    EXPECT_FALSE(m_info.HasAxis(false));
}

// Modes 1, 11 and 13 keep their number as the current length, every other number mode
// clears it; modes outside 1-15 are taken as 8.
TEST_F(CSeatArrangeInfoTest, ModesSetTheCurrentLength)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        uint8_t storedMode;
        int32_t current;
    };
    constexpr Case kCases[] = {
        {"fixed", 1, 1, 40},       {"fill_lt_fixed", 11, 11, 40}, {"fill_gt_fixed", 13, 13, 40},
        {"fill", 7, 7, 0},         {"per ten thousand", 3, 3, 0}, {"equal size", 9, 9, 0},
        {"zero is size", 0, 8, 0}, {"16 is size", 16, 8, 0},      {"255 is size", 255, 8, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Leaves 99 as the current length, so both the 0 of a clearing mode and the 40 of a
        // keeping mode have to come from SetMode. The number itself is stored as 40 in either
        // case.
        m_info.ClampCurrent(false, 99);
        ASSERT_TRUE(m_info.SetMode(false, c.mode, 40, nullptr, 0));
        EXPECT_EQ(m_info.GetMode(false), c.storedMode);
        EXPECT_EQ(m_info.GetValue(false), 40);
        EXPECT_EQ(m_info.GetCurrent(false), c.current);
    }
}

TEST_F(CSeatArrangeInfoTest, TheFillFlagReportsFill)
{
    m_info.SetMode(true, kModeFixed, 10, nullptr, 0);
    // The flag wins over the stored mode, which is still fixed.
    m_info.GetAxis(true, false)->flags |= kAxisFill;
    EXPECT_EQ(m_info.GetMode(true), kModeFill);
}

// The axis holds its object with one reference; setting the object it already holds
// (held by the axis alone) keeps it alive; another mode releases it.
TEST_F(CSeatArrangeInfoTest, ObjectModesHoldOneReference)
{
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    m_info.SetMode(false, kModeConsult, 0, object, 2);
    // One reference belongs to the test and one to the axis.
    EXPECT_EQ(record.count, 2);
    EXPECT_EQ(m_info.GetAxis(false)->GetObject(), object);
    // The comparison is stored plus one: 2 becomes 3 and 0 becomes 1, which leaves 0 to mean that
    // nothing is consulted.
    EXPECT_EQ(m_info.GetAxis(false)->flags & kAxisConsult, 3);
    EXPECT_EQ(m_info.GetValue(false), 0);
    object->Release();
    // The axis now holds the only reference, so releasing the old object before taking the new one
    // would delete it in the middle of the call.
    m_info.SetMode(false, kModeConsult, 0, object, 0);
    EXPECT_FALSE(record.deleted);
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(m_info.GetAxis(false)->flags & kAxisConsult, 1);
    m_info.SetMode(false, kModeFill, 0, nullptr, 0);
    EXPECT_TRUE(record.deleted);
    EXPECT_EQ(m_info.GetAxis(false)->flags & kAxisConsult, 0);
    EXPECT_EQ(m_info.GetAxis(false)->GetObject(), nullptr);
}

TEST_F(CSeatArrangeInfoTest, CopiesReferenceTheHeldObjectsAgain)
{
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    m_info.SetMode(true, kModeConsult, 0, object, 1);
    m_info.SetMode(false, kModeFixed, 25, nullptr, 0);
    m_info.GetAxis(false, false)->minimum = 5;
    {
        CSeatArrangeInfo copy(m_info, nullptr);
        // Test, original and copy hold one reference each; the copy gives its own back at the end
        // of the block.
        EXPECT_EQ(record.count, 3);
        EXPECT_EQ(copy.GetMode(false), kModeFixed);
        EXPECT_EQ(copy.GetValue(false), 25);
        EXPECT_EQ(copy.GetCurrent(false), 25);
        EXPECT_EQ(copy.GetMinimum(false), 5);
        EXPECT_EQ(copy.GetAxis(true)->GetObject(), object);
    }
    EXPECT_EQ(record.count, 2);
    object->Release();
    m_info.SetMode(true, kModeSize, 0, nullptr, 0);
    EXPECT_TRUE(record.deleted);
}

TEST_F(CSeatArrangeInfoTest, SwapAxesExchangesTheRecords)
{
    m_info.SetMode(false, kModeFixed, 7, nullptr, 0);
    m_info.SwapAxes();
    // The missing record is exchanged too, so the horizontal axis is back to having none.
    EXPECT_FALSE(m_info.HasAxis(false));
    EXPECT_EQ(m_info.GetMode(true), kModeFixed);
    EXPECT_EQ(m_info.GetValue(true), 7);
}

// Minimum 10, maximum 50.
TEST_F(CSeatArrangeInfoTest, ClampCurrentKeepsTheBounds)
{
    SeatAxisRecord* axis = m_info.GetAxis(false, true);
    axis->minimum = 10;
    axis->maximum = 50;
    struct Case
    {
        int32_t value;
        int32_t stored;
    };
    constexpr Case kCases[] = {{5, 10}, {30, 30}, {80, 50}, {INT_MIN, 10}, {INT_MAX, 50}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(m_info.ClampCurrent(false, c.value), c.stored);
        EXPECT_EQ(m_info.GetCurrent(false), c.stored);
    }
    // A minimum above the maximum yields the maximum.
    axis->minimum = 60;
    // The minimum is applied first and the maximum last: 30 is raised to 60 and then cut to 50.
    EXPECT_EQ(m_info.ClampCurrent(false, 30), 50);
}

// Grow returns the amount really added, which can be less than the amount asked for. With 40 and a
// maximum of 50, asking for 25 adds 10. In the last case the true difference, INT_MIN - INT_MAX,
// does not fit in 32 bits, so the answer stops at INT_MIN.
TEST_F(CSeatArrangeInfoTest, GrowStopsAtTheMaximumWithoutOverflow)
{
    struct Case
    {
        const char* name;
        int32_t current;
        int32_t maximum;
        int32_t amount;
        int32_t added;
        int32_t after;
    };
    constexpr Case kCases[] = {
        {"cut at the maximum", 40, 50, 25, 10, 50},
        {"within", 40, 50, 5, 5, 45},
        {"shrinking", 40, 50, -15, -15, 25},
        {"near the top", INT_MAX - 1, INT_MAX, INT_MAX, 1, INT_MAX},
        {"near the bottom", INT_MIN + 1, INT_MAX, INT_MIN, -1, INT_MIN},
        {"maximum far below", INT_MAX, INT_MIN, 1, INT_MIN, INT_MIN},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SeatAxisRecord* axis = m_info.GetAxis(true, true);
        // Takes the lower bound out of play, so the cases show just the maximum and the limits of
        // the type.
        axis->minimum = INT_MIN;
        axis->maximum = c.maximum;
        axis->current = c.current;
        EXPECT_EQ(m_info.Grow(true, c.amount), c.added);
        EXPECT_EQ(m_info.GetCurrent(true), c.after);
    }
}

} // namespace
