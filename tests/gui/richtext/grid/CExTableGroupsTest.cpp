#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPActionButtonSubject.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"
#include "gui/richtext/support/RecordingGridPainter.h"

#include <gtest/gtest.h>

namespace groups_test {

// Records what the button tells it.
class SubjectProbe final : public CLQObjectImpl<IGPActionButtonSubject>
{
public:
    void AddRef() override { ++count; }
    // Only counts and never deletes, so the probe can live on the stack; the count starts at 1 for
    // the test's own reference.
    int Release() override { return --count; }
    void OnButtonState(IGPActionButtonExpand*, bool open) override { told.push_back(open); }

    int count = 1;
    std::vector<bool> told;
};

// A grid whose host sizes button widgets 20 x 11 and records the widget drawings.
class HostGrid final : public CExTable
{
public:
    HostGrid() : CExTable(-1, -1) {}
    // Answers the size question during the pass and logs it, so a test can check that measuring
    // comes before drawing.
    void MeasureWidget(IQXVObject*, int32_t* width, int32_t* height) override
    {
        *width = 20;
        *height = 11;
        calls.push_back("MeasureWidget");
    }
    void DrawCellWidget(IQXVObject*, IGPSurface*, const CGPRect* rect, const CExTableCellDrawInfo*) override
    {
        calls.push_back("DrawCellWidget " + RectText(*rect));
    }
    std::vector<std::string> calls;
};

class WidgetStandIn final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++count; }
    // Reaching zero destroys nothing, which lets a test keep reading the count after the grid has
    // let go of the widget.
    int Release() override { return --count; }
    int count = 1;
};

// Fixed headers of 30 x 20 in a 400 x 300 rectangle: the cells start at (30, 20), rows
// are 17 high.
void DrawGrid(CExTable& grid, RecordingGridPainter& painter)
{
    SpySurface surface;
    grid.SetRowHeaderWidth(30);
    grid.SetColumnHeaderHeight(20);
    // The surface is local because callers look only at the painter's log and at what the pass
    // leaves in the grid. The painter's log is not cleared here, so a second call adds to the
    // first.
    grid.Draw(&surface, CGPRect(0, 0, 400, 300), &painter, nullptr);
}

// Checks indexes 0 to last, last included. End marks do not count as hidden, so they leave gaps in
// the result.
std::vector<int32_t> HiddenRows(CExTable& grid, int32_t last)
{
    std::vector<int32_t> hidden;
    for (int32_t row = 0; row <= last; ++row) {
        if (grid.GetRows()->IsHidden(row))
            hidden.push_back(row);
    }
    return hidden;
}

TEST(CExTableGroupsTest, RowGroupInsertsItsEndMarkAndHidesItsMembersWhenClosed)
{
    CExTable grid(-1, -1);
    // The unusual height marks the row, so that its move from index 5 to 6 can be seen after the
    // insertion.
    grid.SetRowHeight(5, 40);
    CExTableOpenshut* button = grid.CreateRowGroup(2, 5, nullptr, nullptr, 10);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(grid.GetRows()->FindAxis(2)->GetGroupButton(), button);
    // Find returns whatever occupies the index, an end mark included, while FindAxis returns null
    // for a mark. The pair of checks tells a mark from an unused index.
    EXPECT_NE(grid.GetRows()->Find(5), nullptr);
    EXPECT_EQ(grid.GetRows()->FindAxis(5), nullptr) << "index 5 holds the end mark";
    EXPECT_EQ(grid.GetRowHeight(5), 0);
    EXPECT_EQ(grid.GetRowHeight(6), 40) << "the old row 5 moved down by one";
    EXPECT_TRUE(button->IsOpen());

    button->SetOpen(false);
    RecordingGridPainter painter;
    DrawGrid(grid, painter);
    EXPECT_EQ(HiddenRows(grid, 8), (std::vector<int32_t>{3, 4}));
    EXPECT_FALSE(grid.GetRows()->IsHidden(2));
    EXPECT_FALSE(grid.GetRows()->FindAxis(2)->IsGroupOpen());
    EXPECT_EQ(grid.GetRows()->FindAxis(2)->GetGroupIndent(), 10);

    // Reopening needs another pass before the hidden flags are read again.
    button->Toggle();
    DrawGrid(grid, painter);
    EXPECT_TRUE(HiddenRows(grid, 8).empty());
}

TEST(CExTableGroupsTest, HiddenHeadsButtonIsNotHitWhereItWas)
{
    CExTable grid(-1, -1);
    CExTableOpenshut* outer = grid.CreateRowGroup(1, 8, nullptr, nullptr, 0);
    // Inserting the inner mark at 5 pushes the outer mark from 8 to 9, so the inner head at 3
    // stays within the outer group.
    CExTableOpenshut* inner = grid.CreateRowGroup(3, 5, nullptr, nullptr, 0);
    RecordingGridPainter painter;
    DrawGrid(grid, painter);
    // The rectangle is copied while the button is visible, because the pass after closing the
    // outer group empties it. Its old position is then probed two pixels in from the corner.
    const CGPRect placed = inner->GetButtonRect();
    ASSERT_FALSE(placed.IsEmpty());
    const CGPPoint centre(placed.left + 2, placed.top + 2);
    EXPECT_EQ(grid.GroupButtonAt(centre), inner);
    outer->SetOpen(false);
    DrawGrid(grid, painter);
    EXPECT_TRUE(inner->GetButtonRect().IsEmpty());
    EXPECT_NE(grid.GroupButtonAt(centre), inner);
}

TEST(CExTableGroupsTest, NestingEmptyGroupsAndRemovedButtons)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*build)(CExTable&);
        std::vector<int32_t> hidden;
    };
    // In the first case the outer group runs from head 1 to its mark at 9, so 2 to 8 vanish except
    // for the inner mark at 5, which is not listed. In the third case end 3 directly follows head
    // 2, which leaves no index between them to hide.
    const Case cases[] = {
        {"a group nested in a closed group is hidden with its head",
         [](CExTable& grid) {
             CExTableOpenshut* outer = grid.CreateRowGroup(1, 8, nullptr, nullptr, 0); // end mark at 8
             ASSERT_NE(grid.CreateRowGroup(3, 5, nullptr, nullptr, 0), nullptr);       // marks at 5 and 9
             outer->SetOpen(false);
         },
         {2, 3, 4, 6, 7, 8}},
        {"a closed inner group hides only its own members",
         [](CExTable& grid) {
             (void)grid.CreateRowGroup(1, 8, nullptr, nullptr, 0);
             grid.CreateRowGroup(3, 5, nullptr, nullptr, 0)->SetOpen(false);
         },
         {4}},
        {"a closed group without members hides nothing",
         [](CExTable& grid) { grid.CreateRowGroup(2, 3, nullptr, nullptr, 0)->SetOpen(false); },
         {}},
        {"a removed button shows its members again",
         [](CExTable& grid) {
             grid.CreateRowGroup(2, 5, nullptr, nullptr, 0)->SetOpen(false);
             // The button is removed while closed, so its members can only come back if the
             // removal also opens the group.
             grid.RemoveRowGroupButton(2);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTable grid(-1, -1);
        c.build(grid);
        RecordingGridPainter painter;
        DrawGrid(grid, painter);
        EXPECT_EQ(HiddenRows(grid, 12), c.hidden);
    }
}

// Only the button goes. The mark keeps its index, so the rows below do not move back up, and a
// head without a button counts as open.
TEST(CExTableGroupsTest, RemovedButtonLeavesTheEndMarkWithoutSize)
{
    CExTable grid(-1, -1);
    (void)grid.CreateRowGroup(2, 5, nullptr, nullptr, 0);
    grid.RemoveRowGroupButton(2);
    EXPECT_EQ(grid.GetRows()->FindAxis(2)->GetGroupButton(), nullptr);
    EXPECT_TRUE(grid.GetRows()->FindAxis(2)->IsGroupOpen());
    EXPECT_NE(grid.GetRows()->Find(5), nullptr);
    EXPECT_EQ(grid.GetRowHeight(5), 0);
}

TEST(CExTableGroupsTest, RefusedSpansInsertNothing)
{
    struct Case
    {
        const char* name;
        int32_t first;
        int32_t end;
    };
    // A span needs a first index of at least 0 and an end greater than it. The end 1048576 is one
    // past the largest accepted, 1048575, which the whole-table test uses. The extreme integers
    // check that the range test itself does not overflow.
    constexpr Case kCases[] = {
        {"empty", 4, 4},
        {"inverted", 5, 4},
        {"negative first", -1, 3},
        {"end past the table", 3, 1048576},
        {"INT_MIN first", INT32_MIN, 2},
        {"INT_MAX end", 0, INT32_MAX},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CExTable grid(-1, -1);
        EXPECT_EQ(grid.CreateRowGroup(c.first, c.end, nullptr, nullptr, 0), nullptr);
        EXPECT_EQ(grid.CreateColumnGroup(c.first, c.end, nullptr, nullptr, 0), nullptr);
        // A null result alone would not show that the grid was left alone; the used counts prove
        // that no head or mark was added.
        EXPECT_EQ(grid.GetRows()->GetUsed().GetCount(), 0);
        EXPECT_EQ(grid.GetColumns()->GetUsed().GetCount(), 0);
    }
}

TEST(CExTableGroupsTest, RowGroupHeadSkipsEndMarks)
{
    CExTable grid(-1, -1);
    (void)grid.CreateRowGroup(0, 2, nullptr, nullptr, 0); // end mark at 2
    // Index 2 is the first group's mark, so head and end both shift by one: head 3, member 4, mark
    // 5.
    CExTableOpenshut* second = grid.CreateRowGroup(2, 4, nullptr, nullptr, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(grid.GetRows()->FindAxis(3)->GetGroupButton(), second) << "the head moved past the mark";
    EXPECT_EQ(grid.GetRows()->FindAxis(5), nullptr) << "and the end with it";
    EXPECT_EQ(grid.CreateColumnGroup(1, 3, nullptr, nullptr, 0) != nullptr, true);
    // The column group before it put its mark at 3, so this span starts on a mark and is refused
    // where a row group would have moved on.
    EXPECT_EQ(grid.CreateColumnGroup(3, 5, nullptr, nullptr, 0), nullptr) << "columns do not skip end marks";
}

TEST(CExTableGroupsTest, ClosedColumnGroupHidesItsColumns)
{
    CExTable grid(-1, -1);
    grid.CreateColumnGroup(0, 3, nullptr, nullptr, 0)->SetOpen(false);
    RecordingGridPainter painter;
    DrawGrid(grid, painter);
    EXPECT_FALSE(grid.GetColumns()->IsHidden(0));
    EXPECT_TRUE(grid.GetColumns()->IsHidden(1));
    EXPECT_TRUE(grid.GetColumns()->IsHidden(2));
    // Index 3 is the end mark, so 4 is the first ordinary column after the group.
    EXPECT_FALSE(grid.GetColumns()->IsHidden(4));
    EXPECT_TRUE(painter.Matching("DrawGroupButton").size() == 0) << "column groups draw no buttons";
}

TEST(CExTableGroupsTest, ButtonTellsItsSubjectOnlyForTheBindingCode)
{
    // The button belongs to no grid, so the test holds the only reference and gives it back with
    // Release at the end.
    auto* button = new CExTableOpenshut(nullptr, nullptr, 0);
    SubjectProbe subject;
    button->SetSubject(&subject, 3, false);
    EXPECT_EQ(button->GetSubject(), nullptr) << "code 3 binds nothing";
    EXPECT_TRUE(subject.told.empty());
    // The third argument is compared with the button's own state. It is open and true is passed,
    // so no message is sent.
    button->SetSubject(&subject, 2, true);
    EXPECT_EQ(button->GetSubject(), &subject);
    EXPECT_TRUE(subject.told.empty()) << "same state: nothing to tell";
    // Now the states differ, and the subject is told the button's state, true, not the value
    // passed in.
    button->SetSubject(&subject, 2, false);
    EXPECT_EQ(subject.told, (std::vector<bool>{true}));
    button->SetOpen(false);
    EXPECT_EQ(subject.told, (std::vector<bool>{true, false}));

    // Three calls try to open the closed button. The first names the button itself as the sender
    // and the second carries the wrong code, so only the third takes effect.
    button->OnSubjectChanged(button, 2, true, 0);
    EXPECT_FALSE(button->IsOpen()) << "the button's own change is ignored";
    button->OnSubjectChanged(&subject, 3, true, 0);
    EXPECT_FALSE(button->IsOpen());
    button->OnSubjectChanged(&subject, 2, true, 1);
    EXPECT_TRUE(button->IsOpen());
    EXPECT_EQ(subject.told.size(), 2u) << "a change from the subject is not told back";

    button->ClearSubject();
    // The subject was bound twice with code 2, so a count of 1 shows that binding again left no
    // extra reference behind.
    EXPECT_EQ(subject.count, 1);
    button->Release();
}

TEST(CExTableGroupsTest, ButtonWidgetIsMeasuredAndDrawnByTheHost)
{
    HostGrid grid;
    // Declared after the grid and therefore destroyed before it. Removing the button at the end
    // makes the grid release the widget while it still exists.
    WidgetStandIn widget;
    (void)grid.CreateRowGroup(1, 3, nullptr, &widget, 4);
    EXPECT_EQ(widget.count, 2) << "the button keeps the widget";
    RecordingGridPainter painter;
    DrawGrid(grid, painter);
    // Row 1 spans 37..54; the 11-high widget is centred in it at the indentation 4.
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"MeasureWidget", "DrawCellWidget (34,40,54,51)"}));
    EXPECT_TRUE(painter.Matching("DrawGroupButton").empty());
    CExTableOpenshut* button = grid.GetRows()->FindAxis(1)->GetGroupButton();
    // Left is 30 + 4 = 34 and top is 37 + (17 - 11) / 2 = 40; the measured 20 x 11 gives the other
    // corner.
    EXPECT_EQ(RectText(button->GetButtonRect()), "(34,40,54,51)");
    EXPECT_EQ(grid.FindGroupButton(1, 0, CGPPoint(40, 45), false), nullptr)
        << "a widget is hit only with any";
    EXPECT_EQ(grid.FindGroupButton(1, 0, CGPPoint(40, 45), true), button);
    grid.RemoveRowGroupButton(1);
    EXPECT_EQ(widget.count, 1);
}

TEST(CExTableGroupsTest, NestedGroupsDrawConnectorsAndIndentSteps)
{
    CExTable grid(-1, -1);
    (void)grid.CreateRowGroup(1, 8, nullptr, nullptr, 10); // mark at 8
    (void)grid.CreateRowGroup(3, 5, nullptr, nullptr, 10); // mark at 5, outer's to 9
    RecordingGridPainter painter;
    DrawGrid(grid, painter);
    // The first button's left edge is 30 + 10 = 40 and the nested one's is 30 + 20 = 50. The
    // connector drops from the first button's bottom centre, (47,53), to the middle of row 3 at 79
    // and turns right to 50. Each indent step marks where a group ends, going from 20 to 10 and
    // then from 10 to 0.
    std::vector<std::string> groupCalls;
    for (const std::string& call : painter.calls) {
        if (call.rfind("DrawGroupButton", 0) == 0 || call.rfind("DrawConnector", 0) == 0 ||
            call.rfind("DrawIndentStep", 0) == 0)
            groupCalls.push_back(call);
    }
    // Rows are 17 high from y 20: row 1 at 37, row 3 at 71 (middle 79); the marks take no
    // room, so row 6 starts at 105 and the mark at 9 is met at 156. Members sit at their
    // head's indentation, so only the nested head reaches right of the outer button's centre.
    const std::vector<std::string> expected = {
        "DrawGroupButton (40,38,55,53),1", "DrawConnector (47,53),79,50",
        "DrawGroupButton (50,72,65,87),1", "DrawIndentStep (30,105),10,20,1",
        "DrawIndentStep (30,156),0,10,1",
    };
    EXPECT_EQ(groupCalls, expected);
}

TEST(CExTableGroupsTest, WholeTableAndDeeplyNestedGroups)
{
    CExTable whole(-1, -1);
    // The largest end that is accepted; every row from 1 up to the mark becomes a member.
    CExTableOpenshut* all = whole.CreateRowGroup(0, 1048575, nullptr, nullptr, 1);
    ASSERT_NE(all, nullptr);
    all->SetOpen(false);
    RecordingGridPainter painter;
    DrawGrid(whole, painter);
    EXPECT_FALSE(whole.GetRows()->IsHidden(0));
    EXPECT_TRUE(whole.GetRows()->IsHidden(1));
    EXPECT_EQ(painter.Matching("DrawGroupButton").size(), 1u);

    // Made from the innermost group out, each mark after the marks of the groups inside it:
    // heads at 0 .. 9,999, marks at 10,000 .. 19,999.
    CExTable nested(-1, -1);
    constexpr int32_t kDepth = 10000;
    // Level 0 uses head 9,999 and mark 10,000, level 1 head 9,998 and mark 10,001. As each mark
    // goes in behind the earlier ones, no existing head or mark is moved. Building from the
    // outside in would shift the outer marks.
    for (int32_t level = 0; level < kDepth; ++level)
        ASSERT_NE(nested.CreateRowGroup(kDepth - 1 - level, kDepth + level, nullptr, nullptr, 1), nullptr)
            << level;
    nested.GetRows()->FindAxis(kDepth - 1)->GetGroupButton()->SetOpen(false); // innermost, no members
    // The group of head 0 stays open, so row 1 remains visible while everything nested below it is
    // hidden, down to the innermost head.
    nested.GetRows()->FindAxis(1)->GetGroupButton()->SetOpen(false);
    // The painter still holds the calls of the first grid.
    painter.calls.clear();
    DrawGrid(nested, painter);
    EXPECT_FALSE(nested.GetRows()->IsHidden(1));
    EXPECT_TRUE(nested.GetRows()->IsHidden(2));
    EXPECT_TRUE(nested.GetRows()->IsHidden(kDepth - 1));
    EXPECT_EQ(nested.GetRowHeight(2 * kDepth), 17) << "the first row after every mark";
}

} // namespace groups_test
