#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/widgets/layouters/CLQFoldStacker.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/support/TestFlow.h"

namespace {

constexpr uint8_t kFixed = 1;
constexpr uint8_t kPerTenThousand = 2;
constexpr uint8_t kCompress = 5;
constexpr uint8_t kCompressFill = 6;
constexpr uint8_t kFill = 7;
constexpr uint8_t kSize = 8;
constexpr uint8_t kEqual = 9;

// A seat of the row: its horizontal arrange type and value, its preferred width, and
// optional bounds, gap, fill weight and gridding group.
struct SeatSetup
{
    uint8_t type = kSize;
    int32_t value = 0;
    int32_t measured = 0;
    int32_t minimum = 0;
    int32_t maximum = INT_MAX;
    int gap = 0; // negative: overlapping
    uint16_t weight = 0;
    int group = -1;
    uint16_t place = 0;
};

struct RowCase
{
    const char* name;
    std::vector<SeatSetup> seats;
    int32_t length;
    std::vector<int32_t> sizes;
    int32_t used;
};

class FlowEngineTest : public WidgetTest
{
protected:
    FlowSeat* Add(FlowRow& row, const SeatSetup& setup)
    {
        FlowSeat* seat = row.Add(setup.measured, 10);
        seat->SetHorzMode(setup.type, setup.value);
        if (setup.minimum != 0)
            seat->SetMinSize(true, setup.minimum);
        if (setup.maximum != INT_MAX)
            seat->SetMaxSize(true, setup.maximum);
        if (setup.gap != 0)
            seat->SetGapSetting(0, false, setup.gap < 0,
                                static_cast<uint8_t>(setup.gap < 0 ? -setup.gap : setup.gap));
        if (setup.weight != 0)
            seat->SetWord(false, setup.weight);
        if (setup.group >= 0)
            seat->SetPercent(false, static_cast<uint8_t>(setup.group), setup.place);
        return seat;
    }

    // Flows the row in the length and places it from 0; answers the used length.
    int32_t Flow(FlowRow& row, int32_t length, int16_t spacing = 0)
    {
        const int32_t used =
            FlowArrangeSeats(row.Iterator(), 0, spacing, CGPRect(0, 0, length, 50), &row.context);
        PlaceSeatsAlong(row.Iterator(), 0, spacing, 0, 0, &row.context, false);
        return used;
    }

    static std::vector<int32_t> Sizes(FlowRow& row)
    {
        std::vector<int32_t> sizes;
        for (size_t index = 0; index < row.seats.size(); ++index)
            sizes.push_back(row.Stored(index, 0));
        return sizes;
    }

    // Flows the case's row (prepare, when given, adjusts it first) and checks the length it
    // used and every seat's size.
    void ExpectRow(const RowCase& c, void (*prepare)(FlowRow&) = nullptr)
    {
        SCOPED_TRACE(c.name);
        FlowRow row;
        for (const SeatSetup& setup : c.seats)
            Add(row, setup);
        if (prepare != nullptr)
            prepare(row);
        EXPECT_EQ(Flow(row, c.length), c.used);
        EXPECT_EQ(Sizes(row), c.sizes);
    }
};

TEST_F(FlowEngineTest, SharesTheRowByArrangeType)
{
    const SeatSetup fill{.type = kFill};
    const RowCase cases[] = {
        {"two fills", {fill, fill}, 100, {50, 50}, 100},
        {"two fills, odd pixel to the first", {fill, fill}, 101, {51, 50}, 101},
        {"a fill with a small maximum", {{.type = kFill, .maximum = 20}, fill}, 100, {20, 80}, 100},
        {"weights 1 and 3", {{.type = kFill, .weight = 1}, {.type = kFill, .weight = 3}}, 100, {25, 75}, 100},
        {"three of weight 1",
         {{.type = kFill, .weight = 1}, {.type = kFill, .weight = 1}, {.type = kFill, .weight = 1}},
         100,
         {33, 33, 34},
         100},
        {"a fill with a minimum", {{.type = kFill, .minimum = 10}}, 100, {100}, 100},
        {"first tier before second",
         {{.type = kFill, .maximum = 30}, {.type = kFill, .value = 1}},
         100,
         {30, 70},
         100},
        {"compress",
         {{.type = kCompress, .measured = 40},
          {.type = kCompress, .measured = 40},
          {.type = kCompress, .measured = 40}},
         90,
         {30, 30, 30},
         90},
        {"compress, third at its minimum",
         {{.type = kCompress, .measured = 40},
          {.type = kCompress, .measured = 40},
          {.type = kCompress, .measured = 40, .minimum = 35}},
         90,
         {27, 28, 35},
         90},
        {"compress, first at its minimum",
         {{.type = kCompress, .measured = 40, .minimum = 35},
          {.type = kCompress, .measured = 40},
          {.type = kCompress, .measured = 40}},
         90,
         {35, 30, 30},
         95},
        {"compress fill shrinks",
         {{.type = kCompressFill, .measured = 60}, {.type = kCompressFill, .measured = 60}},
         100,
         {50, 50},
         100},
        {"compress fill grows",
         {{.type = kCompressFill, .measured = 60}, {.type = kCompressFill, .measured = 60}},
         150,
         {75, 75},
         150},
        {"per ten thousand", {{.type = kPerTenThousand, .value = 5000}}, 301, {150}, 150},
        {"per ten thousand of a long list",
         {{.type = kPerTenThousand, .value = 10000}},
         300000,
         {300000},
         300000},
        {"equal size at 0",
         {{.measured = 20}, {.type = kEqual, .measured = 30}, {.measured = 60}},
         500,
         {20, 20, 60},
         100},
        {"equal size at 5000",
         {{.measured = 20}, {.type = kEqual, .value = 5000, .measured = 30}, {.measured = 60}},
         500,
         {20, 40, 60},
         120},
        {"equal size at 10000",
         {{.measured = 20}, {.type = kEqual, .value = 10000, .measured = 30}, {.measured = 60}},
         500,
         {20, 60, 60},
         140},
        {"a lone equal-size seat measuring 0", {{.type = kEqual}}, 100, {0}, 0},
        {"gridding group from 0 to 10000",
         {{.measured = 20, .group = 3, .place = 0}, {.measured = 40, .group = 3, .place = 10000}},
         500,
         {20, 40},
         60},
        {"gridding group at 5000",
         {{.measured = 20, .group = 3, .place = 5000}, {.measured = 40, .group = 3, .place = 5000}},
         500,
         {30, 30},
         60},
        {"fill below size that does not fit", {{.type = 10, .measured = 80}}, 50, {50}, 50},
        {"fill below size that fits", {{.type = 10, .measured = 30}}, 50, {30}, 30},
        {"fill above size", {{.type = 12, .measured = 30}}, 100, {100}, 100},
        {"subscribe is not clamped", {{.type = 14, .measured = 120, .maximum = 50}}, 100, {120}, 120},
        {"an out-of-flow seat", {{.measured = 10}, {.measured = 10}}, 100, {10, 10}, 10},
    };
    for (const RowCase& c : cases) {
        if (std::string(c.name) == "an out-of-flow seat")
            ExpectRow(c, [](FlowRow& row) { row.Seat(0)->SetOutOfFlow(true, true); });
        else
            ExpectRow(c);
    }
}

// The fill share's steps, each case where a step decides who gets what: a minimum above
// the fair share settles its seat, which lowers the share so that a seat swept before it
// settles in the next sweep; maxima below the average leave in rounds, each raising the
// average for the next; with weights a seat settles at its weighted share; truncation's
// rest goes one pixel at a time to the seats with room.
TEST_F(FlowEngineTest, FillSharingSettlesAndCapsInRounds)
{
    const RowCase cases[] = {
        {"minima settle in one sweep",
         {{.type = kFill, .minimum = 60}, {.type = kFill, .minimum = 45}, {.type = kFill}, {.type = kFill}},
         150,
         {60, 45, 23, 22},
         150},
        {"a settle lowers the share for a seat swept before it",
         {{.type = kFill}, {.type = kFill}, {.type = kFill, .minimum = 35}, {.type = kFill, .minimum = 28}},
         120,
         {29, 28, 35, 28},
         120},
        {"maxima leave in rounds",
         {{.type = kFill, .maximum = 1},
          {.type = kFill, .maximum = 2},
          {.type = kFill, .maximum = 3},
          {.type = kFill, .maximum = 4},
          {.type = kFill, .maximum = 5},
          {.type = kFill, .maximum = 6},
          {.type = kFill, .maximum = 7},
          {.type = kFill, .maximum = 8}},
         27,
         {1, 2, 3, 4, 5, 4, 4, 4},
         27},
        {"a minimum and maxima together",
         {{.type = kFill, .minimum = 40},
          {.type = kFill, .maximum = 5},
          {.type = kFill, .maximum = 12},
          {.type = kFill},
          {.type = kFill, .maximum = 9}},
         90,
         {40, 5, 12, 24, 9},
         90},
        {"weighted minima settle",
         {{.type = kFill, .minimum = 50, .weight = 1},
          {.type = kFill, .weight = 1},
          {.type = kFill, .minimum = 20, .weight = 2}},
         100,
         {50, 18, 32},
         100},
        {"weighted maxima leave",
         {{.type = kFill, .maximum = 10, .weight = 3},
          {.type = kFill, .weight = 1},
          {.type = kFill, .weight = 1}},
         101,
         {10, 45, 46},
         101},
        {"the rest goes to seats with room",
         {{.type = kFill, .maximum = 33}, {.type = kFill, .maximum = 34}, {.type = kFill}, {.type = kFill}},
         137,
         {33, 34, 35, 35},
         137},
    };
    for (const RowCase& c : cases)
        ExpectRow(c);
}

TEST_F(FlowEngineTest, StoredFillBelowFixedBecomesAFillSeat)
{
    FlowRow row;
    FlowSeat* seat = Add(row, {.type = 11});
    seat->SetSize(0, 80);
    EXPECT_EQ(Flow(row, 50), 50);
    EXPECT_EQ(row.Stored(0, 0), 50);
}

TEST_F(FlowEngineTest, SpacingGoesBetweenSeatsThatTakeRoom)
{
    FlowRow sized;
    for (int i = 0; i < 3; ++i)
        Add(sized, {.measured = 10});
    EXPECT_EQ(Flow(sized, 200, 2), 34);
    EXPECT_EQ(sized.Span(0, 0), std::make_pair(0, 10));
    EXPECT_EQ(sized.Span(1, 0), std::make_pair(12, 22));
    EXPECT_EQ(sized.Span(2, 0), std::make_pair(24, 34));

    FlowRow empty;
    for (int i = 0; i < 3; ++i)
        Add(empty, {});
    EXPECT_EQ(Flow(empty, 200, 2), 0);
}

TEST_F(FlowEngineTest, TheRecorderPutsEachGapBeforeItsSeat)
{
    FlowRow row;
    Add(row, {.measured = 10, .gap = -3});
    Add(row, {.measured = 10});
    EXPECT_EQ(Flow(row, 100), 17);
    EXPECT_EQ(row.Span(0, 0), std::make_pair(-3, 7));
    EXPECT_EQ(row.Span(1, 0), std::make_pair(7, 17));

    FlowRow fixed;
    Add(fixed, {.type = kFixed, .value = 25, .gap = 5});
    EXPECT_EQ(Flow(fixed, 100), 30);
    EXPECT_EQ(fixed.Span(0, 0), std::make_pair(5, 30));
}

TEST_F(FlowEngineTest, ConsultTakesTheConsultedSeatsLengthClamped)
{
    FlowRow row;
    FlowSeat* consulted = row.Extra(0, 0);
    consulted->SetOwnRect(CGPRect(0, 0, 70, 5));
    FlowSeat* seat = Add(row, {.measured = 10, .maximum = 60});
    seat->SetConsult(true, consulted, 1);
    EXPECT_EQ(Flow(row, 100), 60);
    EXPECT_EQ(seat->GetStoredSize(0), 60);
    seat->SetSize(0, 0);
    EXPECT_EQ(SizeSeatInSpace(seat, 0, CGPRect(0, 0, 30, 10), &row.context), 60);
}

// A seat that consults a seat of its row takes the length the row gives that seat in the
// same flow: after a chain of followers, and after what the fill share gives the seat
// it follows; every length counts in the row. Seat numbers are the row's order; the
// comparisons follow their seat's length unchanged.
TEST_F(FlowEngineTest, AFollowerTakesItsRowSeatsLengthFromTheSameFlow)
{
    const struct
    {
        const char* name;
        std::vector<SeatSetup> seats;
        std::vector<std::pair<size_t, size_t>> follows; // follower, followed
        std::vector<int32_t> sizes;
        int32_t used;
    } kCases[] = {
        {"a chain, the first follower first",
         {{.measured = 5}, {.measured = 5}, {.measured = 30}},
         {{0, 1}, {1, 2}},
         {30, 30, 30},
         90},
        {"a chain, the last follower first",
         {{.measured = 5}, {.measured = 30}, {.measured = 5}},
         {{0, 2}, {2, 1}},
         {30, 30, 30},
         90},
        {"a fill seat's share", {{.measured = 5}, {.type = kFill, .maximum = 40}}, {{0, 1}}, {40, 40}, 80},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlowRow row;
        for (const SeatSetup& setup : c.seats)
            Add(row, setup);
        for (const auto& [follower, followed] : c.follows)
            row.Seat(follower)->SetConsult(true, row.Seat(followed), 1);
        EXPECT_EQ(Flow(row, 100), c.used);
        EXPECT_EQ(Sizes(row), c.sizes);
    }
}

// A subscribing seat is placed at the length the row counts for it, its measured length
// past its maximum, whatever length it held: none on a fresh row (as after a load), or the
// one another mode gave it; the seats after it follow it.
TEST_F(FlowEngineTest, ASubscribingSeatIsPlacedAtTheLengthTheRowCounts)
{
    for (bool fixedBefore : {false, true}) {
        SCOPED_TRACE(fixedBefore ? "arranged before as fixed 5" : "fresh");
        FlowRow row;
        Add(row, {.measured = 10});
        FlowSeat* subscriber = Add(row, {.measured = 30, .maximum = 20});
        Add(row, {.measured = 10});
        if (fixedBefore) {
            subscriber->SetHorzMode(kFixed, 5);
            Flow(row, 100);
        }
        subscriber->SetHorzMode(14, 0);
        EXPECT_EQ(Flow(row, 100), 50);
        EXPECT_EQ(row.Span(1, 0), std::make_pair(10, 40));
        EXPECT_EQ(row.Span(2, 0), std::make_pair(40, 50));
    }
}

// A fill seat's preferred size only bounds the row's equal-size seats: a row without one
// measures none of its fill seats, at 10 seats as at 100; with one, each is measured once
// and the equal-size seat takes the largest size of the row.
TEST_F(FlowEngineTest, FillSeatsAreMeasuredOnlyForEqualSizeSeats)
{
    for (const size_t count : {size_t{10}, size_t{100}}) {
        for (const bool equal : {false, true}) {
            SCOPED_TRACE(std::to_string(count) + (equal ? " with an equal-size seat" : " fill seats alone"));
            FlowRow row;
            for (size_t index = 0; index < count; ++index)
                Add(row, {.type = kFill, .measured = static_cast<int32_t>(index + 1), .maximum = 1});
            if (equal)
                Add(row, {.type = kEqual, .value = 10000, .measured = 1});
            Flow(row, 100000);
            int measures = 0;
            for (size_t index = 0; index < count; ++index)
                measures += row.Leaf(index)->m_measures;
            EXPECT_EQ(measures, equal ? static_cast<int>(count) : 0);
            if (equal) {
                EXPECT_EQ(row.Stored(count, 0), static_cast<int32_t>(count));
            }
        }
    }
}

// The flow comes to each fill seat twice: once to size it from its minimum, when it also
// reads what the share needs, and once to give it its share (its maximum or its growth),
// at 100 seats as at 1,000; the share reads no seat in a walk of its own. The maxima run
// 1..n in a row of three eighths of their sum, so that both kinds of share occur.
TEST_F(FlowEngineTest, TheFillShareVisitsEachSeatOnlyToSizeIt)
{
    for (const int count : {100, 1000}) {
        SCOPED_TRACE(count);
        FlowRow row;
        SeatVisits visits;
        int64_t sum = 0;
        for (int index = 0; index < count; ++index) {
            Add(row, {.type = kFill, .measured = 10, .maximum = index + 1})->m_visits = &visits;
            sum += index + 1;
        }
        const auto length = static_cast<int32_t>(sum * 3 / 8);
        EXPECT_EQ(FlowArrangeSeats(row.Iterator(), 0, 0, CGPRect(0, 0, length, 50), &row.context), length);
        EXPECT_EQ(visits.visits, 2 * count);
        int32_t stored = 0;
        for (int index = 0; index < count; ++index)
            stored += row.Stored(static_cast<size_t>(index), 0);
        EXPECT_EQ(stored, length);
        EXPECT_EQ(row.Stored(0, 0), 1) << "the smallest maximum is taken";
    }
}

// Placed over the seats the flow walked, a row asks each seat once whether it is a fold
// marker, not twice, at 10 seats as at 100, and its seats take the spans a placing over the
// iterator gives them: a closed range of seats 2 to 5 keeps seats 3 and 4 empty.
TEST_F(FlowEngineTest, PlacingTheWalkedRowAsksNoSeatAgainWhetherItIsAFold)
{
    for (const size_t count : {size_t{10}, size_t{100}}) {
        SCOPED_TRACE(count);
        FlowRow again;
        FlowRow walked;
        for (FlowRow* row : {&again, &walked}) {
            for (size_t index = 0; index < count; ++index)
                Add(*row, {.measured = 10});
            row->Seat(2)->m_foldMarker = kFoldNestedBegin;
            row->Seat(2)->SetFoldOpen(false);
            row->Seat(5)->m_foldMarker = kFoldEnd;
        }
        Flow(again, 5000, 2);
        WalkedRow record;
        FlowArrangeSeats(walked.Iterator(), 0, 2, CGPRect(0, 0, 5000, 50), &walked.context, &record);
        PlaceSeatsAlong(record, 0, 2, 0, 0, &walked.context, false);
        int asksAgain = 0;
        int asksWalked = 0;
        for (size_t index = 0; index < count; ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(walked.Span(index, 0), again.Span(index, 0));
            asksAgain += again.Seat(index)->m_foldAsks;
            asksWalked += walked.Seat(index)->m_foldAsks;
        }
        EXPECT_EQ(walked.Span(3, 0), std::make_pair(0, 0));
        EXPECT_EQ(walked.Span(6, 0), std::make_pair(24, 34)) << "after two seats and their spacings";
        EXPECT_EQ(asksWalked * 2, asksAgain);
        EXPECT_LE(asksWalked, 3 * static_cast<int>(count));
    }
}

TEST_F(FlowEngineTest, ShrinksFlaggedSeatsByRemeasure)
{
    FlowRow row;
    FlowSeat* shrinking = Add(row, {.measured = 100});
    shrinking->SetBounded(false, true, false);
    Add(row, {.type = kFixed, .value = 50});
    EXPECT_EQ(Flow(row, 120), 120);
    EXPECT_EQ(Sizes(row), (std::vector<int32_t>{70, 50}));
    EXPECT_EQ(row.Leaf(0)->m_refits,
              (std::vector<std::string>{"remeasure(0,100,0,1)", "remeasure(0,70,0,0)"}));
}

TEST_F(FlowEngineTest, ASeatMeasuringZeroIsNotRemeasured)
{
    // The shrink total is 0: the percentage would divide by it.
    FlowRow row;
    FlowSeat* shrinking = Add(row, {});
    shrinking->SetBounded(false, true, false);
    Add(row, {.type = kFixed, .value = 150});
    EXPECT_EQ(Flow(row, 100), 150);
    EXPECT_EQ(Sizes(row), (std::vector<int32_t>{0, 150}));
    EXPECT_EQ(row.Leaf(0)->m_refits, (std::vector<std::string>{"remeasure(0,100,0,1)"}));
}

TEST_F(FlowEngineTest, SeatsThatNeverShrinkStopTheRounds)
{
    FlowList list;
    FlowRow row;
    for (int i = 0; i < 3; ++i) {
        FlowSeat* seat = Add(row, {.measured = 100});
        seat->SetScaleMode(true, 0, 0); // cannot refit
        list.push_back({seat, 100, 0});
    }
    ShrinkByRemeasure(list, 500, 300, 0, &row.context);
    for (const FlowNode& node : list)
        EXPECT_EQ(node.value, 100);
    // A deficit above the total asks for 0 percent, not a negative one.
    FlowList one{{Add(row, {.measured = 100}), 100, 0}};
    ShrinkByRemeasure(one, 500, 100, 0, &row.context);
    EXPECT_EQ(row.Leaf(3)->m_refits.front(), "remeasure(0,0,0,0)");
    EXPECT_EQ(one[0].value, 0);
}

TEST_F(FlowEngineTest, UncountedSeatsAreSummedApart)
{
    FlowRow row;
    FlowSeat* seat = Add(row, {.type = kFixed, .value = 12});
    seat->m_counted = false;
    row.context.uncountedLength = 5;
    Flow(row, 100);
    EXPECT_EQ(row.context.uncountedLength, 17);
}

TEST_F(FlowEngineTest, ClosedFoldsTakeNoRoom)
{
    FlowRow row;
    Add(row, {.measured = 10});
    FlowSeat* begin = Add(row, {});
    static_cast<RecordingWidget*>(begin->GetWidget())->m_foldKind = 1;
    begin->SetFoldOpen(false);
    FlowSeat* inside = Add(row, {.measured = 10});
    inside->SetOwnRect(CGPRect(40, 0, 50, 10));
    FlowSeat* end = Add(row, {});
    static_cast<RecordingWidget*>(end->GetWidget())->m_foldKind = 3;
    Add(row, {.measured = 10});
    EXPECT_EQ(Flow(row, 100, 2), 22);
    EXPECT_EQ(row.Span(0, 0), std::make_pair(0, 10));
    EXPECT_EQ(row.Span(2, 0), std::make_pair(0, 0));
    EXPECT_EQ(row.Span(4, 0), std::make_pair(12, 22));
}

TEST_F(FlowEngineTest, AFrameRestrictsTheRange)
{
    FlowRow row;
    for (int i = 0; i < 4; ++i)
        Add(row, {.measured = 10});
    row.context.rangeFirst = row.Seat(1);
    row.context.rangeEnd = row.Seat(3);
    EXPECT_EQ(Flow(row, 100), 20);
    EXPECT_EQ(Sizes(row), (std::vector<int32_t>{0, 10, 10, 0}));
    EXPECT_EQ(row.horizontal.m_log, (std::vector<std::string>{"next(2,0)", "next(3,10)"}));
}

TEST_F(FlowEngineTest, BadInputNeitherCrashesNorOverflows)
{
    EXPECT_EQ(FlowArrangeSeats(nullptr, 0, 2, CGPRect(0, 0, 100, 10), nullptr), 0);
    FlowRow empty;
    EXPECT_EQ(FlowArrangeSeats(empty.Iterator(), 0, -5, CGPRect(0, 0, 100, 10), &empty.context), 0);

    FlowRow huge;
    Add(huge, {.type = kFixed, .value = INT_MAX});
    Add(huge, {.type = kFixed, .value = INT_MAX});
    EXPECT_EQ(Flow(huge, 100, -7), INT_MAX);

    FlowRow inverted;
    Add(inverted, {.type = kFill, .minimum = 50, .maximum = 10});
    Add(inverted, {.type = kCompress, .measured = 500, .minimum = 90, .maximum = 30});
    EXPECT_EQ(Flow(inverted, 20), 40);

    FlowRow extreme;
    Add(extreme, {.type = kPerTenThousand, .value = INT_MIN});
    Add(extreme, {.type = kEqual, .value = INT_MAX, .measured = 5});
    Add(extreme, {.measured = 10, .group = 31, .place = 0xFFFF});
    Flow(extreme, INT_MAX, INT16_MIN);
}

TEST_F(FlowEngineTest, NullSeatsAndIteratorsDoNothing)
{
    FlowRow row;
    Add(row, {.measured = 10});
    row.seats.insert(row.seats.begin(), nullptr);
    EXPECT_EQ(Flow(row, 100, 3), 10);
    EXPECT_EQ(row.Span(1, 0), std::make_pair(0, 10));
    const CGPRect rect(0, 0, 100, 10);
    PlaceSeatSized(nullptr, 0, rect, &row.context);
    EXPECT_EQ(StackSeatsAcross(nullptr, 1, rect, &row.context, true), 0);
    OverlaySeats(nullptr, 0, rect, &row.context, true);
    PlaceSeatsAlong(nullptr, 0, 2, 0, 50, &row.context, true);
    PlaceForeSeats(nullptr, 0, rect, &row.context);
    EXPECT_EQ(ArrangeSeatsHorz(nullptr, rect, &row.context, nullptr, true), 0);
    EXPECT_EQ(ArrangeSeatsVert(row.Iterator(), rect, nullptr, nullptr, true), 0);
    int32_t width = -1;
    int32_t height = -1;
    MeasureFlow(nullptr, nullptr, &width, &height, nullptr);
    EXPECT_EQ(width, 0);
    MeasureOverlay(nullptr, nullptr, &width, &height, nullptr);
    EXPECT_EQ(height, 0);
    FlowList empty;
    EXPECT_EQ(DistributeFillSpace(empty, 100, 5, 0, nullptr), 0);
    ShrinkByRemeasure(empty, 10, 10, 0, nullptr);
}

TEST_F(FlowEngineTest, ManyWeightedFillSeatsShareWithoutOverflow)
{
    FlowRow row;
    for (int i = 0; i < 10000; ++i)
        Add(row, {.type = kFill, .weight = 0xFFFF});
    EXPECT_EQ(Flow(row, 1000000), 1000000);
    EXPECT_EQ(row.Stored(0, 0), 100);
}

TEST_F(FlowEngineTest, AHundredThousandSeatsFlowWithoutRecursion)
{
    FlowRow row;
    for (int i = 0; i < 100000; ++i)
        Add(row, {.measured = 1});
    EXPECT_EQ(Flow(row, 10), 100000);
}

} // namespace
