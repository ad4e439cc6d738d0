/*
 * Arranges a small tree of lines and leaves through ArrangeWidget and ArrangeWidgetSimple, and
 * checks the seat rectangles together with a log of the passes. The horizontal pass goes through
 * the whole tree before the vertical one starts, and a line's hook is logged after its children. A
 * widget asked again under the same conditions skips its passes, so the log shows what was really
 * redone. The tests clear the log just before the call they judge.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A column of two fixed leaves and a row, the row holding two more fixed leaves.
class ArrangeWidgetTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_column = MakeRef<TestLine>(&m_log, "column", true);
        m_row = MakeRef<TestLine>(&m_log, "row", false);
        const char* names[] = {"a", "b", "c", "d"};
        for (const char* name : names)
            m_leaves.push_back(MakeRef<FixedLeaf>(&m_log, name, 5, 5));
        m_seats.push_back(m_column->Add(m_leaves[0].Get()));
        m_seats.push_back(m_column->Add(m_leaves[1].Get()));
        m_seats.push_back(m_column->Add(m_row.Get()));
        m_seats.push_back(m_row->Add(m_leaves[2].Get()));
        m_seats.push_back(m_row->Add(m_leaves[3].Get()));
        // Heights for the column's three seats, which stack to edges at 20, 50 and 60. The widths
        // 40 and 25 below put the row's edges at 40 and 65.
        const int32_t sizes[] = {20, 30, 10};
        for (int index = 0; index < 3; ++index)
            m_seats[index]->SetVertMode(kModeFixed, sizes[index]);
        m_seats[3]->SetHorzMode(kModeFixed, 40);
        m_seats[4]->SetHorzMode(kModeFixed, 25);
    }
    void TearDown() override
    {
        m_column = nullptr;
        m_row = nullptr;
        m_leaves.clear();
        WidgetTest::TearDown();
    }

    PassLog m_log;
    RefPtr<TestLine> m_column;
    RefPtr<TestLine> m_row;
    std::vector<RefPtr<FixedLeaf>> m_leaves;
    // Plain pointers: entries 0 to 2 are the column's seats and entries 3 and 4 the row's.
    std::vector<LineSeat*> m_seats;
};

TEST_F(ArrangeWidgetTest, ATreeArrangesInTwoPassesAndAgainOnlyWhereItChanged)
{
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
    EXPECT_EQ(RectOf(m_seats[0]), CGPRect(0, 0, 100, 20));
    EXPECT_EQ(RectOf(m_seats[1]), CGPRect(0, 20, 100, 50));
    EXPECT_EQ(RectOf(m_seats[2]), CGPRect(0, 50, 100, 60));
    // Seat rectangles are relative to the line that holds them, so the row's first seat starts at
    // 0, 0 although the row itself lies at y 50.
    EXPECT_EQ(RectOf(m_seats[3]), CGPRect(0, 0, 40, 10));
    EXPECT_EQ(RectOf(m_seats[4]), CGPRect(40, 0, 65, 10));
    EXPECT_EQ(m_log, (PassLog{"column.h", "a.h", "b.h", "row.h", "c.h", "d.h", "row.hook", "column.hook",
                              "column.v", "a.v", "b.v", "row.v", "c.v", "d.v", "row.hook", "column.hook"}));

    m_log.clear();
    ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
    EXPECT_EQ(m_log, PassLog{}) << "nothing changed: the column's own passes are skipped too";

    m_log.clear();
    m_seats[4]->SetHorzMode(kModeFixed, 35);
    // The request is made at the leaf but has to reach the column, which would otherwise skip its
    // passes as in the run above.
    m_leaves[3]->RequestArrange();
    ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
    // The right edge moves to 40 + 35 = 75.
    EXPECT_EQ(RectOf(m_seats[4]), CGPRect(40, 0, 75, 10));
    EXPECT_EQ(RectOf(m_seats[3]), CGPRect(0, 0, 40, 10));
    // Only the path from the column to d runs; a, b and c did not change and leave no entry.
    EXPECT_EQ(m_log, (PassLog{"column.h", "row.h", "d.h", "row.hook", "column.hook", "column.v", "row.v",
                              "d.v", "row.hook", "column.hook"}));
}

// The column arranged again by itself runs its passes only when something it reads changed
// since the last time: each row changes one thing and arranges with its rectangle and repeat
// flag, after an arrangement with nothing changed that runs no pass.
TEST_F(ArrangeWidgetTest, AnArrangementAskedAgainRunsOnlyAfterAChange)
{
    const CGPRect area(0, 0, 100, 100);
    struct Case
    {
        // Shown by SCOPED_TRACE when a case fails.
        const char* name;
        // Runs after the log is cleared and before the arrangement being judged.
        std::function<void()> change;
        CGPRect rect;
        // The plain calls before each case count as flag 0: asking again with 0 runs nothing,
        // while 1 does.
        uint8_t repeatFlag;
        bool runs;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, area, 0, false},
        {"another rectangle", [] {}, CGPRect(0, 0, 80, 100), 0, true},
        {"the repeat flag", [] {}, area, 1, true},
        {"a leaf asks for an arrangement", [this] { m_leaves[2]->RequestArrange(); }, area, 0, true},
        {"the column's size dropped", [this] { m_column->DropSizeCache(true); }, area, 0, true},
        {"the row's seat hidden", [this] { m_seats[2]->SetDisplay(2); }, area, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the hiding done by the last case; the other cases find the seat shown already.
        m_seats[2]->SetDisplay(0);
        // The first call absorbs what the previous case left behind, such as a different rectangle
        // or a dropped size. The second starts from a settled tree, so whatever runs after the log
        // is cleared comes from this case alone.
        ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
        ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
        m_log.clear();
        c.change();
        ArrangeWidget(m_column.Get(), &c.rect, c.repeatFlag, nullptr);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "column.h"), c.runs ? 1 : 0);
    }
}

// The row arranged by itself, then within the column in another rectangle: its next
// arrangement by itself in the first rectangle runs again and puts its seats back.
TEST_F(ArrangeWidgetTest, AnArrangementByTheParentMeanwhileIsNotKept)
{
    const CGPRect alone(0, 0, 30, 10);
    ArrangeWidgetSimple(m_row.Get(), &alone, nullptr);
    // The row is only 30 wide here, yet fixed seats keep their lengths and run past it to 65.
    EXPECT_EQ(RectOf(m_seats[4]), CGPRect(40, 0, 65, 10));
    m_seats[4]->SetHorzMode(kModeFixed, 15);
    m_row->RequestArrange();
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
    // 40 + 15 = 55, set while the column arranges the row in a rectangle other than the row's own.
    EXPECT_EQ(RectOf(m_seats[4]), CGPRect(40, 0, 55, 10));
    m_seats[4]->SetHorzMode(kModeFixed, 25);
    m_log.clear();
    // Same rectangle as the row's own first arrangement. If that arrangement were still remembered
    // as current, the pass would be skipped and the seat would stay at 55 instead of 65.
    ArrangeWidgetSimple(m_row.Get(), &alone, nullptr);
    EXPECT_EQ(RectOf(m_seats[4]), CGPRect(40, 0, 65, 10));
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "row.h"), 1);
}

// A leaf that keeps a copy of the context its horizontal entry saw.
class ContextLeaf final : public FixedLeaf
{
public:
    ContextLeaf() : FixedLeaf(nullptr, "leaf", 1, 1) {}

    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        // Copies the values before the base entry runs, so the test sees what the leaf was handed
        // and can read it after ArrangeWidget has returned.
        m_seen = *context;
        m_parent = parent;
        FixedLeaf::DoHorzArrange(context, parent);
    }

    ArrangeContext m_seen;
    // Starts as a non-null marker, so a null found afterwards proves that the entry ran and was
    // given no parent context.
    ArrangeContext* m_parent = reinterpret_cast<ArrangeContext*>(1);
};

TEST_F(ArrangeWidgetTest, TheContextStartsWithItsOwnValues)
{
    RefPtr<ContextLeaf> leaf = MakeRef<ContextLeaf>();
    const CGPRect area(3, 4, 50, 60);
    ArrangeWidget(leaf.Get(), &area, 1, nullptr);
    const ArrangeContext& seen = leaf->m_seen;
    EXPECT_EQ(leaf->m_parent, nullptr);
    EXPECT_EQ(seen.passResult[0], -1);
    EXPECT_EQ(seen.passResult[1], -1);
    EXPECT_EQ(seen.availableWidth, -1);
    EXPECT_EQ(seen.origin, CGPPoint(0, 0));
    EXPECT_EQ(seen.rect, area);
    EXPECT_EQ(seen.scale[0], 100);
    EXPECT_EQ(seen.scale[1], 100);
    EXPECT_EQ(seen.hoverCounters, nullptr);
    EXPECT_EQ(seen.measured[0], 0);
    EXPECT_EQ(seen.measured[1], 0);
    EXPECT_EQ(seen.repeatFlag, 1);
    EXPECT_NE(seen.recorders.horizontal, nullptr);
    EXPECT_NE(seen.recorders.vertical, nullptr);
    EXPECT_NE(seen.state, nullptr);
    EXPECT_NE(seen.stacker, nullptr);
    EXPECT_NE(seen.beginnings, nullptr);
    // The content box starts at 0, 0 and has the size of the area: 50 - 3 = 47 by 60 - 4 = 56.
    EXPECT_EQ(leaf->m_content, CGPRect(0, 0, 47, 56));
    // A null widget is accepted and nothing is arranged.
    ArrangeWidget(nullptr, &area, 0, nullptr);

    // The window root's starting values, as a default-made context holds them.
    const ArrangeContext root;
    // Differs from the context made by ArrangeWidget, whose pass results start at -1.
    EXPECT_EQ(root.passResult[0], 0);
    EXPECT_EQ(root.availableWidth, -1);
    EXPECT_TRUE(root.rect.IsNull());
    EXPECT_EQ(root.scale[0], 100);
    EXPECT_EQ(root.hoverCounters, nullptr);
}

} // namespace
