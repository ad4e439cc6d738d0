/*
 * Checks a list built from a header group over a body table, where each added column ties a header
 * seat to a table column so that both share one width. The first fixture calls the list directly:
 * it adds columns, arranges, then compares the spans of header seats and cells, and it resizes
 * columns through MoveChildSeat. A nested row in the body is checked the same way. The second
 * fixture seats a draggable list in a window root and plays scripted mouse tracking, so a band
 * drawn over the body ends as selected rows in a chooser. Positions are valid only after an
 * arrangement, so tests arrange again after a change.
 */
#include "gui/layouts/listing/CLKLayoutList.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/group/CWidgetSeatGroupNode.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"

namespace {

using Span = std::pair<int32_t, int32_t>;

class CLKLayoutListTest : public WidgetTest
{
protected:
    // The vector keeps the leaf referenced, so the raw pointer stays usable for the whole test.
    // The default height of 12 becomes the height of the header.
    FixedLeaf* Leaf(const std::string& name, int32_t width = 30, int32_t height = 12)
    {
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, name, width, height));
        return leaves.back().Get();
    }
    // Two columns with headers h1 and h2, fixed at 50 and 70.
    void AddTwoColumns()
    {
        // The widths differ from each other and from the leaves' 30, so a span shows whether the
        // column's width was used.
        list->AddColumn(Leaf("h1"))->SetHorzMode(1, 50);
        list->AddColumn(Leaf("h2"))->SetHorzMode(1, 70);
    }
    void Arrange()
    {
        const CGPRect area(0, 0, 300, 100);
        ArrangeWidget(list.Get(), &area, 0, nullptr);
    }
    std::vector<std::string> HeaderNames()
    {
        std::vector<std::string> names;
        CLKLayoutGroup* header = list->GetHeader();
        // The walk starts at the leading empty seat, which is why the expected lists begin with an
        // empty name.
        for (IGPWidgetSeatImpl* seat = header->GetFirstSeat(); seat != nullptr;
             seat = header->GetNextSeat(seat))
            names.push_back(NameIn(seat));
        return names;
    }

    // The first argument is the drag flag; it is off here and on in the window fixture below.
    RefPtr<CLKLayoutList> list = MakeRef<CLKLayoutList>(false, true, 1u);
    std::vector<RefPtr<FixedLeaf>> leaves;
};

TEST_F(CLKLayoutListTest, AHeaderGroupStandsOverTheBodyTable)
{
    struct Case
    {
        const char* name;
        bool drag;
    };
    for (const Case& c : {Case{"plain", false}, Case{"drag flag", true}}) {
        SCOPED_TRACE(c.name);
        RefPtr<CLKLayoutList> made = MakeRef<CLKLayoutList>(c.drag, true, 1u);
        EXPECT_EQ(made->IsDraggable(), c.drag);
        EXPECT_EQ(made->GetSeatCount(), 2);
        EXPECT_EQ(made->GetOwnDirection(), 1);
        auto* header = dynamic_cast<CLKLayoutGroup*>(made->GetFirstWidget());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetSeatCount(), 1) << "the leading empty seat";
        EXPECT_EQ(header->GetFirstSeat()->GetWidget(), nullptr);
        // The header seat has draw level 1, so it is drawn above the body.
        EXPECT_EQ(made->GetSeatDrawLevel(made->GetFirstSeat()), 1);
        // This call finds the table with the flag on or off. With it on, the last widget itself is
        // a dragger wrapped around the table.
        auto* body = dynamic_cast<CLKLayoutTable*>(made->GetLastContentWidget());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(made->GetBody(), body);
        EXPECT_TRUE(body->RowsFirst());
        EXPECT_TRUE(body->HasUserPointers());
        EXPECT_EQ(body->GetRowCount(), 0);
        EXPECT_EQ(body->GetColumnCount(), 0);
    }
}

TEST_F(CLKLayoutListTest, HeadersFollowTheirColumns)
{
    AddTwoColumns();
    EXPECT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(HeaderNames(), (std::vector<std::string>{"", "h1", "h2"}));
    Arrange();
    EXPECT_EQ(SpanOf(list->GetHeaderSeat(0), 0), Span(0, 50));
    // The second header starts where the first column ends and runs for its own 70: 50 + 70 is
    // 120.
    EXPECT_EQ(SpanOf(list->GetHeaderSeat(1), 0), Span(50, 120));
    EXPECT_EQ(SpanOf(list->GetHeader()->GetFirstSeat(), 0), Span(0, 300)) << "the untied seat to the edge";
    EXPECT_EQ(list->GetHeaderExtent(), 12);
    // Items in the body keep the same columns.
    CLKLayoutTable* body = list->GetBody();
    body->AddRow();
    body->SetCellWidget(0, 1, Leaf("cell", 20, 8));
    Arrange();
    EXPECT_EQ(SpanOf(list->GetHeaderSeat(1), 0), Span(50, 120));
    // The cell starts at its column's left edge but keeps the leaf's width of 20, so it ends at 70
    // and not at the column's end, 120.
    EXPECT_EQ(SpanOf(body->GetCell(0, 1, false), 0), Span(50, 70));
    EXPECT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(list->GetCellWidget(0, 1), leaves.back().Get());
    EXPECT_EQ(list->GetColumnWidth(1), 70);
}

TEST_F(CLKLayoutListTest, ColumnsInsertAndRemoveWithTheirHeaders)
{
    AddTwoColumns();
    // With two columns the valid indexes are 0 and 1. Index 2 is the first one past the end, and a
    // refused removal must leave columns and headers as they were.
    for (int32_t index : {5, -1, 2, INT32_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(list->RemoveColumn(index));
        EXPECT_EQ(list->GetColumnCount(), 2);
        EXPECT_EQ(HeaderNames(), (std::vector<std::string>{"", "h1", "h2"}));
    }
    CTableColumn* third = list->InsertColumn(9, Leaf("h3"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetPosition(), 2) << "appended";
    EXPECT_EQ(HeaderNames(), (std::vector<std::string>{"", "h1", "h2", "h3"}));
    CTableColumn* first = list->InsertColumn(0, Leaf("h0"));
    EXPECT_EQ(first->GetPosition(), 0);
    // The new header goes in front of h1 but behind the empty seat, which stays first. Header seat
    // 0 therefore means the first column's seat and not the first seat of the group.
    EXPECT_EQ(HeaderNames(), (std::vector<std::string>{"", "h0", "h1", "h2", "h3"}));
    auto* tied = static_cast<CWidgetSeatGroupNode*>(list->GetHeaderSeat(0));
    EXPECT_EQ(tied->GetTiedObject(), first);
    EXPECT_TRUE(tied->FollowsTie(true));
    // Index 1 is h1 by now, because h0 was put before it. The seat comes back to the caller
    // already without its widget.
    RefPtr<IGPWidgetSeatImpl> removed = list->RemoveColumn(1);
    ASSERT_TRUE(removed);
    EXPECT_EQ(NameIn(removed.Get()), "");
    EXPECT_EQ(HeaderNames(), (std::vector<std::string>{"", "h0", "h2", "h3"}));
    EXPECT_EQ(list->GetColumnCount(), 3);
    // A column cannot be added without a header widget.
    EXPECT_EQ(list->AddColumn(nullptr), nullptr);
}

TEST_F(CLKLayoutListTest, DraggingAColumnResizesIt)
{
    // The list fills a box seated in a container that records the requests.
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    parent->Adopt(box.Get());
    IGPWidgetSeatImpl* seat = box->InsertChild(list.Get(), false);
    seat->SetHorzMode(7, 0);
    seat->SetVertMode(7, 0);
    const CGPRect area(0, 0, 300, 100);
    AddTwoColumns();
    CLKLayoutTable* body = list->GetBody();
    body->AddRow();
    FixedLeaf* grip = Leaf("grip");
    // The grip is the widget on column 0 of the body, so moving it stands for dragging that
    // column's edge.
    body->SetColumnWidget(0, grip);
    FixedLeaf* rowGrip = Leaf("row");
    body->SetRowWidget(0, rowGrip);
    ArrangeWidget(box.Get(), &area, 0, nullptr);
    const CGPRect wider(0, 0, 70, 100);
    // Arranging may have sent requests of its own; they are cleared so that those seen below come
    // from the moves.
    parent->m_requests.clear();
    // The last argument marks the end of the drag. Until then the move is accepted, but the column
    // keeps its width of 50 and nothing is requested.
    EXPECT_TRUE(list->MoveChildSeat(nullptr, &wider, grip, false, false)) << "an intermediate step";
    EXPECT_EQ(body->GetColumn(0)->GetFixedValue(0), 50);
    EXPECT_TRUE(parent->m_requests.empty());
    // The finished drag stores the width of the rectangle, 70, and asks for an arrangement rather
    // than doing it.
    EXPECT_TRUE(list->MoveChildSeat(nullptr, &wider, grip, false, true));
    EXPECT_EQ(body->GetColumn(0)->GetFixedValue(0), 70);
    ASSERT_FALSE(parent->m_requests.empty());
    EXPECT_EQ(parent->m_requests.back(), kRequestArrange);
    ArrangeWidget(box.Get(), &area, 0, nullptr);
    // Only after arranging does the second header follow: it now starts at 70 and ends at 70 + 70.
    EXPECT_EQ(SpanOf(list->GetHeaderSeat(1), 0), Span(70, 140));
    // Through the header tied to the second column.
    const CGPRect narrow(0, 0, 40, 100);
    // leaves[1] is h2, the second header made, so this drag goes through its tie to column 1 and
    // changes 70 to 40.
    EXPECT_TRUE(list->MoveChildSeat(nullptr, &narrow, leaves[1].Get(), false, true));
    EXPECT_EQ(body->GetColumn(1)->GetFixedValue(0), 40);
    // A row seat is never dragged.
    parent->m_requests.clear();
    EXPECT_FALSE(list->MoveChildSeat(nullptr, &wider, rowGrip, false, true));
    EXPECT_TRUE(parent->m_requests.empty());
    EXPECT_FALSE(list->GetChildMove(reinterpret_cast<uintptr_t>(body->GetRow(0)), 0, 0, 0, 0));
    CGPRect moved(5, 40, 60, 45);
    // The rectangle is passed by address and rewritten in place. Left and right stay as dragged,
    // while top and bottom are stretched over the height available.
    EXPECT_TRUE(
        list->AdjustChildMove(reinterpret_cast<uintptr_t>(grip), reinterpret_cast<uintptr_t>(&moved), 0, 0));
    EXPECT_EQ(moved, CGPRect(5, 0, 60, 100 - 12)) << "the list's height less the header's";
    CGPRect headerMoved(5, 40, 60, 45);
    EXPECT_TRUE(list->AdjustChildMove(reinterpret_cast<uintptr_t>(leaves[0].Get()),
                                      reinterpret_cast<uintptr_t>(&headerMoved), 0, 0));
    // A header being dragged spans the full 100 of the list, without the header's 12 taken off.
    EXPECT_EQ(headerMoved, CGPRect(5, 0, 60, 100));
    EXPECT_FALSE(list->AdjustChildMove(reinterpret_cast<uintptr_t>(rowGrip),
                                       reinterpret_cast<uintptr_t>(&moved), 0, 0));
}

} // namespace

namespace {

TEST_F(CLKLayoutListTest, ANestedRowStandsUnderItsRowInTheBody)
{
    list->AddColumn(Leaf("h1", 10, 12))->SetHorzMode(1, 80);
    list->AddColumn(Leaf("h2", 10, 12))->SetHorzMode(1, 120);
    CLKLayoutTable* body = list->GetBody();
    // Fills one cell with a leaf 15 high and sets its horizontal mode to 7. The cell is fetched
    // only after its widget is set, so that it exists by then.
    const auto fill = [&](CLKSubTable* table, int32_t row, int32_t column) {
        table->SetCellWidget(row, column, Leaf("c", 10, 15));
        table->GetCell(row, column, false)->SetHorzMode(7, 0);
    };
    for (int32_t row = 0; row < 2; ++row) {
        body->AddRow();
        fill(body, row, 0);
        fill(body, row, 1);
    }
    CTableRow* first = body->GetRow(0);
    // The nested table counts its own rows, so the child row is row 0 there although it stands
    // under row 0 of the body.
    CLKSubTable* nested = body->AddChildRow(first)->GetTable();
    fill(nested, 0, 0);
    // The row is opened before arranging, so that the nested row takes up room below it.
    first->SetFoldOpen(true);
    const CGPRect area(0, 0, 240, 90);
    ArrangeWidget(list.Get(), &area, 0, nullptr);
    EXPECT_EQ(SpanOf(list->GetLastSeat(), 1), Span(12, 90)) << "the body under the header";
    // The row's own 15 and the nested row's 15 make 30, which is also where the next row starts.
    EXPECT_EQ(SpanOf(first, 1), Span(0, 30)) << "the row and its nested row";
    EXPECT_EQ(SpanOf(body->GetCell(0, 0, false), 1), Span(0, 15));
    // The nested part begins below the row's own 15 and is as wide as both columns, 80 + 120.
    EXPECT_EQ(first->GetAttachedRect(), CGPRect(0, 15, 200, 30));
    // The nested cell is indented by 13 but still ends with the first column at 80.
    EXPECT_EQ(SpanOf(nested->GetCell(0, 0, false), 0), Span(13, 80)) << "after the indent";
    // Counted from the top of the nested table, not from the body, where the same cell would begin
    // at 15.
    EXPECT_EQ(SpanOf(nested->GetCell(0, 0, false), 1), Span(0, 15));
    EXPECT_EQ(SpanOf(body->GetRow(1), 1), Span(30, 45));
    EXPECT_EQ(SpanOf(body->GetCell(1, 1, false), 0), Span(80, 200));
}

} // namespace

namespace {

// A list made with the drag flag, one column of three rows of 10-pixel items under a
// 12-pixel header, seated at (0,0)-(100,60) of a window root; its chooser allows several
// choices.
class CLKLayoutListDragTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        // The base class must set up first, because the list is later seated in the root it
        // provides.
        BehaviourRootTest::SetUp();
        list = MakeRef<CLKLayoutList>(true, false, 1u);
        list->AddColumn(MakeRef<FixedLeaf>(nullptr, "h", 30, 12).Get())->SetHorzMode(1, 100);
        body = list->GetBody();
        for (int32_t row = 0; row < 3; ++row)
            body->SetCellWidget(body->AddRow(), 0, MakeRef<FixedLeaf>(nullptr, "item", 10, 10).Get());
        // The list then answers this chooser for its children, so the test can ask it directly
        // which rows are selected.
        list->SetItemData(&chooser);
        // The root places its top box's seats; the list is arranged in its place here.
        const CGPRect area(0, 0, 100, 60);
        ArrangeWidget(list.Get(), &area, 0, nullptr);
        Seat(list.Get(), area);
        Start();
    }
    void TearDown() override
    {
        // The chooser belongs to the fixture, so the list is parted from it before the base class
        // tears down.
        list->SetItemData(nullptr);
        BehaviourRootTest::TearDown();
    }
    std::vector<bool> Selected()
    {
        std::vector<bool> rows;
        // One flag for each row from top to bottom, so a whole selection can be compared in one
        // go.
        for (int32_t row = 0; row < body->GetRowCount(); ++row)
            rows.push_back(chooser.IsSelected(body->GetRow(row)));
        return rows;
    }

    CWidgetSelectionChooser chooser{true};
    RefPtr<CLKLayoutList> list;
    CLKLayoutTable* body = nullptr;
};

TEST_F(CLKLayoutListDragTest, ABandDrawnOverTheBodySelectsTheRowsItMeets)
{
    auto* dragger = dynamic_cast<CLQDragger*>(list->GetLastWidget());
    ASSERT_NE(dragger, nullptr);
    EXPECT_EQ(dragger->GetInnerWidget(), body);
    EXPECT_EQ(dragger->GetDefaultStyle(), kDragRubberBand);
    EXPECT_EQ(list->GetChildChooser(0, 0), &chooser);
    // Row spans count from the top of the body. The header adds 12 in the window, so the rows lie
    // at 12 to 22, 22 to 32 and 32 to 42 there.
    ASSERT_EQ(SpanOf(body->GetRow(1), 1), Span(10, 20));

    struct Case
    {
        const char* name;
        CGPPoint from;
        CGPPoint to;
        std::vector<bool> selected;
    };
    // A band from 14 to 25 meets rows 0 and 1, one from 41 up to 27 meets rows 2 and 1, and one
    // from 35 to 37 stays in row 2. The first two lie to the right of the 10-pixel items, so
    // meeting the row is enough. Each band replaces the selection of the one before.
    const Case cases[] = {
        {"over rows 0 and 1", CGPPoint(50, 14), CGPPoint(60, 25), {true, true, false}},
        {"drawn upwards over rows 1 and 2", CGPPoint(50, 41), CGPPoint(40, 27), {false, true, true}},
        {"within row 2", CGPPoint(5, 35), CGPPoint(8, 37), {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script must be set before the press, since Press plays the whole drag and the
        // selection is read right after it.
        window.m_script = {TrackMove(c.to.x, c.to.y), TrackEnd(c.to.x, c.to.y)};
        Press(c.from);
        EXPECT_EQ(Selected(), c.selected);
    }
}

} // namespace
