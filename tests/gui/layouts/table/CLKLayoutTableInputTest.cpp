/*
 * Drives a CLKLayoutTable through drawing, presses, rectangle selection and drag resizing, and
 * checks which rows, columns, cells and nested tables were reached. Leaves append their names to
 * logs owned by the fixture, so an expected list states both who was reached and in what order. A
 * test that draws, presses or selects first hangs leaves on the table's seats and then arranges
 * it, because hits and clips are judged by the arranged rectangles. Most expected numbers follow
 * from the leaves being 10 by 10: row n then spans y from n*10 to n*10+10.
 */
#include "gui/layouts/table/CLKLayoutTable.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/requests/CWidgetRequest.h"

namespace {

// A leaf that logs the mouse input it is offered, and takes it when told to.
class MouseLeaf final : public FixedLeaf
{
public:
    MouseLeaf(std::vector<std::string>* log, const std::string& name)
        : FixedLeaf(nullptr, name, 10, 10), m_mice(log)
    {
    }

    // Logs before answering, so a leaf that declines still shows up, and one that declines in both
    // passes of a press shows up twice.
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent*) override
    {
        m_mice->push_back(m_name);
        return m_takes;
    }
    bool OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*) override
    {
        // Copied so that a test can aim a press at the place where the leaf was really drawn.
        m_drawnRect = *rect;
        return true;
    }

    std::vector<std::string>* m_mice; // borrowed
    // The answer OnMouse gives; true ends the press at this leaf.
    bool m_takes = false;
    // The rectangle of the last draw.
    CGPRect m_drawnRect;
};

// A table that records the cells it is offered to draw itself, as "row,column", with the
// rectangle of the last one; it draws none itself.
class HookedTable final : public CLKLayoutTable
{
public:
    HookedTable(int32_t rows, int32_t columns) : CLKLayoutTable(rows, columns, false, false, 1u) {}

    // An offer is logged whether or not the cell has a widget, so the list shows how far a drawing
    // went, empty cells included.
    bool DrawCellHook(CTableCell* cell, const CGPRect* rect, const CGPRect*, WidgetDrawContext*) override
    {
        m_offered.push_back(std::to_string(cell->GetRow()) + "," + std::to_string(cell->GetColumn()));
        m_lastRect = *rect;
        return false;
    }

    std::vector<std::string> m_offered;
    CGPRect m_lastRect;
};

// A parent that records the seat moves it is offered and takes them when told to.
class MoveTakingParent final : public TestContainer
{
public:
    // Counts the offer before answering. AdjustChildMove adds to the same counter, so a test that
    // checks the number has to reset it first.
    bool MoveChildSeat(SeatStackRecord*, const CGPRect*, IGPWidgetImpl*, bool, bool) override
    {
        ++m_offers;
        return m_takes;
    }
    bool AdjustChildMove(uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        ++m_offers;
        return m_takes;
    }

    int m_offers = 0;
    // False lets the table go on and handle the move itself.
    bool m_takes = false;
};

// Owns the tables, the leaves and the logs of a test. Members are destroyed in reverse order, so
// the references to leaves and tables go before the logs the leaves write to. The vectors keep a
// reference to what they hand out, so a bare leaf pointer stays good even after a table has
// dropped the widget.
class CLKLayoutTableInputTest : public WidgetTest
{
protected:
    // Choosers are locals of the test bodies and have ended by the time this runs. Clearing the
    // item data here means no table is torn down while it still points at one.
    ~CLKLayoutTableInputTest() override
    {
        for (RefPtr<CLKLayoutTable>& table : tables)
            table->SetItemData(nullptr);
    }

    // Returns a bare pointer that is good until the fixture goes. The flag sets the drawing order,
    // and the mouse order is its opposite: with true, rows are drawn before columns but columns
    // see a press before rows, so what is drawn later is asked earlier.
    CLKLayoutTable* MakeTable(int32_t rows, int32_t columns, bool rowsFirst)
    {
        tables.push_back(MakeRef<CLKLayoutTable>(rows, columns, rowsFirst, false, 1u));
        return tables.back().Get();
    }
    // The leaf reports to the log that Draw empties and returns; leaves made by Mouse report to
    // the one Press uses.
    DrawnLeaf* Drawn(const std::string& name)
    {
        drawnLeaves.push_back(MakeRef<DrawnLeaf>(&drawn, name, 10, 10));
        return drawnLeaves.back().Get();
    }
    MouseLeaf* Mouse(const std::string& name)
    {
        mouseLeaves.push_back(MakeRef<MouseLeaf>(&mice, name));
        return mouseLeaves.back().Get();
    }
    // Has to run again after a change to the layout, such as closing a row, before a press is
    // judged by the new rectangles.
    void Arrange(CLKLayoutTable* table) { ArrangeWidget(table, &kArea, 0, nullptr); }
    // Empties the log, draws once and returns a copy, so a later drawing does not change an
    // earlier result. Some tests ignore the log and call this only to refresh the rectangles the
    // leaves remember.
    DrawLog Draw(CLKLayoutTable* table, const CGPRect& clip = CGPRect(0, 0, 200, 100))
    {
        drawn.clear();
        WidgetDrawContext context;
        context.clip = clip;
        context.rect = kArea;
        context.state.hover = 1;
        EXPECT_TRUE(table->DrawInRect(&spy, &kArea, &context));
        return drawn;
    }
    // One call of OnMouse, which covers both passes the table makes over its widgets. The call's
    // answer and the slot are ignored: when a leaf takes the press, its name is the last in the
    // log.
    std::vector<std::string> Press(CLKLayoutTable* table, int32_t x, int32_t y)
    {
        mice.clear();
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.surface = &spy;
        const CGPPoint point(x, y);
        IGPWidgetImpl* slot = nullptr;
        table->OnMouse(&point, &slot, &event);
        return mice;
    }

    const CGPRect kArea{0, 0, 200, 100};
    SpySurface spy;
    DrawLog drawn;
    std::vector<std::string> mice;
    std::vector<RefPtr<CLKLayoutTable>> tables;
    std::vector<RefPtr<DrawnLeaf>> drawnLeaves;
    std::vector<RefPtr<MouseLeaf>> mouseLeaves;
};

// The list reads from the bottom layer to the top one: the two kinds of line in the order the flag
// sets, then the range, then the cells. Cell 1,1 has no widget and adds nothing.
TEST_F(CLKLayoutTableInputTest, DrawsLinesRangesThenCells)
{
    struct Case
    {
        const char* name;
        bool rowsFirst;
        DrawLog expected;
    };
    const Case cases[] = {
        {"rows first", true, {"R", "C", "G", "b", "c", "a"}},
        {"columns first", false, {"C", "R", "G", "b", "c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLKLayoutTable* table = MakeTable(2, 2, c.rowsFirst);
        table->SetRowWidget(0, Drawn("R"));
        table->SetColumnWidget(1, Drawn("C"));
        table->SetCellWidget(0, 0, Drawn("a"));
        table->SetCellWidget(0, 1, Drawn("b"));
        table->SetCellWidget(1, 0, Drawn("c"));
        // Cell 0,0 stands first in the table, yet this mode sends its widget behind those of b and
        // c.
        table->GetCell(0, 0, false)->SetPassMode(3);
        table->AddRange(0, 0, 1, 1, false)->SetWidget(Drawn("G"));
        Arrange(table);
        EXPECT_EQ(Draw(table), c.expected) << "a cell of pass mode 3 last";
    }
}

// When nobody takes a press, the table goes round twice: lines then cell, cell then lines. The
// second round is not a mirror of the first, since rows and columns keep the same order between
// them: R, C, a and then a, R, C.
TEST_F(CLKLayoutTableInputTest, RowsAndColumnsSeeTheMouseBeforeAndAfterTheCells)
{
    struct Case
    {
        const char* name;
        bool rowsFirst;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rows first (bit clear)", false, {"R", "C", "a", "a", "R", "C"}},
        {"columns first (bit set)", true, {"C", "R", "a", "a", "C", "R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLKLayoutTable* table = MakeTable(1, 1, c.rowsFirst);
        table->SetRowWidget(0, Mouse("R"));
        table->SetColumnWidget(0, Mouse("C"));
        table->SetCellWidget(0, 0, Mouse("a"));
        Arrange(table);
        EXPECT_EQ(Press(table, 5, 5), c.expected);
    }
    // A row seat's widget that takes the press keeps it from the cells.
    CLKLayoutTable* table = MakeTable(1, 1, false);
    MouseLeaf* row = Mouse("R");
    row->m_takes = true;
    table->SetRowWidget(0, row);
    table->SetColumnWidget(0, Mouse("C"));
    table->SetCellWidget(0, 0, Mouse("a"));
    Arrange(table);
    // R is asked first and takes the press, so C, the cell and the whole second pass are left out.
    EXPECT_EQ(Press(table, 5, 5), (std::vector<std::string>{"R"}));
    EXPECT_TRUE(Press(table, 150, 90).empty()) << "outside every seat";
}

// With a multiple chooser the rectangle selects the rows it meets; with a single one it selects
// the row that holds it whole, and the choice stays as it was when there is none.
TEST_F(CLKLayoutTableInputTest, SelectInRectChoosesRows)
{
    CLKLayoutTable* table = MakeTable(3, 1, false);
    for (int32_t row = 0; row < 3; ++row)
        table->SetCellWidget(row, 0, Drawn(std::to_string(row)));
    Arrange(table);
    // From y 5 to 15 this meets row 0 (0 to 10) and row 1 (10 to 20) and ends before row 2, which
    // starts at 20.
    const CGPRect acrossTwo(0, 5, 10, 15);
    EXPECT_FALSE(table->SelectInRect(&acrossTwo, nullptr, true)) << "no chooser";

    CWidgetSelectionChooser multiple(true);
    // The chooser reaches the table as its item data. It stays a local of the test, so it has to
    // live as long as the table uses it.
    table->SetItemData(&multiple);
    EXPECT_EQ(table->GetChildChooser(0, 0), &multiple);
    RecordingEventer eventer;
    table->AddEventer(&eventer, 0, false);
    HearingEventer heard;
    table->AddEventer(&heard, 0, false);
    // The call succeeds although it selects nothing, so its answer does not tell whether the
    // selection changed.
    EXPECT_TRUE(table->SelectInRect(&acrossTwo, nullptr, false));
    EXPECT_EQ(multiple.GetSelectedCount(), 0) << "not final: nothing changes";
    EXPECT_TRUE(table->SelectInRect(&acrossTwo, nullptr, true));
    EXPECT_TRUE(multiple.IsSelected(table->GetRow(0)));
    EXPECT_TRUE(multiple.IsSelected(table->GetRow(1)));
    EXPECT_FALSE(multiple.IsSelected(table->GetRow(2)));
    // Two rows are selected by one call, yet one pair of events is heard. The call before it,
    // which was not final, adds none.
    EXPECT_EQ(eventer.m_codes, (std::vector<uint32_t>{kEventSelectionChanging, kEventSelectionChanged}))
        << "one batch";
    ASSERT_EQ(heard.m_heard.size(), 2u);
    // Both events, the changing and the changed one, already name the row that ends up current.
    for (const HeardEvent& event : heard.m_heard) {
        ASSERT_TRUE(event.bag);
        EXPECT_EQ(event.bag->GetObject("curr_seat"), static_cast<IQXVObject*>(table->GetRow(1)))
            << "the last row the rectangle met";
    }
    // The eventers are locals while the table lives on in the fixture, so they are detached before
    // they go out of scope.
    table->RemoveEventer(&heard);
    table->RemoveEventer(&eventer);

    CWidgetSelectionChooser single(false);
    table->SetItemData(&single);
    // From y 11 to 15 this lies wholly in row 1, which spans 10 to 20.
    const CGPRect insideSecond(1, 11, 5, 15);
    EXPECT_TRUE(table->SelectInRect(&insideSecond, nullptr, true));
    EXPECT_EQ(single.GetCurrentSeat(), table->GetRow(1));
    // This rectangle straddles the edge between rows 0 and 1. The call still succeeds, but the
    // earlier choice of row 1 stands.
    EXPECT_TRUE(table->SelectInRect(&acrossTwo, nullptr, true));
    EXPECT_EQ(single.GetCurrentSeat(), table->GetRow(1)) << "no row holds the whole rectangle";
    // Rows 0 and 1 are still selected in this chooser, although the table has moved on to the
    // other one.
    multiple.Clear(false);
}

// One step of a running sequence, not a case of its own: the chooser is not cleared in between, so
// each entry expects what the ones before it left. Reordering or removing an entry changes what
// the later ones should expect.
struct AddingCase
{
    const char* name;
    uint32_t keys;
    int32_t row;
    const char* chosen; // the rows selected afterwards, in selection order
    // The row that is current afterwards. Clicking row 0 again with Ctrl leaves it at 2, the row
    // appended last, because a row already chosen is neither moved nor made current.
    int32_t current;
};

// Ctrl held (0x40, whatever else is) keeps the rows chosen before and appends the new one;
// without it the rectangle's rows replace them.
constexpr AddingCase kAddingCases[] = {
    {"plain", 0, 0, "0", 0},
    {"ctrl", 0x40, 2, "0 2", 2},
    {"ctrl on a chosen row", 0x40, 0, "0 2", 2},
    {"ctrl with shift and alt", 0x70, 1, "0 2 1", 1},
    {"shift alone", 0x20, 2, "2", 2},
    {"plain again", 0, 1, "1", 1},
};

// Runs the steps on one table and one chooser. The selection goes from "0" to "0 2", stays there
// when row 0 is clicked again, grows to "0 2 1", and then drops to "2" and "1" once Ctrl is no
// longer held. 0x70 appends because it contains 0x40, while 0x20 alone does not.
TEST_F(CLKLayoutTableInputTest, SelectInRectWithCtrlAddsToTheRowsChosen)
{
    CLKLayoutTable* table = MakeTable(3, 1, false);
    for (int32_t row = 0; row < 3; ++row)
        table->SetCellWidget(row, 0, Drawn(std::to_string(row)));
    Arrange(table);
    CWidgetSelectionChooser multiple(true);
    table->SetItemData(&multiple);
    // Walks the selection in the chooser's own order and turns each seat into its row number, so
    // "0 2" and "2 0" are told apart. Both sides of the comparison are pointers to the same base
    // type, which makes it a test of identity.
    const auto chosen = [&] {
        std::string rows;
        IQXVObjectIterator* selected = multiple.NewIterator();
        for (selected->First(0); !selected->IsEnd(0); selected->Next()) {
            for (int32_t row = 0; row < 3; ++row) {
                if (selected->GetCurrent() == static_cast<IQXVObject*>(table->GetRow(row)))
                    rows += (rows.empty() ? "" : " ") + std::to_string(row);
            }
        }
        // The iterator belongs to the caller and is given back through its own Destroy, once the
        // walk is over.
        selected->Destroy();
        return rows;
    };
    for (const AddingCase& row : kAddingCases) {
        SCOPED_TRACE(row.name);
        // The values are positional: the held keys are the eighth, and the others are the same as
        // in Press.
        CWidgetInputEvent event{kInputButton, 0,        1, 0,       nullptr, nullptr,
                                nullptr,      row.keys, 0, nullptr, nullptr, 0};
        // A one-pixel rectangle just inside the row: for row 2 it spans y 22 to 23, within 20 to
        // 30.
        const CGPRect click(2, row.row * 10 + 2, 3, row.row * 10 + 3);
        EXPECT_TRUE(table->SelectInRect(&click, &event, true));
        EXPECT_EQ(chosen(), row.chosen);
        EXPECT_EQ(multiple.GetCurrentSeat(), table->GetRow(row.current));
    }

    // One choice is replaced whatever is held.
    CWidgetSelectionChooser single(false);
    table->SetItemData(&single);
    // Row 2 is clicked with Ctrl while row 0 is chosen. A single chooser does not append, so one
    // row is left, the last one clicked.
    for (const int32_t row : {0, 2}) {
        CWidgetInputEvent event{kInputButton, 0,    1, 0,       nullptr, nullptr,
                                nullptr,      0x40, 0, nullptr, nullptr, 0};
        const CGPRect click(2, row * 10 + 2, 3, row * 10 + 3);
        EXPECT_TRUE(table->SelectInRect(&click, &event, true));
    }
    EXPECT_EQ(single.GetSelectedCount(), 1);
    EXPECT_EQ(single.GetCurrentSeat(), table->GetRow(2));
    multiple.Clear(false);
}

// The pointer travels 15 to the right and 30 down. A row keeps only the 30, a column or a cell
// only the 15, and the other direction is reported as 0.
TEST_F(CLKLayoutTableInputTest, RowSeatsMoveAlongYAndOthersAlongX)
{
    CLKLayoutTable* table = MakeTable(1, 1, false);
    const CGPPoint from(10, 10);
    const CGPPoint to(25, 40);
    struct Case
    {
        const char* name;
        IGPWidgetSeatImpl* seat;
        uint8_t kind;
        int32_t dx;
        int32_t dy;
    };
    const Case cases[] = {
        {"row", table->GetRow(0), kChildMoveVertical, 0, 30},
        {"column", table->GetColumn(0), kChildMoveHorizontal, 15, 0},
        {"cell", table->GetCell(0, 0, false), kChildMoveHorizontal, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildMoveRecord move;
        // The pointers travel as plain integers, so the compiler cannot notice a wrong order: the
        // seat, the start, the end, then the record that is filled in.
        EXPECT_TRUE(table->GetChildMove(reinterpret_cast<uintptr_t>(c.seat),
                                        reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                        reinterpret_cast<uintptr_t>(&move), 0));
        EXPECT_EQ(move.handled, 1u);
        EXPECT_EQ(move.kind, c.kind);
        EXPECT_EQ(move.dx, c.dx);
        EXPECT_EQ(move.dy, c.dy);
    }
    // A seat of another table is refused, and the record is left unhandled.
    CLKLayoutTable* other = MakeTable(1, 1, false);
    ChildMoveRecord move;
    EXPECT_FALSE(table->GetChildMove(reinterpret_cast<uintptr_t>(other->GetRow(0)),
                                     reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                     reinterpret_cast<uintptr_t>(&move), 0));
    EXPECT_EQ(move.handled, 0u);
}

// The two flags place the indent differently. kRowIndentsNested leaves the attached rectangle at 0
// and shifts the rows inside it; kRowNoIndent moves the attached rectangle itself. With both set
// the indent counts once: the nested row is drawn at 5, not at 10.
TEST_F(CLKLayoutTableInputTest, NestedRowsDrawUnderTheirParentsIndent)
{
    struct Case
    {
        const char* name;
        uint16_t flags;
        int32_t attachedLeft;
        int32_t rowLeft;
    };
    const Case cases[] = {
        {"no flag", 0, 0, 0},
        {"flag 2: the rows shifted", kRowIndentsNested, 0, 5},
        {"flags 2 and 4: the table indented instead", kRowIndentsNested | kRowNoIndent, 5, 5},
        {"flag 4", kRowNoIndent, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLKLayoutTable* table = MakeTable(1, 1, false);
        table->SetCellWidget(0, 0, Drawn("a"));
        CTableRow* row = table->GetRow(0);
        row->SetIndentByte(5);
        row->SetNodeFlag(c.flags, true);
        row->SetFoldOpen(true);
        // AddChildRow returns the new row, which lives in the table nested under the given one, so
        // its GetTable leads to that nested table and row 0 there is the new row.
        CLKSubTable* nested = table->AddChildRow(row)->GetTable();
        DrawnLeaf* nestedRow = Drawn("n");
        nested->SetRowWidget(0, nestedRow);
        Arrange(table);
        EXPECT_EQ(row->GetAttachedRect().left, c.attachedLeft);
        EXPECT_EQ(Draw(table), (DrawLog{"n", "a"})) << "the rows, then the cells";
        EXPECT_EQ(nestedRow->m_drawnRect.left, c.rowLeft);
        EXPECT_EQ(nestedRow->m_drawnRect.top, 10) << "under the row's cells";
        CGPRect asked;
        nestedRow->GetRectInWindow(nullptr, &asked);
        EXPECT_EQ(asked, nestedRow->m_drawnRect) << "asked where it was drawn";
    }
}

// Seats outlive their table when something holds them: a nested table goes with its row
// while its cell and row are still held, and asking them where they stand reads nothing
// of it (ASan); a top table's removed row takes its cells out of the table as well.
TEST_F(CLKLayoutTableInputTest, SeatsLetGoOfByTheirTableNoLongerReachIt)
{
    // Two rows are needed: the upper one carries the nested table away, and the lower one shows
    // that a row that stays keeps its cells.
    CLKLayoutTable* table = MakeTable(2, 1, false);
    CTableRow* open = table->GetRow(0);
    open->SetFoldOpen(true);
    CLKSubTable* nested = table->GetNestedTable(open);
    ASSERT_NE(nested, nullptr);
    nested->SetRowWidget(nested->AddRow(), Drawn("n"));
    // These references keep the seats alive through the removals below; with bare pointers the
    // later questions would be put to freed objects.
    RefPtr<CTableCell> nestedCell(nested->GetCell(0, 0, true));
    RefPtr<CTableRow> nestedRow(nested->GetRow(0));
    RefPtr<CTableCell> lowerCell(table->GetCell(1, 0, true));
    ASSERT_TRUE(nestedCell && nestedRow && lowerCell);
    Arrange(table);
    table->RemoveRow(0, false); // the nested table goes with the row that held it
    EXPECT_EQ(nestedCell->GetTable(), nullptr);
    EXPECT_EQ(nestedRow->GetTable(), nullptr);
    CGPRect asked;
    // The rectangles are not checked. This step and the requests after it pass by not touching the
    // nested table that has gone.
    nestedCell->GetRectInWindow(nullptr, &asked);
    nestedRow->GetRectInWindow(nullptr, &asked);
    for (uint8_t code = 1; code <= 4; ++code) {
        CWidgetRequest request(nullptr, nestedCell.Get(), 1);
        nestedCell->OnBubbled(code, &request);
        request.Finish();
    }
    EXPECT_EQ(lowerCell->GetTable(), table) << "the row below moved up and stays";
    // The former row 1 has moved up to index 0, so the same call now removes the row of the held
    // cell.
    table->RemoveRow(0, false);
    EXPECT_EQ(lowerCell->GetTable(), nullptr);
}

// A nested table's rows get the press as the column table's do, before and after its
// cells; a row's widget that takes it keeps it from them.
TEST_F(CLKLayoutTableInputTest, ANestedTablesRowsSeeThePressAroundItsCells)
{
    struct Case
    {
        const char* name;
        bool rowTakes;
        bool cellTakes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the row's widget takes it", true, false, {"n"}},
        {"the cell takes it after the row's first look", false, true, {"n", "nc"}},
        // Reached through the top row in both passes, the nested table offers its row the
        // pre-pass in the first and the post-pass in the second: each widget once per pass.
        {"neither", false, false, {"n", "nc", "nc", "n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLKLayoutTable* table = MakeTable(1, 1, false);
        // Makes the table use the full width of the area; the leaves are only 10 wide and one
        // press falls at x 15.
        table->SetFillWidth(true);
        table->SetCellWidget(0, 0, Mouse("a"));
        CTableRow* open = table->GetRow(0);
        open->SetFoldOpen(true);
        CLKSubTable* nested = table->AddChildRow(open)->GetTable();
        MouseLeaf* row = Mouse("n");
        row->m_takes = c.rowTakes;
        nested->SetRowWidget(0, row);
        MouseLeaf* cell = Mouse("nc");
        cell->m_takes = c.cellTakes;
        nested->SetCellWidget(0, 0, cell);
        Arrange(table);
        EXPECT_EQ(Press(table, 15, 15), c.expected);
        // The nested row's widget does not appear here, even in the cases where it would take a
        // press.
        EXPECT_EQ(Press(table, 5, 5), (std::vector<std::string>{"a", "a"})) << "the row above";
    }
}

// A row under an indenting parent row is drawn shifted right by the parent's indent, with
// what its open row holds; a press finds both where they are drawn.
TEST_F(CLKLayoutTableInputTest, APressFindsAShiftedNestedRowWhereItIsDrawn)
{
    CLKLayoutTable* table = MakeTable(1, 1, false);
    table->SetFillWidth(true);
    table->SetCellWidget(0, 0, Mouse("a"));
    CTableRow* top = table->GetRow(0);
    top->SetIndentByte(20);
    top->SetNodeFlag(kRowIndentsNested, true);
    top->SetFoldOpen(true);
    CTableRow* child = table->AddChildRow(top);
    CLKSubTable* nested = child->GetTable();
    MouseLeaf* childWidget = Mouse("n");
    childWidget->m_takes = true;
    nested->SetRowWidget(0, childWidget);
    child->SetFoldOpen(true);
    CLKSubTable* deeper = table->AddChildRow(child)->GetTable();
    deeper->SetRowWidget(0, Mouse("m"));
    MouseLeaf* deeperCell = Mouse("mc");
    deeperCell->m_takes = true;
    deeper->SetCellWidget(0, 0, deeperCell);
    Arrange(table);
    // Fills in the rectangles the leaves remember, which the points below are built from.
    Draw(table);
    const CGPRect drawn = childWidget->m_drawnRect;
    ASSERT_EQ(drawn.left, 20) << "shifted by the parent's indent";
    const CGPRect cell = deeperCell->m_drawnRect;
    // In an empty rectangle, the point one pixel inside the right and bottom edges would not be in
    // the cell.
    ASSERT_GT(cell.Width(), 0);
    struct Case
    {
        const char* name;
        CGPPoint point;
        std::vector<std::string> expected;
    };
    // The second point is x 19, one pixel short of the row's left edge at 20. Nobody hears that
    // press, not even the top row's cell, which ends above it. In the third case m declines and mc
    // takes, so the log stops after two names.
    const Case cases[] = {
        {"the child row where it is drawn", CGPPoint(drawn.left + 1, drawn.top + 1), {"n"}},
        {"left of it, where it would stand unshifted", CGPPoint(drawn.left - 1, drawn.top + 1), {}},
        {"a cell of the table its row holds", CGPPoint(cell.right - 1, cell.bottom - 1), {"m", "mc"}},
        // Two tables deep, the row still sees the press once per pass.
        {"where that cell would stand unshifted: its row's alone",
         CGPPoint(cell.left - 15, cell.bottom - 1),
         {"m", "m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Press(table, c.point.x, c.point.y), c.expected);
    }
}

// A row shifted right under an indenting parent row gives up the shift at its right end, so
// that it stays inside the table; a rubber band meets it where it is drawn.
TEST_F(CLKLayoutTableInputTest, AShiftedNestedRowStaysInsideTheTableAndIsBandedWhereDrawn)
{
    CLKLayoutTable* table = MakeTable(1, 1, false);
    table->SetFillWidth(true);
    table->SetCellWidget(0, 0, Drawn("a"));
    CTableRow* top = table->GetRow(0);
    top->SetIndentByte(20);
    top->SetNodeFlag(kRowIndentsNested, true);
    top->SetFoldOpen(true);
    CTableRow* child = table->AddChildRow(top);
    DrawnLeaf* childWidget = Drawn("n");
    child->GetTable()->SetRowWidget(0, childWidget);
    Arrange(table);
    Draw(table);
    EXPECT_EQ(childWidget->m_drawnRect, CGPRect(20, 10, 200, 20)) << "shifted, ending at the table's edge";
    CGPRect asked;
    childWidget->GetRectInWindow(nullptr, &asked);
    EXPECT_EQ(asked, childWidget->m_drawnRect);

    CWidgetSelectionChooser multiple(true);
    table->SetItemData(&multiple);
    struct Case
    {
        const char* name;
        CGPRect band;
        bool child;
    };
    // The second band has no width, since its left equals its right, and still meets the row at
    // its first pixel, x 20. The third ends at 19, just short of it. The top row is selected in
    // all four, since its extent runs down over the nested row.
    const Case cases[] = {
        {"over the shifted row", CGPRect(150, 12, 199, 14), true},
        {"over its first pixel", CGPRect(20, 12, 20, 14), true},
        {"left of it, where it would stand unshifted", CGPRect(0, 12, 19, 14), false},
        {"over the top row's cells only", CGPRect(0, 2, 5, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        multiple.Clear(false);
        EXPECT_TRUE(table->SelectInRect(&c.band, nullptr, true));
        EXPECT_EQ(multiple.IsSelected(child), c.child);
        EXPECT_TRUE(multiple.IsSelected(top)) << "the top row holds its nested rows";
    }
    multiple.Clear(false);
    // The chooser is about to go out of scope, so the table lets go of it first.
    table->SetItemData(nullptr);
}

// An open row has two parts: its cells above and the attached widget below. A press in the lower
// part goes to the attached widget alone. When it declines, it is asked again in the second pass,
// but the row's own widget is not, although that one would take the press.
TEST_F(CLKLayoutTableInputTest, ARowsAttachedWidgetTakesThePointerFirst)
{
    CLKLayoutTable* table = MakeTable(1, 1, false);
    table->SetFillWidth(true);
    MouseLeaf* rowWidget = Mouse("R");
    rowWidget->m_takes = true;
    table->SetRowWidget(0, rowWidget);
    table->SetCellWidget(0, 0, Mouse("a"));
    MouseLeaf* attached = Mouse("att");
    CTableRow* row = table->GetRow(0);
    table->AttachToRow(row, attached);
    row->SetFoldOpen(true);
    Arrange(table);
    ASSERT_EQ(row->GetAttachedRect(), CGPRect(13, 10, 200, 20));
    struct Case
    {
        const char* name;
        bool takes;
        CGPPoint point;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"in the attached widget", true, CGPPoint(20, 15), {"att"}},
        {"declined there: never the row's widget", false, CGPPoint(20, 15), {"att", "att"}},
        {"above it, in the cells' part", true, CGPPoint(20, 5), {"R"}},
    };
    // The row's widget takes presses in all the cases, so its absence from the first two lists
    // shows that it was not asked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attached->m_takes = c.takes;
        EXPECT_EQ(Press(table, c.point.x, c.point.y), c.expected);
    }
    row->SetFoldOpen(false);
    Arrange(table);
    // The attached widget would have logged itself whatever it answered, so an empty log shows it
    // was not reached.
    EXPECT_TRUE(Press(table, 20, 15).empty()) << "closed: below the row";
}

// A clip that ends at 25 cuts through the third line, which spans 20 to 30. That line is still
// offered; the fourth starts at 30 and ends the drawing. Columns behave the same way along x.
TEST_F(CLKLayoutTableInputTest, DrawingStopsAtTheFirstLinePastTheClip)
{
    struct Case
    {
        const char* name;
        int32_t rows;
        int32_t columns;
        CGPRect clip;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {"rows past the bottom", 5, 1, CGPRect(0, 0, 200, 25), {"0,0", "1,0", "2,0"}},
        {"columns past the right", 1, 5, CGPRect(0, 0, 25, 100), {"0,0", "0,1", "0,2"}},
        {"everything inside", 5, 1, CGPRect(0, 0, 200, 100), {"0,0", "1,0", "2,0", "3,0", "4,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<HookedTable> table = MakeRef<HookedTable>(c.rows, c.columns);
        for (int32_t row = 0; row < c.rows; ++row) {
            for (int32_t column = 0; column < c.columns; ++column)
                table->SetCellWidget(row, column, Drawn("c"));
        }
        Arrange(table.Get());
        WidgetDrawContext context;
        context.clip = c.clip;
        context.rect = kArea;
        EXPECT_TRUE(table->DrawInRect(&spy, &kArea, &context));
        EXPECT_EQ(table->m_offered, c.offered);
        EXPECT_EQ(context.beyondBottom, 0) << "the table was drawn: no stop for its caller";
        EXPECT_EQ(context.beyondRight, 0);
    }
    // A nested table stops at its first row past the clip as well, and leaves its caller's
    // beyond bytes as they were.
    CLKLayoutTable* holder = MakeTable(1, 1, false);
    holder->SetFillWidth(true);
    CTableRow* open = holder->GetRow(0);
    open->SetFoldOpen(true);
    CLKSubTable* nested = holder->GetNestedTable(open);
    for (int32_t row = 0; row < 5; ++row)
        nested->SetRowWidget(nested->AddRow(), Drawn("n" + std::to_string(row)));
    Arrange(holder);
    // A context of its own instead of the Draw helper, since its bytes are looked at after the
    // call.
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 200, 25);
    context.rect = kArea;
    drawn.clear();
    // The nested table is drawn directly, at the origin. Its five rows of 10 need 50, and the clip
    // at 25 leaves n0, n1 and n2.
    const CGPRect nestedArea(0, 0, 200, 50);
    EXPECT_TRUE(nested->DrawInRect(&spy, &nestedArea, &context));
    EXPECT_EQ(drawn, (DrawLog{"n0", "n1", "n2"}));
    EXPECT_EQ(context.beyondBottom, 0);

    // The hook is handed an empty cell's rectangle: its row's and column's intersection.
    RefPtr<HookedTable> table = MakeRef<HookedTable>(2, 2);
    table->SetCellWidget(0, 0, Drawn("a"));
    table->SetCellWidget(1, 0, Drawn("b"));
    table->SetColumnWidget(1, Drawn("C"));
    // Fixes the second column at 30 wide, whatever its 10 wide widget asks for. It then spans x 10
    // to 40, and with row 1 at y 10 to 20 this gives the empty cell's rectangle.
    table->GetColumn(1)->SetHorzMode(1, 30);
    Arrange(table.Get());
    Draw(table.Get());
    ASSERT_EQ(table->m_offered.back(), "1,1");
    EXPECT_EQ(table->m_lastRect, CGPRect(10, 10, 40, 20));
}

// A table told of the rows in view hears, before it draws, the rows that meet the clip;
// rows whose cells hold no widgets keep their place by their fixed height, and the widgets
// the hook gives them are arranged in their rows before the same drawing draws them. A hook
// that gives nothing leaves the rows as they were.
TEST_F(CLKLayoutTableInputTest, RowsMeetingTheClipAreOfferedAndArrangedBeforeTheyDraw)
{
    constexpr int32_t kRows = 100;
    CLKLayoutTable* table = MakeTable(kRows, 1, true);
    for (int32_t row = 0; row < kRows; ++row)
        table->GetRow(row)->SetVertMode(1, 10);
    table->GetColumn(0)->SetHorzMode(1, 50);
    // The table arranges itself in its seat's rectangle: it stands in a box.
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(1, 1u);
    ASSERT_NE(box->InsertChild(table, false), nullptr);
    const CGPRect area(0, 0, 200, 1000);
    ArrangeWidget(box.Get(), &area, 0, nullptr);
    CGPRect last;
    table->GetRow(kRows - 1)->GetOwnRect(&last);
    EXPECT_EQ(last.top, 990) << "rows with empty cells stacked by their height";
    EXPECT_EQ(last.bottom, 1000);

    std::vector<std::pair<int32_t, int32_t>> offered;
    std::vector<DrawnLeaf*> given(kRows, nullptr);
    bool give = true;
    // The range is half open, from first up to but not including end. A clip from 305 to 335 meets
    // row 30 (300 to 310) through row 33 (330 to 340) and is announced as 30 and 34. The answer
    // tells the table whether widgets were given.
    table->SetRowsInView([&](int32_t first, int32_t end) {
        offered.emplace_back(first, end);
        if (!give)
            return false;
        for (int32_t row = first; row < end; ++row) {
            given[static_cast<size_t>(row)] = Drawn("r" + std::to_string(row));
            table->SetCellWidget(row, 0, given[static_cast<size_t>(row)]);
        }
        return true;
    });
    struct Case
    {
        const char* name;
        CGPRect clip;
        bool give;
        std::pair<int32_t, int32_t> offered;
        DrawLog drawn;
    };
    // The cases build on one another. The second draws the same four rows though nothing is given,
    // because the widgets of the first are still in their cells. In the third, rows 0 and 1 have
    // had none yet, so nothing is drawn.
    const Case cases[] = {
        {"the middle, given", CGPRect(0, 305, 200, 335), true, {30, 34}, {"r30", "r31", "r32", "r33"}},
        {"the middle again, nothing given",
         CGPRect(0, 305, 200, 335),
         false,
         {30, 34},
         {"r30", "r31", "r32", "r33"}},
        {"the top, nothing given", CGPRect(0, 0, 200, 15), false, {0, 2}, {}},
        {"the last row, given", CGPRect(0, 995, 200, 1000), true, {99, 100}, {"r99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offered.clear();
        drawn.clear();
        give = c.give;
        WidgetDrawContext context;
        context.clip = c.clip;
        context.rect = area;
        EXPECT_TRUE(box->DrawInRect(&spy, &area, &context));
        EXPECT_EQ(offered, (std::vector<std::pair<int32_t, int32_t>>{c.offered}));
        EXPECT_EQ(drawn, c.drawn);
    }
    ASSERT_NE(given[31], nullptr);
    // Row 31 got its widget during the first case's drawing. Its top at 310 shows that it was
    // arranged before being drawn, not left where a new widget starts.
    EXPECT_EQ(given[31]->m_drawnRect.top, 310) << "drawn in its row";
    EXPECT_EQ(given[99]->m_drawnRect.top, 990);
    // The callback holds this test's locals by reference and the table outlives them, so it is
    // taken out before they go.
    table->SetRowsInView(nullptr);
}

// Covers the two steps of a drag: MoveChildSeat, which turns the final rectangle into a fixed
// size, and AdjustChildMove, which corrects a rectangle while it is being dragged. In both, the
// parent is asked first and its acceptance ends the matter.
TEST_F(CLKLayoutTableInputTest, DraggedRowsAndColumnsTakeTheirNewSize)
{
    RefPtr<MoveTakingParent> parent = MakeRef<MoveTakingParent>();
    CLKLayoutTable* table = MakeTable(2, 2, false);
    parent->InsertChild(table, false);
    DrawnLeaf* columnGrip = Drawn("C");
    DrawnLeaf* rowGrip = Drawn("R");
    DrawnLeaf* cell = Drawn("c");
    table->SetColumnWidget(0, columnGrip);
    table->SetRowWidget(0, rowGrip);
    table->SetCellWidget(1, 1, cell);
    Arrange(table);
    struct Case
    {
        const char* name;
        IGPWidgetImpl* mover;
        CGPRect rect;
        IGPWidgetSeatImpl* resized;
        uint8_t axis;
        int32_t size;
    };
    // Axis 0 takes the rectangle's width and axis 1 its height: the row's rectangle is 200 by 33
    // and only the 33 counts. A cell has no size of its own to set, so cell 1,1 passes its width
    // of 25 to column 1.
    const Case cases[] = {
        {"a column", columnGrip, CGPRect(0, 0, 70, 100), table->GetColumn(0), 0, 70},
        {"a row", rowGrip, CGPRect(0, 0, 200, 33), table->GetRow(0), 1, 33},
        {"a cell stands for its column", cell, CGPRect(0, 0, 25, 10), table->GetColumn(1), 0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the checks below see only what this case causes.
        parent->m_requests.clear();
        parent->m_offers = 0;
        // The last argument marks the final step. Without it the move is accepted, but the seat
        // does not become fixed and the parent is not asked to arrange.
        EXPECT_TRUE(table->MoveChildSeat(nullptr, &c.rect, c.mover, false, false));
        EXPECT_NE(c.resized->GetArrangeType(c.axis), 1) << "an intermediate step changes nothing";
        EXPECT_TRUE(parent->m_requests.empty());
        EXPECT_TRUE(table->MoveChildSeat(nullptr, &c.rect, c.mover, false, true));
        EXPECT_EQ(c.resized->GetArrangeType(c.axis), 1);
        EXPECT_EQ(c.resized->GetFixedValue(c.axis), c.size);
        ASSERT_FALSE(parent->m_requests.empty());
        EXPECT_EQ(parent->m_requests.back(), kRequestArrange);
        // Two calls, two offers: the parent is asked at the intermediate step as well.
        EXPECT_EQ(parent->m_offers, 2) << "the parent was asked first";
    }
    // A parent that takes the move leaves the table as it is; a foreign widget is refused.
    parent->m_takes = true;
    const CGPRect narrow(0, 0, 5, 5);
    EXPECT_TRUE(table->MoveChildSeat(nullptr, &narrow, columnGrip, false, true));
    // 70 is the width set by the first case above, so the 5 of the narrow rectangle was not
    // applied.
    EXPECT_EQ(table->GetColumn(0)->GetFixedValue(0), 70);
    parent->m_takes = false;
    DrawnLeaf* outsider = Drawn("x");
    // This leaf sits in none of the table's seats, so there is nothing to resize; a null rectangle
    // is refused too.
    EXPECT_FALSE(table->MoveChildSeat(nullptr, &narrow, outsider, false, true));
    EXPECT_FALSE(table->MoveChildSeat(nullptr, nullptr, columnGrip, false, true));

    // The dragged rectangle keeps its length within the seat's bounds.
    table->GetRow(0)->SetMaxSize(false, 40);
    table->GetRow(0)->SetMinSize(false, 8);
    struct Adjust
    {
        const char* name;
        IGPWidgetImpl* mover;
        CGPRect rect;
        CGPRect expected;
    };
    // Only the far edge of the dragged axis moves. From top 3, a height of 497 is cut to 40, which
    // puts the bottom at 43, and a height of 1 is raised to 8, which puts it at 11. The column's
    // right edge at 2 lies left of its left edge at 30, so the width becomes 0 and the right edge
    // 30.
    const Adjust adjusts[] = {
        {"a row past its maximum", rowGrip, CGPRect(5, 3, 60, 500), CGPRect(5, 3, 60, 43)},
        {"a row below its minimum", rowGrip, CGPRect(5, 3, 60, 4), CGPRect(5, 3, 60, 11)},
        {"a column turned over", columnGrip, CGPRect(30, 5, 2, 9), CGPRect(30, 5, 30, 9)},
    };
    for (const Adjust& a : adjusts) {
        SCOPED_TRACE(a.name);
        CGPRect rect = a.rect;
        // The rectangle is passed as an integer and corrected in place.
        EXPECT_TRUE(table->AdjustChildMove(reinterpret_cast<uintptr_t>(a.mover),
                                           reinterpret_cast<uintptr_t>(&rect), 0, 0));
        EXPECT_EQ(rect, a.expected);
    }
    CGPRect rect = narrow;
    EXPECT_FALSE(table->AdjustChildMove(reinterpret_cast<uintptr_t>(outsider),
                                        reinterpret_cast<uintptr_t>(&rect), 0, 0));
    EXPECT_EQ(rect, narrow);
    parent->m_takes = true;
    rect = CGPRect(5, 3, 60, 500);
    EXPECT_TRUE(table->AdjustChildMove(reinterpret_cast<uintptr_t>(rowGrip),
                                       reinterpret_cast<uintptr_t>(&rect), 0, 0));
    // A height of 497 is far over the row's maximum of 40, but the table does not cut it once the
    // parent has accepted the move.
    EXPECT_EQ(rect, CGPRect(5, 3, 60, 500)) << "the parent's answer";
    parent->m_takes = false;
}

} // namespace
