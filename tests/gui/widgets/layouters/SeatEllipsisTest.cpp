/*
 * Checks how a row of seats that is too long for its limit gets shortened: which seats end up
 * hidden or cut, how long the row is afterwards, and how the ellipsis seat is sized and placed.
 * The fixture builds a row and runs one pass as prepare, flow, apply, with a single record
 * carrying mode, limit and spacing through the steps and returning the hidden count. Hidden state
 * lives on the seats, so a later pass over the same row has to undo it. The closing test feeds
 * fold markers to a stacker one seat at a time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/widgets/layouters/CLQFoldStacker.h"
#include "gui/widgets/layouters/SeatEllipsis.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/support/TestFlow.h"

namespace {

class SeatEllipsisTest : public WidgetTest
{
protected:
    // A row of seats of the widths, flowed in the limit; policy is every seat's clip policy.
    void Build(FlowRow& row, const std::vector<int32_t>& widths, uint8_t policy)
    {
        for (int32_t width : widths)
            row.Add(width, 10)->SetClipPolicy(true, policy);
    }

    // Runs one full pass and returns the row's final length. The order matters: the flow reads
    // spacing and limit from the record prepared just before, and its result goes by pointer to
    // ApplyEllipsis, which may rewrite it.
    int32_t Apply(FlowRow& row, EllipsisRecord& record)
    {
        PrepareEllipsis(row.Iterator(), &record);
        int32_t used = FlowArrangeSeats(row.Iterator(), 0, record.spacing, CGPRect(0, 0, record.limit, 10),
                                        &row.context);
        ApplyEllipsis(row.Iterator(), &record, &row.context, &used);
        return used;
    }

    static std::vector<bool> Hidden(FlowRow& row)
    {
        std::vector<bool> hidden;
        for (size_t index = 0; index < row.seats.size(); ++index)
            hidden.push_back(row.Seat(index)->IsHidden(true));
        return hidden;
    }
};

TEST_F(SeatEllipsisTest, ClipHidesWhatDoesNotFit)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> widths;
        uint8_t policy;
        int32_t limit;
        std::vector<bool> hidden;
        int32_t used;
        int32_t hiddenCount;
    };
    // With policy 3 the third 40 starts at 80, has 20 left and is hidden. Policy 2 decides by the
    // half: 20 of 40 left at 70 hides the seat, 10 of 40 left at 80 cuts it and the row ends at
    // the limit. A cut seat raises hiddenCount without being hidden, so 60, 60, 10 counts 2 with
    // one seat hidden.
    const Case cases[] = {
        {"always hide", {40, 40, 40}, 3, 100, {false, false, true}, 80, 1},
        {"half fits: hidden", {40, 30, 40}, 2, 90, {false, false, true}, 70, 1},
        {"less than half fits: cut", {40, 40, 40}, 2, 90, {false, false, false}, 90, 1},
        {"other policy cuts", {40, 40, 40}, 0, 100, {false, false, false}, 100, 1},
        {"later seats hidden", {60, 60, 10}, 0, 100, {false, false, true}, 100, 2},
        {"a row that fits", {30, 30}, 3, 100, {false, false}, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRow row;
        Build(row, c.widths, c.policy);
        EllipsisRecord record{.mode = kEllipsisClip, .limit = c.limit};
        EXPECT_EQ(Apply(row, record), c.used);
        EXPECT_EQ(Hidden(row), c.hidden);
        EXPECT_EQ(record.hiddenCount, c.hiddenCount);
    }
}

TEST_F(SeatEllipsisTest, BackAndFrontKeepOneEnd)
{
    for (uint8_t mode : {kEllipsisBack, kEllipsisFront}) {
        SCOPED_TRACE(mode);
        FlowRow row;
        Build(row, {30, 30, 30, 30}, 3);
        FlowSeat* ellipsis = row.Extra(0, 10);
        // The seat measures 0, so its 20 comes from the mode. That leaves 80 of the 100, room for
        // two seats of 30 but not three: 30 + 30 + 20 = 80.
        ellipsis->SetHorzMode(1, 20);
        EllipsisRecord record{.mode = mode, .limit = 100, .ellipsisSeat = ellipsis};
        EXPECT_EQ(Apply(row, record), 80);
        EXPECT_EQ(record.hiddenCount, 2);
        const bool back = mode == kEllipsisBack;
        EXPECT_EQ(Hidden(row), (std::vector<bool>{!back, !back, back, back}));
        EXPECT_EQ(ellipsis->m_calls, (std::vector<std::string>{back ? "place(2,1,0,1)" : "place(3,1,0,0)"}));
        // Seat 0 is told of the ellipsis seat in both modes, even in front mode, where it is
        // hidden itself.
        EXPECT_EQ(row.Seat(0)->m_told, ellipsis);
    }
}

TEST_F(SeatEllipsisTest, MiddleShowsBothEnds)
{
    FlowRow row;
    Build(row, {30, 30, 30, 30}, 3);
    FlowSeat* ellipsis = row.Extra(0, 10);
    ellipsis->SetHorzMode(1, 20);
    EllipsisRecord record{.mode = kEllipsisMiddle, .limit = 100, .ellipsisSeat = ellipsis};
    // One seat from each end fits beside the ellipsis: 30 + 20 + 30 = 80. A third seat would make
    // 110.
    EXPECT_EQ(Apply(row, record), 80);
    EXPECT_EQ(Hidden(row), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(record.hiddenCount, 2);
    EXPECT_EQ(ellipsis->m_calls, (std::vector<std::string>{"place(1,1,0,1)"}));
    EXPECT_EQ(row.Seat(0)->m_calls, (std::vector<std::string>{"cut(0,0,30,20)"}));
}

TEST_F(SeatEllipsisTest, SeatsComeBackWhenTheRowGrows)
{
    FlowRow row;
    Build(row, {40, 40, 40}, 3);
    EllipsisRecord narrow{.mode = kEllipsisClip, .limit = 100};
    Apply(row, narrow);
    // The record is new but the row is not: the third seat is still hidden from the narrow pass
    // and must be shown again before the row can reach 120.
    EllipsisRecord wide{.mode = kEllipsisClip, .limit = 200};
    EXPECT_EQ(Apply(row, wide), 120);
    EXPECT_EQ(Hidden(row), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(wide.hiddenCount, 0);
}

TEST_F(SeatEllipsisTest, SizesTheEllipsisSeatByType)
{
    struct Case
    {
        const char* name;
        uint8_t type;
        int32_t value;
        int32_t measured;
        int32_t expected;
    };
    // Against the limit of 100, 3000 gives 30, and 65 is that 30 plus half of the other 70. Plain
    // fill gives 50, half the limit and not the 60 beyond used. The measured size then acts as a
    // bound: compress takes the smaller of 70 and 50, type 10 the smaller of 30 and 50, type 12
    // the larger.
    constexpr Case kCases[] = {
        {"per ten thousand", 2, 3000, 0, 30},
        {"per ten thousand, fill", 3, 3000, 0, 65},
        {"compress", 5, 0, 70, 50},
        {"fill", 7, 0, 0, 50},
        {"fill below size", 10, 0, 30, 30},
        {"fill above size", 12, 0, 30, 50},
        {"size", 8, 0, 30, 30},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FlowRow row;
        FlowSeat* ellipsis = row.Extra(c.measured, 10);
        ellipsis->SetHorzMode(c.type, c.value);
        EllipsisRecord record{.mode = kEllipsisNone, .limit = 100, .ellipsisSeat = ellipsis};
        int32_t used = 40;
        ApplyEllipsis(row.Iterator(), &record, &row.context, &used);
        EXPECT_EQ(record.ellipsisLength, c.expected);
        EXPECT_EQ(record.hiddenCount, 0);
    }
}

TEST_F(SeatEllipsisTest, ModeNoneCountsAnOverflow)
{
    FlowRow row;
    EllipsisRecord record{.mode = kEllipsisNone, .limit = 100};
    // The row has no seats, so the count of 1 comes from 120 against 100 alone.
    int32_t used = 120;
    ApplyEllipsis(row.Iterator(), &record, &row.context, &used);
    EXPECT_EQ(record.hiddenCount, 1);
}

TEST_F(SeatEllipsisTest, BadInputIsHarmless)
{
    ApplyEllipsis(nullptr, nullptr, nullptr, nullptr);
    PrepareEllipsis(nullptr, nullptr);
    FlowRow row;
    Build(row, {30, 30}, 3);
    FlowSeat* ellipsis = row.Extra(0, 10);
    ellipsis->SetHorzMode(1, 500);
    // One row serves all six mode values, so each pass starts from what the previous one left on
    // the seats. The ellipsis keeps its 500 although the limit is 100.
    for (uint8_t mode = 0; mode < 6; ++mode) {
        EllipsisRecord record{.mode = mode, .limit = 100, .ellipsisSeat = ellipsis};
        Apply(row, record);
        // The middle mode's second half runs without the ellipsis seat's length.
        EXPECT_EQ(record.ellipsisLength, mode == kEllipsisMiddle ? 0 : 500);
    }
    EllipsisRecord empty{.mode = kEllipsisMiddle, .limit = 100};
    int32_t used = 0;
    ApplyEllipsis(nullptr, &empty, nullptr, &used);
    EXPECT_EQ(used, 0);
}

TEST(CLQFoldStackerTest, FollowsNestedRanges)
{
    struct Step
    {
        const char* name;
        uint32_t marker; // 0: a plain seat
        bool open;
        bool folded;
    };
    // The steps share one stacker and depend on their order. A closed outer range folds everything
    // inside it, even an open inner one. Plain seats follow the ranges around them, while each
    // begin or end marker here answers folded, including those of open ranges.
    const Step steps[] = {
        {"outer begin, closed", 1, false, true},
        {"inner begin, open", 1, true, true},
        {"inside both", 0, false, true},
        {"inner end", 3, false, true},
        {"still inside the outer", 0, false, true},
        {"outer end", 3, false, true},
        {"outside", 0, false, false},
        {"end without begin", 3, false, true},
        {"first state stays", 0, false, false},
        {"independent begin, open", 2, true, true},
        {"inside", 0, false, false},
    };
    FlowRow row;
    CLQFoldStacker folds;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        FlowSeat* seat = row.Add(10, 10);
        static_cast<RecordingWidget*>(seat->GetWidget())->m_foldKind = step.marker;
        seat->SetFoldOpen(step.open);
        EXPECT_EQ(folds.IsFolded(true, seat, &row.context), step.folded);
    }
    // A null seat answers folded although the last range entered is open.
    EXPECT_TRUE(folds.IsFolded(true, nullptr, nullptr));
}

} // namespace
