#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/support/TestLayouts.h"

// A box without draw levels walks its ring and passes over the seats whose rectangles do
// not hold the point; a box whose levels are all 0 again walks its level lists and tests
// every seat. Both must leave the same answer and the same record in the event.

namespace {

// A leaf that counts the hit tests that reach it: every seat's test asks its widget's
// margins before it looks at the point.
class CountingLeaf final : public FixedLeaf
{
public:
    CountingLeaf(int* tests, int32_t width, int32_t height)
        : FixedLeaf(nullptr, "", width, height), m_tests(tests)
    {
    }

    void ApplyMargins(CGPRect* rect) override
    {
        ++*m_tests;
        FixedLeaf::ApplyMargins(rect);
    }

private:
    int* m_tests; // borrowed from the test
};

struct BoxRow
{
    RefPtr<CLKLayoutBox> box;
    std::vector<IGPWidgetSeatImpl*> seats;
    std::vector<RefPtr<CountingLeaf>> leaves;
};

// Leaves of widths 4, 7, 10, ... in a box of the direction, arranged from (0, 0); with
// testEvery, the box's levels are set and all put back to 0, so that it tests every seat.
BoxRow MakeRow(uint8_t direction, int count, int* tests, bool testEvery)
{
    BoxRow row{MakeRef<CLKLayoutBox>(direction, 1u), {}, {}};
    for (int index = 0; index < count; ++index) {
        const int32_t extent = 4 + 3 * (index % 5);
        row.leaves.push_back(
            MakeRef<CountingLeaf>(tests, direction == 0 ? extent : 9, direction == 0 ? 9 : extent));
        row.seats.push_back(row.box->InsertChild(row.leaves.back().Get(), false));
    }
    if (testEvery) {
        row.box->SetSeatDrawLevel(row.seats[0], 1);
        row.box->SetSeatDrawLevel(row.seats[0], 0);
    }
    const CGPRect area(0, 0, 4000, 4000);
    ArrangeWidget(row.box.Get(), &area, 0, nullptr);
    return row;
}

struct HitRecord
{
    int leaf; // -1: none
    int hitSeat;
    int lastSeat;
    int testedSeat;
    uint8_t before;
    CGPRect rect;
    CGPPoint origin;
};

int IndexOf(const std::vector<IGPWidgetSeatImpl*>& seats, IGPWidgetSeatImpl* seat)
{
    for (size_t index = 0; index < seats.size(); ++index) {
        if (seats[index] == seat)
            return static_cast<int>(index);
    }
    return -1;
}

HitRecord HitIn(const BoxRow& row, const CGPPoint& point, const CGPPoint& origin, uint8_t before)
{
    SpySurface surface;
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    event.surface = &surface;
    event.origin = origin;
    event.beforeSeat = before;
    IGPWidgetImpl* hit = row.box->ChildAt(&point, false, &event);
    int leaf = -1;
    for (size_t index = 0; index < row.leaves.size(); ++index) {
        if (row.leaves[index].Get() == hit)
            leaf = static_cast<int>(index);
    }
    return HitRecord{leaf,
                     IndexOf(row.seats, event.hitSeat),
                     IndexOf(row.seats, event.lastSeat),
                     IndexOf(row.seats, event.testedSeat),
                     event.beforeSeat,
                     event.rect,
                     event.origin};
}

void ExpectSameRecord(const HitRecord& walked, const HitRecord& tested)
{
    EXPECT_EQ(walked.leaf, tested.leaf);
    EXPECT_EQ(walked.hitSeat, tested.hitSeat);
    EXPECT_EQ(walked.lastSeat, tested.lastSeat);
    EXPECT_EQ(walked.testedSeat, tested.testedSeat);
    EXPECT_EQ(walked.before, tested.before);
    EXPECT_EQ(walked.rect, tested.rect);
    EXPECT_EQ(walked.origin, tested.origin);
}

// Seats with margins (the before byte reads the rectangle less them), a hidden seat and
// seats without a widget (their tests stop before the before byte), in both directions,
// at points on, between, before and after the seats, with the event's origin moved.
TEST(CLKLayoutBoxHitTest, PassingSeatsOverLeavesTheRecordOfTestingEach)
{
    struct Case
    {
        const char* name;
        uint8_t direction;
        CGPPoint point;
        CGPPoint origin;
    };
    const Case cases[] = {
        {"on the first", 0, {1, 3}, {0, 0}},        {"on a middle one", 0, {40, 3}, {0, 0}},
        {"on a margin", 0, {51, 3}, {0, 0}},        {"below the row", 0, {40, 30}, {0, 0}},
        {"after the last", 0, {900, 3}, {0, 0}},    {"before the first", 0, {-5, 3}, {0, 0}},
        {"on the hidden one", 0, {115, 3}, {0, 0}}, {"moved origin", 0, {140, 23}, {100, 20}},
        {"vertical, on one", 1, {3, 40}, {0, 0}},   {"vertical, past all", 1, {3, 900}, {0, 0}},
        {"vertical, beside", 1, {30, 40}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int tests = 0;
        BoxRow rows[2] = {MakeRow(c.direction, 24, &tests, false), MakeRow(c.direction, 24, &tests, true)};
        for (BoxRow& row : rows) {
            row.leaves[5]->SetMargins(2, 1, 3, 0);
            row.leaves[20]->SetMargins(0, 0, 1, 1);
            row.seats[12]->SetDisplay(kDisplayHidden);
            row.seats[22]->SetWidget(nullptr);
            row.seats[23]->SetWidget(nullptr);
        }
        for (uint8_t before : {uint8_t{0}, uint8_t{1}}) {
            SCOPED_TRACE(before);
            ExpectSameRecord(HitIn(rows[0], c.point, c.origin, before),
                             HitIn(rows[1], c.point, c.origin, before));
        }
    }
}

// A widget whose margins reach below its seat is hit there, where no seat's rectangle holds
// the point, for as long as its margins reach out, and the seats are passed over again once
// they no longer do.
TEST(CLKLayoutBoxHitTest, MarginsReachingOutsideTheSeatAreHitThere)
{
    int tests = 0;
    BoxRow row = MakeRow(0, 8, &tests, false);
    CGPRect third;
    row.seats[3]->GetOwnRect(&third);
    const CGPPoint below(third.left + 1, third.bottom + 2);
    EXPECT_EQ(HitIn(row, below, CGPPoint(), 0).leaf, -1);
    row.leaves[3]->SetMargins(0, 0, 0, -3);
    EXPECT_TRUE(IGPWidgetImpl::InsetsMayReachOut());
    const HitRecord hit = HitIn(row, below, CGPPoint(), 0);
    EXPECT_EQ(hit.leaf, 3);
    EXPECT_EQ(hit.rect, third);
    row.leaves[3]->SetMargins(0, 0, 0, 0);
    EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
    tests = 0;
    EXPECT_EQ(HitIn(row, below, CGPPoint(), 0).leaf, -1);
    EXPECT_EQ(tests, 1) << "the seats are passed over again";
}

// The work of a hit no longer grows with the seats before it: the seat under the point and
// the one passed over last before it are tested, however long the row.
TEST(CLKLayoutBoxHitTest, AHitTestsTheSameSeatsInRowsOfTwoLengths)
{
    const auto testsToHitLast = [](int count) {
        int tests = 0;
        BoxRow row = MakeRow(0, count, &tests, false);
        CGPRect last;
        row.seats.back()->GetOwnRect(&last);
        tests = 0;
        EXPECT_EQ(HitIn(row, CGPPoint(last.left, 3), CGPPoint(), 0).leaf, count - 1);
        const int toHit = tests;
        tests = 0;
        EXPECT_EQ(HitIn(row, CGPPoint(last.right + 5, 3), CGPPoint(), 0).leaf, -1);
        return std::vector<int>{toHit, tests};
    };
    EXPECT_EQ(testsToHitLast(1000), testsToHitLast(100));
    EXPECT_EQ(testsToHitLast(100), (std::vector<int>{2, 1}));
}

} // namespace
