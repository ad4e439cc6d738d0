/*
 * Tests what a seat does within a layout's passes: stepping into its child, deciding whether to
 * take part, measuring itself and consulting another seat or widget. The recorders hold each
 * seat's position and length, while the context carries the values that a seat changes for its
 * child and then puts back. A horizontal step that runs marks the seat for the vertical pass, so
 * the two steps are called in that order. Each test drives the seat by hand with the fixture's
 * context instead of arranging a whole window.
 */
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Compares field by field, so padding bytes in the record cannot affect the result.
bool SameState(const WidgetStateRecord& a, const WidgetStateRecord& b)
{
    return a.display == b.display && a.focus == b.focus && a.reserved == b.reserved &&
           a.selected == b.selected && a.enabled == b.enabled && a.inheritedEnabled == b.inheritedEnabled &&
           a.clicked == b.clicked && a.hover == b.hover && a.mouseState == b.mouseState && a.mark == b.mark &&
           a.styleSheets == b.styleSheets;
}

// A pass context over two normal recorders and a state record, as a layout hands it to
// its seats.
class SeatPassTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_context.recorders = {&m_horizontal, &m_vertical};
        m_context.state = &m_state;
        m_line = MakeRef<TestLine>(&m_log, "line", true);
        m_leaf = MakeRef<FixedLeaf>(&m_log, "leaf", 80, 40);
        m_seat = m_line->Add(m_leaf.Get());
        // A seat without a widget, used for the empty cases and as the seat that others consult.
        m_empty = m_line->Add(nullptr);
    }
    void TearDown() override
    {
        m_line = nullptr;
        m_leaf = nullptr;
        WidgetTest::TearDown();
    }

    // The recorders take true for horizontal, as do SetMinSize, SetHidden and SetConsult.
    // GetExtent, GetMeasuredSize, PlaceOnAxis and ConsultValue take true for vertical.
    CSeatRecorderNormal m_horizontal{true};
    CSeatRecorderNormal m_vertical{false};
    WidgetStateRecord m_state;
    ArrangeContext m_context;
    PassLog m_log;
    RefPtr<TestLine> m_line;
    RefPtr<FixedLeaf> m_leaf;
    LineSeat* m_seat = nullptr;
    LineSeat* m_empty = nullptr;
};

TEST_F(SeatPassTest, ASeatThatNeedNotRunOnlyCountsItsHoverLevel)
{
    struct Case
    {
        const char* name;
        uint8_t level;
        bool withCounters;
        int32_t first, second;
    };
    const Case cases[] = {
        {"level 1", 1, true, 1, 0},
        {"level 2", 2, true, 0, 1},
        {"level 0", 0, true, 0, 0},
        {"no counters", 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        // With both marks cleared neither step enters the leaf, which the empty log confirms.
        m_seat->SetHorzMark(false);
        m_seat->SetVertMark(false);
        m_leaf->SetHoverLevel(c.level);
        int32_t counters[2] = {0, 0};
        // Counters are optional: with none given the step must skip the counting.
        m_context.hoverCounters = c.withCounters ? counters : nullptr;
        m_seat->DoHorzArrange(&m_context, nullptr);
        // The horizontal step does not count, so one pair of steps adds the hover level once and
        // not twice.
        EXPECT_EQ(counters[0], 0);
        m_seat->DoVertArrange(&m_context, nullptr);
        // Level 1 goes to the first counter and level 2 to the second; level 0 is not counted.
        EXPECT_EQ(counters[0], c.first);
        EXPECT_EQ(counters[1], c.second);
        EXPECT_TRUE(m_log.empty());
        EXPECT_FALSE(m_seat->GetVertMark());
    }
}

TEST_F(SeatPassTest, TheHorizontalStepHandsTheSeatToTheVerticalPass)
{
    // Place takes a start and a length. Both axes are placed before the horizontal step because
    // the child's content box, 30 by 20, already needs the height.
    m_vertical.Place(m_seat, 5, 20);
    m_horizontal.Place(m_seat, 3, 30);
    m_context.rect.Set(1, 2, 3, 4);
    m_seat->SetVertMark(false);
    m_seat->DoHorzArrange(&m_context, nullptr);
    EXPECT_EQ(m_leaf->m_content, CGPRect(0, 0, 30, 20));
    // The step lends the context's rectangle to the child and restores it, since the next seat of
    // the layout uses the same context.
    EXPECT_EQ(m_context.rect, CGPRect(1, 2, 3, 4));
    EXPECT_FALSE(m_seat->GetHorzMark());
    // The mark was cleared above, so it was the horizontal step that asked for the vertical one;
    // the vertical step then clears it.
    EXPECT_TRUE(m_seat->GetVertMark());
    m_seat->DoVertArrange(&m_context, nullptr);
    EXPECT_FALSE(m_seat->GetVertMark());
    EXPECT_EQ(m_log, (PassLog{"leaf.h", "leaf.v"}));
}

TEST_F(SeatPassTest, AHiddenOrEmptySeatIsPassedOver)
{
    m_seat->SetDisplay(kDisplayHidden);
    for (LineSeat* seat : {m_seat, m_empty}) {
        seat->SetHorzMark(true);
        seat->SetVertMark(true);
        seat->SetOwnRect(CGPRect(1, 2, 3, 4));
        seat->DoHorzArrange(&m_context, nullptr);
        seat->DoVertArrange(&m_context, nullptr);
        // The marks survive, so the work is still pending for when the seat can be arranged.
        EXPECT_TRUE(seat->GetHorzMark());
        EXPECT_TRUE(seat->GetVertMark());
        EXPECT_EQ(RectOf(seat), CGPRect(1, 2, 3, 4));
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SeatPassTest, TheStateOverrideHoldsOnlyDuringTheChildsEntry)
{
    struct Case
    {
        const char* name;
        uint8_t override;
        uint8_t enabled;
    };
    // Override 1 forces enabled to 1, 2 copies the inherited value and 0 leaves the state alone.
    // The inherited 7 can be mistaken for neither a forced 1 nor the original 0.
    const Case cases[] = {{"forced", 1, 1}, {"inherited", 2, 7}, {"left", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_state = WidgetStateRecord();
        m_state.enabled = 0;
        m_state.inheritedEnabled = 7;
        m_state.mark = 3;
        m_state.hover = 1;
        const WidgetStateRecord before = m_state;
        m_seat->SetStateOverride(c.override);
        m_seat->SetHorzMark(true);
        m_seat->DoHorzArrange(&m_context, nullptr);
        EXPECT_EQ(m_leaf->m_stateInEntry.enabled, c.enabled);
        // The state record is shared through the context, so a change that outlived the child's
        // entry would leak into the seats after it.
        EXPECT_TRUE(SameState(m_state, before));
    }
}

// Mode 2 grows the seat by the child's first accumulator, 100 + 7 = 107, and mode 3 by the sum of
// the first two, 100 + 7 + 3 = 110. The same growth is added to the parent's third value: 3 + 7 =
// 10 or 3 + 10 = 13. A negative sum, -7 + 3 = -4, grows nothing, and sums that would overflow stop
// at INT_MAX.
TEST_F(SeatPassTest, AccumulatorsGrowTheSeatByItsMode)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t child[3];
        int32_t bottom;
        int32_t third;
    };
    const Case cases[] = {
        {"mode 2", 2, {7, 3, 0}, 107, 10},
        {"mode 3", 3, {7, 3, 0}, 110, 13},
        {"negative", 3, {-7, 3, 0}, 100, 3},
        {"mode 0", 0, {7, 3, 0}, 100, 3},
        {"saturating", 3, {INT_MAX, INT_MAX, 0}, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seat->m_accumulate = c.mode;
        m_vertical.Place(m_seat, 0, 100);
        const int32_t parent[3] = {1, 2, 3};
        std::copy_n(parent, 3, m_context.accumulators);
        // The parent's values from before the child's entry. The first two come back unchanged,
        // while the third comes back with the growth added.
        const int32_t saved[3] = {1, 2, 3};
        std::copy_n(c.child, 3, m_context.accumulators);
        m_seat->KeepPassAccumulators(&m_context, saved, true);
        EXPECT_EQ(RectOf(m_seat).bottom, c.bottom);
        EXPECT_EQ(m_context.accumulators[0], 1);
        EXPECT_EQ(m_context.accumulators[1], 2);
        EXPECT_EQ(m_context.accumulators[2], c.third);
    }
}

TEST_F(SeatPassTest, AChildsAccumulatorsReachTheSeatThroughTheStep)
{
    m_seat->m_accumulate = 2;
    m_context.accumulators[0] = 9;
    m_vertical.Place(m_seat, 0, 20);
    // A leaf that leaves 6 in the first accumulator, as a child with content to pass up would.
    struct Leaving : FixedLeaf
    {
        using FixedLeaf::FixedLeaf;
        int32_t OnVertArrange(const CGPRect*, ArrangeContext* context, ArrangeContext*) override
        {
            // The child starts from 0 and not from the parent's 9, so what it leaves is its own
            // amount alone.
            EXPECT_EQ(context->accumulators[0], 0);
            context->accumulators[0] = 6;
            return 0;
        }
    };
    RefPtr<Leaving> leaving = MakeRef<Leaving>(nullptr, "leaving", 0, 0);
    m_seat->SetWidget(leaving.Get());
    m_seat->SetVertMark(true);
    m_seat->DoVertArrange(&m_context, nullptr);
    // 20 + 6 = 26.
    EXPECT_EQ(RectOf(m_seat).bottom, 26);
    EXPECT_EQ(m_context.accumulators[0], 9);
    EXPECT_EQ(m_context.accumulators[2], 6);
}

// TakesPart and TakesPartInFlow give the same answer, but only the second has side effects. A mode
// 3 seat takes part in the first run and asks for a repeat, then stays out of the repeat. A mode 2
// seat takes part only while hovered, and otherwise raises the second hover counter.
TEST_F(SeatPassTest, TakingPartInAPass)
{
    struct Case
    {
        const char* name;
        uint8_t display;
        bool hidden;
        uint8_t passMode;
        uint8_t repeatFlag;
        uint8_t hover;
        bool takesPart;
        int32_t repeatRequests;
        int32_t secondCounter;
    };
    const Case cases[] = {
        {"plain", 0, false, 0, 0, 0, true, 0, 0},
        {"display 2", 2, false, 0, 0, 0, false, 0, 0},
        {"hidden on the axis", 0, true, 0, 0, 0, false, 0, 0},
        {"mode 3, first run", 0, false, 3, 0, 0, true, 1, 0},
        {"mode 3, repeat run", 0, false, 3, 1, 0, false, 0, 0},
        {"mode 2, not hovered", 0, false, 2, 0, 0, false, 0, 1},
        {"mode 2, hovered", 0, false, 2, 0, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seat->SetDisplay(c.display);
        m_seat->SetHidden(true, c.hidden);
        m_seat->SetPassMode(c.passMode);
        m_state.hover = c.hover;
        m_context.repeatFlag = c.repeatFlag;
        m_context.repeatRequests = 0;
        int32_t counters[2] = {0, 0};
        m_context.hoverCounters = counters;
        EXPECT_EQ(m_seat->TakesPart(0, &m_context), c.takesPart);
        // Asking through TakesPart must change nothing, or a seat asked more than once would be
        // counted more than once.
        EXPECT_EQ(m_context.repeatRequests, 0);
        EXPECT_EQ(counters[1], 0);
        EXPECT_EQ(m_seat->TakesPartInFlow(0, nullptr, &m_context, true), c.takesPart);
        EXPECT_EQ(m_context.repeatRequests, c.repeatRequests);
        EXPECT_EQ(counters[1], c.secondCounter);
        m_context.hoverCounters = nullptr;
        // The answer must not depend on whether counters are given.
        EXPECT_EQ(m_seat->TakesPartInFlow(0, nullptr, &m_context, true), c.takesPart);
    }
}

TEST_F(SeatPassTest, MeasuringASeat)
{
    struct Case
    {
        const char* name;
        bool empty;
        uint8_t scale;
        uint8_t mode;
        int32_t value;
        int32_t minimum;
        uint8_t passMode;
        int32_t width, height;
    };
    // The leaf measures 80 by 40. Scale 50 on the horizontal axis gives 80 * 50 / 100 = 40 and
    // leaves the height alone; mode 4 at 5000 gives 80 * 5000 / 10000 = 40; mode 8 adds its
    // number, 80 + 10 = 90. The fixed seat's 40 is raised to its minimum of 50, and without a
    // widget its height is 0.
    const Case cases[] = {
        {"plain", false, 100, 8, 0, 0, 0, 80, 40},
        {"scaled to half", false, 50, 8, 0, 0, 0, 40, 40},
        {"mode 4 at 5000", false, 100, 4, 5000, 0, 0, 40, 40},
        {"mode 8 plus 10", false, 100, 8, 10, 0, 0, 90, 40},
        {"fixed without widget", true, 100, 1, 40, 50, 0, 50, 0},
        {"mode 2 not hovered", false, 100, 8, 0, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "measured", 80, 40);
        LineSeat* seat = m_line->Add(c.empty ? nullptr : leaf.Get());
        seat->SetScale(0, c.scale);
        seat->SetHorzMode(c.mode, c.value);
        seat->SetMinSize(true, c.minimum);
        seat->SetPassMode(c.passMode);
        m_state.hover = 0;
        // Values that no case expects, so an output left unwritten is noticed, also where the
        // right answer is 0.
        int32_t width = -7;
        int32_t height = -7;
        seat->MeasureSeat(&m_context, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // Measuring leaves the seat's scale in the context, and the GetMeasuredSize call below is
        // made with that context.
        EXPECT_EQ(m_context.scale[0], c.scale);
        EXPECT_EQ(m_context.scale[1], 100);
        EXPECT_EQ(seat->GetMeasuredSize(&m_context, false), c.width);
        // Empties the seat and takes it off the line, so the next case starts from the two seats
        // made in SetUp.
        seat->DetachChild();
        seat->ClearChild();
        m_line->m_seats.pop_back();
    }
}

TEST_F(SeatPassTest, TheExtentIsTheRecordsCurrentLengthOrTheMeasuredSize)
{
    EXPECT_EQ(m_seat->GetExtent(nullptr, false), 80);
    m_seat->SetHorzMode(kModeFixed, 33);
    // A fixed mode stores its number as the current length, which then wins over the measured 80.
    // The vertical axis has no such setting and still answers the measured 40.
    EXPECT_EQ(m_seat->GetExtent(nullptr, false), 33);
    EXPECT_EQ(m_seat->GetExtent(nullptr, true), 40);
    m_horizontal.Place(m_seat, 0, 12);
    m_seat->PlaceOnAxis(false, 50, &m_context);
    EXPECT_EQ(RectOf(m_seat).left, 50);
    // Moving the seat keeps its recorded length: 50 + 12 = 62.
    EXPECT_EQ(RectOf(m_seat).right, 62);
}

TEST_F(SeatPassTest, AConsultingAxisTakesTheConsultedSeatsLength)
{
    struct Case
    {
        const char* name;
        uint8_t comparison;
        bool seatGiven;
        int32_t value;
    };
    // The consulted seat is 50 wide; the consulting seat measures 80.
    const Case cases[] = {
        {"smaller", 0, true, 50},
        {"unchanged", 1, true, 50},
        {"larger", 2, true, 80},
        {"larger without seat", 2, false, 50},
    };
    m_horizontal.Place(m_empty, 10, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seat->SetConsult(true, m_empty, c.comparison);
        const CSeatArrangeInfo* info = m_seat->GetArrangeInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ConsultValue(&m_context, false, c.seatGiven ? m_seat : nullptr), c.value);
        // Consulting was set for the horizontal axis only, so the vertical one answers 0.
        EXPECT_EQ(info->ConsultValue(&m_context, true, m_seat), 0);
        // ConsultSize answers for a consulted widget, not for a consulted seat. Once the leaf
        // itself is consulted below, it gives the leaf's measured 80.
        EXPECT_EQ(info->ConsultSize(false), 0);
    }
    m_seat->SetConsult(true, m_leaf.Get(), 0);
    EXPECT_EQ(m_seat->GetArrangeInfo()->ConsultSize(false), 80);
    m_seat->SetHorzMode(kModeSize, 0);
    // Changing to another mode ends the consulting, so the answer falls back to 0.
    EXPECT_EQ(m_seat->GetArrangeInfo()->ConsultValue(&m_context, false, m_seat), 0);
}

TEST_F(SeatPassTest, TheSeatsConsultSizesComeFromItsSettingsUnlessItSharesTheMode)
{
    // The consulted seat is 50 wide; the consulting seat measures 80.
    m_horizontal.Place(m_empty, 10, 50);
    // Nothing is consulted yet, so both sizes are 0.
    EXPECT_EQ(m_seat->GetConsultSize(&m_context, 0), 0);
    EXPECT_EQ(m_seat->GetConsultMeasure(0), 0);
    m_seat->SetConsult(true, m_empty, 2);
    // The larger of the consulted 50 and the seat's own 80. Index 1, the vertical axis, has no
    // consulting and answers 0.
    EXPECT_EQ(m_seat->GetConsultSize(&m_context, 0), 80);
    EXPECT_EQ(m_seat->GetConsultSize(&m_context, 1), 0);
    m_seat->SetConsult(true, m_leaf.Get(), 0);
    EXPECT_EQ(m_seat->GetConsultMeasure(0), 80);
    EXPECT_EQ(m_seat->GetConsultMeasure(1), 0);
    // Sharing the mode on the horizontal axis turns the 80 just checked into 0.
    m_seat->SetModeShared(true, true);
    EXPECT_EQ(m_seat->GetConsultSize(&m_context, 0), 0);
    EXPECT_EQ(m_seat->GetConsultMeasure(0), 0);
}

TEST_F(SeatPassTest, AHookRunsTwiceWhenAModeThreeSeatAsksForIt)
{
    m_empty->SetPassMode(3);
    m_empty->SetOwnRect(CGPRect(0, 0, 0, 0));
    // A value that the passes must put back: requests are counted afresh for the line's own seats
    // and must not reach the caller's count.
    m_context.repeatRequests = 5;
    m_context.rect.Set(0, 0, 100, 100);
    m_line->DoHorzArrange(&m_context, nullptr);
    m_line->DoVertArrange(&m_context, nullptr);
    // Each pass logs the hook two times, because the mode 3 seat asks for a repeat during the
    // first run.
    EXPECT_EQ(m_line->m_runs, (std::vector<std::string>{"h:01", "h+:0", "v:01", "v+:0"}));
    EXPECT_EQ(m_context.repeatFlag, 0);
    EXPECT_EQ(m_context.repeatRequests, 5);

    m_line->m_runs.clear();
    m_line->m_forcesRepeat = true;
    m_line->DoHorzArrange(&m_context, nullptr);
    EXPECT_EQ(m_line->m_runs.size(), 2u);
    // With the flag already set the pass counts as the repeat itself, so the hook runs once, 2 + 1
    // = 3, even though the line forces repeats. The caller's flag is still 1 afterwards.
    m_context.repeatFlag = 1;
    m_line->DoVertArrange(&m_context, nullptr);
    EXPECT_EQ(m_line->m_runs.size(), 3u);
    EXPECT_EQ(m_context.repeatFlag, 1);
}

} // namespace
