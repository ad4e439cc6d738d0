/*
 * Checks how the Gantt time axis turns two times into whole weeks, day columns and pixel
 * positions. The static range and weekday functions are tested by value. The header is drawn on a
 * spy surface, whose calls are kept as texts and searched by the two helpers below. GetX is given
 * no origin or column width, so the tests call DrawHeader on the same axis before they ask it for
 * a position.
 */
#include "gui/painting/painters/CLQGanttTimeAxis.h"

#include <string>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/painting/support/GanttTestTimes.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

using namespace gantt_times;

// The texts drawn, in order.
std::vector<std::string> Texts(const Calls& calls)
{
    // Keeps what stands between the first two quotation marks of each DrawText record, so a drawn
    // text that held a quotation mark itself would come out cut short.
    std::vector<std::string> texts;
    for (const std::string& call : calls) {
        if (call.rfind("DrawText ", 0) != 0)
            continue;
        const size_t open = call.find('"');
        texts.push_back(call.substr(open + 1, call.find('"', open + 1) - open - 1));
    }
    return texts;
}

// Counts calls, not occurrences: a call that holds the text twice still adds one. Partial texts
// are allowed, so a test can leave out the end of a record it doesn't care about.
size_t CountContaining(const Calls& calls, const std::string& what)
{
    size_t count = 0;
    for (const std::string& call : calls)
        count += call.find(what) != std::string::npos;
    return count;
}

TEST(CLQGanttTimeAxisTest, RangeRunsInWholeWeeks)
{
    int64_t start = 0;
    int64_t end = 0;
    // The times of day are dropped and both ends widened: the start goes back to the Sunday and
    // the end on to the Saturday of its week. That makes two weeks, hence 14 days below, or 10
    // without weekends.
    ASSERT_TRUE(CLQGanttTimeAxis::GetRange(kWednesday + 5 * kHour, kTuesday + 23 * kHour, &start, &end));
    EXPECT_EQ(start, kSunday20231231);
    EXPECT_EQ(end, kMonday20240101 + 12 * kDay); // Saturday 2024-01-13
    EXPECT_EQ(CLQGanttTimeAxis::CountShownDays(kWednesday, kTuesday, true), 14);
    EXPECT_EQ(CLQGanttTimeAxis::CountShownDays(kWednesday, kTuesday, false), 10);
    // A time of zero or less at either end counts as no time, so there is no range and the day
    // count is 0.
    EXPECT_FALSE(CLQGanttTimeAxis::GetRange(0, kTuesday, &start, &end));
    EXPECT_FALSE(CLQGanttTimeAxis::GetRange(kWednesday, -1, &start, &end));
    EXPECT_EQ(CLQGanttTimeAxis::CountShownDays(0, kTuesday, true), 0);
    EXPECT_EQ(CLQGanttTimeAxis::WeekdayOf(kSunday20231231), 0);
    // The last second of Wednesday is still Wednesday. For -1 the division by a day has to round
    // down: rounding towards zero would land on 1970-01-01, a Thursday.
    EXPECT_EQ(CLQGanttTimeAxis::WeekdayOf(kWednesday + kDay - 1), 3);
    EXPECT_EQ(CLQGanttTimeAxis::WeekdayOf(-1), 3); // 1969-12-31
}

TEST(CLQGanttTimeAxisTest, HeaderShowsWeeksAndWeekdays)
{
    CLQGanttTimeAxis axis;
    SpySurface spy;
    ASSERT_TRUE(axis.DrawHeader(spy, CGPRect(0, 0, 1000, 100), kWednesday, kTuesday));
    EXPECT_EQ(axis.GetAxisStart(), kSunday20231231);
    EXPECT_EQ(axis.GetCellWidth(), 17);
    EXPECT_EQ(axis.GetCellHeight(), 17);
    // Each week draws its date label first, then its seven day letters. The label is the Sunday's
    // date, without leading zeros in month and day.
    const std::vector<std::string> expected = {"2023-12-31", "S", "M", "T", "W", "T", "F", "S",
                                               "2024-1-7",   "S", "M", "T", "W", "T", "F", "S"};
    EXPECT_EQ(Texts(spy.calls), expected);
    // Weekend columns below the two rows, a week line after each Saturday.
    EXPECT_EQ(CountContaining(spy.calls, "FillRect 1,34,17,100,brush(1,0,FFEFEEED"), 1u);
    // Saturday is column 6, which starts at 6 x 17 = 102 and ends at 119. The fill begins one
    // pixel in, at 103, and below the two rows of 17, at 34.
    EXPECT_EQ(CountContaining(spy.calls, "FillRect 103,34,119,100,brush(1,0,FFEFEEED"), 1u);
    // Two weekend columns in each of two weeks give four fills. The week lines are two, one per
    // week.
    EXPECT_EQ(CountContaining(spy.calls, "FFEFEEED"), 4u);
    EXPECT_EQ(CountContaining(spy.calls, "DrawLine 119,34,119,100,pen(1,1,0,FFDADADA)"), 1u);
    EXPECT_EQ(CountContaining(spy.calls, "FFDADADA"), 2u);
    EXPECT_EQ(CountContaining(spy.calls, "BeginClipRegion {(0,0,1000,100)},1"), 1u);
    EXPECT_EQ(spy.calls.back().rfind("EndClip @", 0), 0u);
    // The line between the two header rows comes last before the clip is ended, so it lies over
    // what was drawn earlier.
    EXPECT_EQ(spy.calls[spy.calls.size() - 2], "DrawLine 0,17,1000,17,pen(1,1,0,FF800000)");
}

TEST(CLQGanttTimeAxisTest, HiddenWeekendsLeaveFiveColumnsAWeek)
{
    CLQGanttTimeAxis axis;
    axis.SetShowWeekends(false);
    SpySurface spy;
    ASSERT_TRUE(axis.DrawHeader(spy, CGPRect(0, 0, 1000, 100), kWednesday, kTuesday));
    const std::vector<std::string> expected = {"2024-1-1", "M", "T", "W", "T", "F",
                                               "2024-1-8", "M", "T", "W", "T", "F"};
    EXPECT_EQ(Texts(spy.calls), expected);
    EXPECT_EQ(CountContaining(spy.calls, "FFEFEEED"), 0u);
    // Five columns of 17 pixels put the week line at 85 instead of 119.
    EXPECT_EQ(CountContaining(spy.calls, "DrawLine 85,34,85,100,pen(1,1,0,FFDADADA)"), 1u);
    EXPECT_EQ(axis.GetX(kMonday20240101 + 9 * kHour, 540, 1080), 0);
    // Seven days later is only five columns further, 5 x 17 = 85, as the hidden Saturday and
    // Sunday take no room.
    EXPECT_EQ(axis.GetX(kMonday20240101 + 7 * kDay + 9 * kHour, 540, 1080), 85);
}

TEST(CLQGanttTimeAxisTest, PositionWithinTheDayColumn)
{
    CLQGanttTimeAxis axis;
    SpySurface spy;
    ASSERT_TRUE(axis.DrawHeader(spy, CGPRect(0, 0, 1000, 100), kWednesday, kTuesday));
    struct Case
    {
        const char* name;
        int64_t offset; // after Wednesday 00:00
        int32_t dayStart;
        int32_t dayEnd;
        int64_t expected; // Wednesday's column starts at 3 x 17
    };
    // The day limits are minutes after midnight, so 540 to 1080 is 09:00 to 18:00. At 13:30 (810)
    // the offset is (810 - 540) x 17 / 540 = 8.5, cut to 8, giving 59. Times outside the limits
    // stick to the column's edges, 51 and 68. When the limits leave no span, the column stands for
    // all 1440 minutes: 12:00 gives 720 x 17 / 1440, cut to 8.
    constexpr Case kCases[] = {
        {"09:00", 9 * kHour, 540, 1080, 51},
        {"13:30", 13 * kHour + 1800, 540, 1080, 59},
        {"18:00", 18 * kHour, 540, 1080, 68},
        {"08:00", 8 * kHour, 540, 1080, 51},
        {"20:00", 20 * kHour, 540, 1080, 68},
        {"start = end: the whole day", 13 * kHour + 1800, 540, 540, 51 + 810 * 17 / 1440},
        {"start after end: the whole day", 12 * kHour, 600, 60, 51 + 8},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(axis.GetX(kWednesday + c.offset, c.dayStart, c.dayEnd), c.expected);
    }
}

TEST(CLQGanttTimeAxisTest, CellsFitTheDateLabelAndTextsAreCut)
{
    CLQGanttTimeAxis axis;
    SpySurface spy;
    axis.MeasureCells(spy);
    EXPECT_EQ(axis.GetCellWidth(), 17);
    const std::string hundred(100, '-');
    axis.SetFirstSeparator(hundred.c_str()); // cut to 16: "0000" + 16 + "00-00" is 25 characters
    axis.MeasureCells(spy);
    EXPECT_EQ(axis.GetCellWidth(), 25 * 7 / 7 + 1);
    const std::string longName(100, 'W');
    const char* names[7] = {longName.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    axis.SetWeekdayNames(names);
    axis.MeasureCells(spy);
    // The weekday name is cut to 16 characters too, and its 115 pixels outweigh the 26 the date
    // label needs. The six null names are accepted, and the height stays as it was.
    EXPECT_EQ(axis.GetCellWidth(), 16 * 7 + 3);
    EXPECT_EQ(axis.GetCellHeight(), 17);
}

// Times 2^40 seconds apart: the header stops at the rectangle's right side.
TEST(CLQGanttTimeAxisTest, FarApartTimesCostNoMoreThanTheRectangle)
{
    CLQGanttTimeAxis axis;
    axis.SetShowWeekends(false);
    SpySurface spy;
    const int64_t far = kWednesday + (int64_t{1} << 40);
    ASSERT_TRUE(axis.DrawHeader(spy, CGPRect(0, 0, 200, 100), kWednesday, far));
    // At 17 pixels a column, 200 pixels hold about twelve, so the number of calls depends on the
    // width and not on the nine million days.
    EXPECT_LT(spy.calls.size(), 100u);
    EXPECT_GT(CLQGanttTimeAxis::CountShownDays(kWednesday, far, false), 9000000);
    // 2^40 s is 12,725,829 days, of which five in seven take 17 pixels each.
    EXPECT_EQ(axis.GetX(far, 540, 1080), 154527960);
}

} // namespace
