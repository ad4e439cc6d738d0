/*
 * Checks the arithmetic that aligns, sizes and places a seat in a rectangle, one axis at a time,
 * with 0 for horizontal and 1 for vertical. Later tests go up a level, to the calls that also run
 * the widget's own pass, to the counters for floating seats and to the default buddy layouter,
 * which combines these steps. The fixture's frame supplies a shared context, through which a pass
 * hands back its result, origin and counters. A small grid closes the file by checking the base
 * class's default answers.
 */
#include <climits>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/layouters/CLQBuddyLayouterDefault.h"
#include "gui/widgets/layouters/IGPGriddingImpl.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

class SeatSpaceTest : public WidgetTest
{
protected:
    // Each call replaces leaf, so leaf refers to the widget of the latest seat only. Reports have
    // to be set after this call to reach that seat.
    RecordingSeat* SeatWith(int32_t width, int32_t height)
    {
        leaf = MakeRef<SizedLeaf>(width, height);
        return layout->AddSeat(leaf.Get());
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<SizedLeaf> leaf;
    TestArrangeFrame frame;
};

TEST(AlignInSpaceTest, PlacesTheSpanByCode)
{
    struct Case
    {
        const char* name;
        uint8_t code;
        int32_t length;
        int32_t extra;
        int32_t expected;
    };
    // In a space of 100, centring 40 gives (100 - 40) / 2 = 30, and centring 140 gives -20, which
    // code 7 holds at 0. An extra of 20 moves the centred 40 from 30 to 40. For a length of 90 it
    // would move 5 to 15 and end at 105, past the space, so the extra is dropped and 5 stays.
    constexpr Case kCases[] = {
        {"start", 1, 40, 0, 0},
        {"centre", 2, 40, 0, 30},
        {"end", 3, 40, 0, 60},
        {"centre not beyond", 7, 40, 0, 30},
        {"unknown code", 5, 40, 0, 0},
        {"longer at start", 1, 140, 0, 0},
        {"longer centred", 2, 140, 0, -20},
        {"longer at end", 3, 140, 0, -40},
        {"longer not beyond", 7, 140, 0, 0},
        {"extra fits", 2, 40, 20, 40},
        {"extra would pass the end", 2, 90, 20, 5},
    };
    const CGPRect rect(0, 0, 100, 10);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlignInSpace(c.code, 0, c.length, rect, c.extra), c.expected);
        // The same numbers must hold on the other axis, so the rectangle is turned to be 100 high.
        EXPECT_EQ(AlignInSpace(c.code, 1, c.length, CGPRect(0, 0, 10, 100), c.extra), c.expected);
    }
}

TEST(AlignInSpaceTest, SaturatesNearTheEndsOfTheRange)
{
    const CGPRect wide(INT_MAX - 10, 0, INT_MAX, 10);
    // Taking a length of -INT_MAX from the right edge would give twice INT_MAX, so the result
    // stops at INT_MAX.
    EXPECT_EQ(AlignInSpace(3, 0, -INT_MAX, wide, 0), INT_MAX);
    EXPECT_EQ(AlignInSpace(2, 0, INT_MIN, wide, INT_MAX), INT_MAX);
    // This one lands exactly on the lower end: -1 - INT_MAX is INT_MIN.
    EXPECT_EQ(AlignInSpace(3, 0, INT_MAX, CGPRect(INT_MIN, 0, -1, 1), 0), INT_MIN);
    EXPECT_EQ(AlignInSpace(7, 0, INT_MAX, CGPRect(0, 0, INT_MAX, 1), 0), 0);
}

TEST_F(SeatSpaceTest, SizesTheSeatByItsArrangeType)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t value;
        int32_t stored;
        int32_t expected;
        int32_t overflow;
    };
    // The space is 100 long and the seat measures 30. Modes 10 and 12 take the smaller and larger
    // of 100 and the measured 30, while 11 and 13 do so with the stored 130. Overflow is the part
    // beyond the space, so 130 gives 30 and 15000 per ten thousand gives 150 with 50 over; a
    // shorter seat gives 0, not a negative number.
    constexpr Case kCases[] = {
        {"fixed keeps the stored size", 1, 40, 40, 40, 0},
        {"per ten thousand", 2, 5000, 0, 50, 0},
        {"fill", 7, 0, 0, 100, 0},
        {"fill less than size", 10, 0, 0, 30, 0},
        {"fill more than size", 12, 0, 0, 100, 0},
        {"fill less than fixed", 11, 0, 130, 100, 0},
        {"fill more than fixed", 13, 0, 130, 130, 30},
        {"size", 8, 0, 0, 30, 0},
        {"per ten thousand past the space", 3, 15000, 0, 150, 50},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingSeat* seat = SeatWith(30, 10);
        seat->SetHorzMode(c.mode, c.value);
        seat->SetSize(0, c.stored);
        // The seed of -7 shows that the call writes the overflow even when it is 0.
        frame.context.passResult[0] = -7;
        EXPECT_EQ(SizeSeatInSpace(seat, 0, CGPRect(10, 0, 110, 50), &frame.context), c.expected);
        EXPECT_EQ(seat->GetStoredSize(0), c.expected);
        EXPECT_EQ(frame.context.passResult[0], c.overflow);
        CGPRect placed;
        seat->GetOwnRect(&placed);
        EXPECT_EQ(placed.left, 10);
        EXPECT_EQ(placed.right, 10 + c.expected);
    }
}

TEST_F(SeatSpaceTest, APerTenThousandProductSaturates)
{
    RecordingSeat* seat = SeatWith(0, 0);
    seat->SetVertMode(2, INT_MAX);
    // INT_MAX times INT_MAX / 10000 is far beyond the range, so the size stops at INT_MAX. The
    // null context means there is nowhere to put an overflow, and the size is still returned.
    EXPECT_EQ(SizeSeatInSpace(seat, 1, CGPRect(0, 0, 10, INT_MAX), nullptr), INT_MAX);
    EXPECT_EQ(SizeSeatInSpace(nullptr, 1, CGPRect(0, 0, 10, 10), &frame.context), 0);
}

TEST_F(SeatSpaceTest, PlacesASeatByItsAlignment)
{
    RecordingSeat* seat = SeatWith(30, 10);
    seat->SetAligns(3, 2);
    // The return value is the seat's length on the axis, not its position. The positions show in
    // the rectangle below: 100 - 30 = 70 at the end, (50 - 10) / 2 = 20 in the centre.
    EXPECT_EQ(PlaceSeatAligned(seat, 0, CGPRect(0, 0, 100, 50), &frame.context), 30);
    EXPECT_EQ(PlaceSeatAligned(seat, 1, CGPRect(0, 0, 100, 50), &frame.context), 10);
    CGPRect placed;
    seat->GetOwnRect(&placed);
    EXPECT_EQ(placed, CGPRect(70, 20, 100, 30));
}

TEST_F(SeatSpaceTest, ArrangesASeatAtTheRectangleCorner)
{
    RecordingSeat* seat = SeatWith(30, 10);
    frame.horizontal.Place(seat, 5, 30);
    frame.context.origin = CGPPoint(1, 2);
    leaf->m_report[0] = 20;
    // The widget runs with the rectangle's corner as origin, and the caller's origin is put back
    // afterwards. Without option B the reported 20 changes nothing and the call returns 0.
    EXPECT_EQ(ArrangeSeatAt(seat, CGPRect(5, 6, 50, 60), &frame.context, nullptr), 0);
    ASSERT_EQ(leaf->m_origins.size(), 1u);
    EXPECT_EQ(leaf->m_origins[0], CGPPoint(5, 6));
    EXPECT_EQ(frame.context.origin, CGPPoint(1, 2));
    EXPECT_EQ(frame.context.passResult[0], 0);
    // With option B the seat shrinks to what its pass reported.
    seat->SetAxisOptionB(true, true);
    // The return value is now the length given up, 30 - 20 = 10, and the pass result is cleared
    // rather than left at 20.
    EXPECT_EQ(ArrangeSeatAt(seat, CGPRect(5, 6, 50, 60), &frame.context, nullptr), 10);
    EXPECT_EQ(frame.horizontal.GetLength(seat), 20);
    EXPECT_EQ(frame.context.passResult[0], 0);
    leaf->m_report[1] = 3;
    EXPECT_EQ(ArrangeSeatAtVert(seat, CGPRect(0, 0, 9, 9), &frame.context, nullptr), 0);
    EXPECT_EQ(frame.context.passResult[1], 0);
    EXPECT_EQ(ArrangeSeatAt(nullptr, CGPRect(), &frame.context, nullptr), 0);
}

TEST_F(SeatSpaceTest, PlacesAndArrangesASeat)
{
    RecordingSeat* seat = SeatWith(30, 10);
    leaf->m_report[1] = 4;
    EXPECT_EQ(PlaceAndArrangeHorz(CGPRect(0, 0, 100, 50), seat, &frame.context, nullptr), 30);
    // The height of 10 less the reported 4 gives 6. The horizontal call has to come first, because
    // the rectangle seen in this second pass already has the width of 30.
    EXPECT_EQ(PlaceAndArrangeVert(CGPRect(0, 0, 100, 50), seat, &frame.context, nullptr), 6);
    ASSERT_EQ(leaf->m_rects.size(), 2u);
    EXPECT_EQ(leaf->m_rects[1], CGPRect(0, 0, 30, 10));
}

TEST(CountFloatingSeatTest, CountsPassModesInTheHoverCounters)
{
    struct Case
    {
        uint8_t mode;
        bool count;
        int32_t first;
        int32_t second;
    };
    constexpr Case kCases[] = {
        {0, true, 0, 0}, {1, true, 1, 0}, {2, true, 0, 1}, {3, true, 1, 0}, {1, false, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ArrangeContext context;
        int32_t counters[2] = {0, 0};
        // The counters are not attached yet, so this call must leave them untouched; the expected
        // values are those of the second call alone. Modes 1 and 3 raise the first counter, mode 2
        // the second, mode 0 neither.
        CountFloatingSeat(c.mode, &context, c.count);
        context.hoverCounters = counters;
        CountFloatingSeat(c.mode, &context, c.count);
        EXPECT_EQ(counters[0], c.first);
        EXPECT_EQ(counters[1], c.second);
    }
}

TEST_F(SeatSpaceTest, CountsTheSeatsOwnPassMode)
{
    RecordingSeat* seat = SeatWith(1, 1);
    seat->SetPassMode(2);
    int32_t counters[2] = {0, 0};
    frame.context.hoverCounters = counters;
    // The seat's own mode is returned as well as counted, and a null seat gives 0.
    EXPECT_EQ(CountSeatFloat(seat, &frame.context, true), 2);
    EXPECT_EQ(counters[1], 1);
    EXPECT_EQ(CountSeatFloat(nullptr, &frame.context, true), 0);
}

TEST_F(SeatSpaceTest, TheBuddyLayouterCentresTheSeatAndReportsItsLength)
{
    CLQBuddyLayouterDefault layouter;
    RecordingSeat* seat = SeatWith(30, 10);
    seat->SetAligns(2, 2);
    seat->SetPassMode(1);
    int32_t counters[2] = {0, 0};
    frame.context.hoverCounters = counters;
    const CGPRect rect(0, 0, 100, 50);
    EXPECT_EQ(layouter.GetInfo(), nullptr);
    EXPECT_EQ(layouter.ArrangeHorz(layout.Get(), &rect, seat, &frame.context, nullptr), 30);
    EXPECT_EQ(frame.context.passResult[0], 30);
    EXPECT_EQ(layouter.ArrangeVert(layout.Get(), &rect, seat, &frame.context, nullptr), 10);
    EXPECT_EQ(frame.context.passResult[1], 10);
    CGPRect placed;
    seat->GetOwnRect(&placed);
    EXPECT_EQ(placed, CGPRect(35, 20, 65, 30));
    // The seat is counted once in each axis pass, so one seat arranged both ways gives 2.
    EXPECT_EQ(counters[0], 2);
    EXPECT_EQ(layouter.ArrangeHorz(layout.Get(), &rect, nullptr, &frame.context, nullptr), 0);
}

TEST_F(SeatSpaceTest, TheBuddyLayouterShortensTheSpaceByTheGap)
{
    struct Case
    {
        const char* name;
        bool negative;
        int32_t left;
    };
    // The gap of 20 leaves 80, and centring 30 in that gives 25. A gap at the start pushes the
    // space along as well, so the seat begins at 20 + 25 = 45.
    constexpr Case kCases[] = {{"gap at the end", false, 25}, {"gap at the start", true, 45}};
    CLQBuddyLayouterDefault layouter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingSeat* seat = SeatWith(30, 10);
        seat->SetAligns(2, 1);
        seat->SetGapSetting(0, false, c.negative, 20);
        leaf->m_report[0] = 5;
        const CGPRect rect(0, 0, 100, 50);
        // The result is the length of 30 less the 5 the widget reported, although the seat was
        // centred with its full 30.
        EXPECT_EQ(layouter.ArrangeHorz(layout.Get(), &rect, seat, &frame.context, nullptr), 25);
        CGPRect placed;
        seat->GetOwnRect(&placed);
        EXPECT_EQ(placed.left, c.left);
    }
}

// The gridding base answers one row and one column, no header and no cell widget.
class OneCellGrid final : public IGPGriddingImpl
{
public:
    IGPWidgetImpl* GetRowWidget(int32_t) override { return nullptr; }
    int32_t GetRowHeight(int32_t) override { return 0; }
    IGPWidgetImpl* GetColumnWidget(int32_t) override { return nullptr; }
    int32_t GetColumnWidth(int32_t) override { return 0; }
    int32_t GetCellExtra(int32_t, int32_t) override { return 0; }
    void AskOwner(uintptr_t, uintptr_t, uintptr_t) override {}
};

TEST(IGPGriddingImplTest, AnswersOneRowAndOneColumn)
{
    OneCellGrid grid;
    IGPGridding& gridding = grid;
    EXPECT_EQ(gridding.GetHeaderExtent(), 0);
    EXPECT_EQ(gridding.GetRowCount(), 1);
    EXPECT_EQ(gridding.GetColumnCount(), 1);
    // The cell lies outside the one row and one column, and the answer is still null.
    EXPECT_EQ(gridding.GetCellWidget(3, 4), nullptr);
}

} // namespace
