/*
 * Drives CLKLayoutTable through its calls and checks how its row, column and cell seats are made,
 * numbered, moved and dropped. Each test builds its own tables with MakeTable, puts widgets from
 * Leaf into them and reads back positions, widgets and owners. The fixture keeps a reference to
 * each leaf, so a widget can still be asked for its owner after a table has let it go. After a
 * change of structure ExpectCellsInPlace walks the whole cell array, and where a table has a
 * TestContainer as parent, ArrangeRequests counts the arrange requests the change sent up.
 */
#include "gui/layouts/table/CLKLayoutTable.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/table/CTableCellUserPtr.h"
#include "gui/layouts/table/CTableColumnUserPtr.h"
#include "gui/layouts/table/CTableRowUserPtr.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/names/CWidgetNameTable.h"

namespace {

class CLKLayoutTableTest : public WidgetTest
{
protected:
    // The count lives outside the fixture, so without the reset it would carry over from the test
    // before.
    void SetUp() override { WidgetTally::Destroyed() = 0; }

    // The counts go to the table unchecked, so a test can pass negative ones.
    RefPtr<CLKLayoutTable> MakeTable(int32_t rows, int32_t columns, bool userPointers = false)
    {
        return MakeRef<CLKLayoutTable>(rows, columns, false, userPointers, 1u);
    }
    // The vector holds the reference and the caller gets a plain pointer. When the vector grows
    // only the references move, so pointers handed out earlier stay good. leaves[n] is the widget
    // of the test's call n, counted from 0.
    FixedLeaf* Leaf(const std::string& name)
    {
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, name, 10, 10));
        return leaves.back().Get();
    }
    // Whether every cell made answers the row and column of its slot, and the index
    // row x stride + column.
    static void ExpectCellsInPlace(CLKSubTable* table)
    {
        // The stride is the array's own width, which can lag behind GetColumnCount after
        // AddColumn. If the array has no rows or no columns, the check passes without looking at a
        // cell, so a test that wants cells checked has to have them made first.
        const int32_t stride = table->GetCellArrayColumns();
        for (int32_t row = 0; row < table->GetCellArrayRows(); ++row) {
            for (int32_t column = 0; column < stride; ++column) {
                CTableCell* cell = table->CellAt(row, column);
                // A failed ASSERT leaves this helper only; the calling test goes on.
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->GetRow(), row);
                EXPECT_EQ(cell->GetColumn(), column);
                // With stride 3, the cell in row 1, column 2 has position 1 * 3 + 2 = 5.
                EXPECT_EQ(cell->GetPosition(), row * stride + column);
            }
        }
    }
    // Empties the parent's list after counting, codes of other kinds included, so the next call
    // counts only what came in since.
    static int ArrangeRequests(TestContainer* parent)
    {
        int count = 0;
        for (uint8_t code : parent->m_requests)
            count += code == kRequestArrange ? 1 : 0;
        parent->m_requests.clear();
        return count;
    }

    // The fixture outlives the local tables of a test body, so the leaves are still referenced
    // while those tables are destroyed.
    std::vector<RefPtr<FixedLeaf>> leaves;
};

TEST_F(CLKLayoutTableTest, MakesNoSeatBeforeItsFirstUse)
{
    RefPtr<CLKLayoutTable> table = MakeTable(3, 2);
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(table->GetColumnCount(), 2);
    // The counts are known from the constructor, and asking for them must not make a seat.
    EXPECT_EQ(table->GetRowSeatCount(), 0);
    EXPECT_EQ(table->GetColumnSeatCount(), 0);
    EXPECT_EQ(table->GetSeatCount(), 0);
    // Passing false does not keep GetCell from making cells: this one call makes all 3 * 2 = 6.
    CTableCell* cell = table->GetCell(2, 1, false);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetRow(), 2);
    EXPECT_EQ(cell->GetColumn(), 1);
    EXPECT_EQ(table->GetSeatCount(), 6) << "every cell is made at once";
    EXPECT_EQ(table->GetRowSeatCount(), 0) << "and no row seat";
    EXPECT_EQ(table->GetColumnSeatCount(), 0);
    ExpectCellsInPlace(table.Get());

    // Negative counts are raised to 0.
    RefPtr<CLKLayoutTable> empty = MakeTable(-4, -1);
    EXPECT_EQ(empty->GetRowCount(), 0);
    EXPECT_EQ(empty->GetColumnCount(), 0);
}

TEST_F(CLKLayoutTableTest, InsertChildSeatsTheBottomRightCell)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    FixedLeaf* leaf = Leaf("A");
    IGPWidgetSeatImpl* seat = table->InsertChild(leaf, false);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat, table->GetCell(1, 1, false));
    EXPECT_EQ(seat->GetWidget(), leaf);
    EXPECT_EQ(table->GetCellWidget(1, 1), leaf);

    // Without a cell there is no seat to answer, so the caller gets null and the leaf stays
    // without an owner.
    RefPtr<CLKLayoutTable> none = MakeTable(0, 0);
    FixedLeaf* other = Leaf("B");
    EXPECT_EQ(none->InsertChild(other, false), nullptr);
    EXPECT_EQ(other->GetOwner(), nullptr) << "the widget is not held";
    EXPECT_EQ(none->InsertChild(nullptr, false), nullptr);
}

TEST_F(CLKLayoutTableTest, InsertRowMovesTheRowsBelowDown)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    // Taken before the insert, so that the same row object can be followed to its new position.
    CTableRow* first = table->GetRow(0);
    table->SetCellWidget(0, 1, Leaf("A"));
    CTableCell* cell = table->GetCell(0, 1, false);
    // The cell with widget A goes from position 0 * 2 + 1 = 1 to 1 * 2 + 1 = 3, while its column
    // stays 1.
    EXPECT_EQ(table->InsertRow(0), 0);
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(first->GetPosition(), 1);
    EXPECT_EQ(table->GetRow(1), first);
    EXPECT_EQ(cell->GetRow(), 1);
    EXPECT_EQ(cell->GetColumn(), 1);
    EXPECT_EQ(table->GetCellWidget(1, 1), leaves[0].Get());
    ExpectCellsInPlace(table.Get());

    struct Case
    {
        const char* name;
        int32_t position;
        int32_t expected;
    };
    // The cases share one table, so each expected index depends on the inserts before it: 99 is
    // cut to the 3 rows there are, INT_MAX then to 4, and -1 is raised to 0.
    const Case cases[] = {{"past the end", 99, 3}, {"INT_MAX", INT_MAX, 4}, {"negative", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table->InsertRow(c.position), c.expected);
        ExpectCellsInPlace(table.Get());
    }
    EXPECT_EQ(table->GetRowCount(), 6);
}

// Rows go in and out at both ends, near them and in the middle, against a plain list of the
// same seats: every row seat and cell stays where the list has it, whichever side of the
// change was renumbered, and a row taken out keeps the place it had.
TEST_F(CLKLayoutTableTest, RowsInsertedAndRemovedAnywhereStayInOrder)
{
    RefPtr<CLKLayoutTable> table = MakeTable(4, 3);
    // The cells have to exist before record reads them with CellAt.
    ASSERT_NE(table->GetCell(0, 0, false), nullptr) << "every cell made";
    std::vector<RefPtr<CTableRow>> rows;
    std::vector<std::vector<RefPtr<CTableCell>>> cells;
    // Copies one row seat and its three cells from the table into the plain lists at the same
    // index. It must run after the table has changed, and with the index InsertRow answered, since
    // the one asked for may have been INT_MAX.
    const auto record = [&](int32_t row) {
        std::vector<RefPtr<CTableCell>> line;
        for (int32_t column = 0; column < 3; ++column)
            line.emplace_back(table->CellAt(row, column));
        rows.insert(rows.begin() + row, RefPtr<CTableRow>(table->GetRow(row)));
        cells.insert(cells.begin() + row, line);
    };
    // Ascending order matters here: each row is inserted at the current end of the lists.
    for (int32_t row = 0; row < 4; ++row)
        record(row);
    struct Step
    {
        const char* name;
        bool insert;
        int32_t index;
        bool fromEnd; // the index counts back from the last row
    };
    const Step steps[] = {
        {"in at the front", true, 0, false},   {"in at the front again", true, 0, false},
        {"in near the front", true, 1, false}, {"in at the end", true, INT_MAX, false},
        {"in near the end", true, 1, true},    {"in the middle", true, 4, false},
        {"out at the front", false, 0, false}, {"out near the front", false, 1, false},
        {"out near the end", false, 1, true},  {"out in the middle", false, 3, false},
        {"out at the end", false, 0, true},    {"in at the front once more", true, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const auto count = static_cast<int32_t>(rows.size());
        // Before "in near the end" there are 8 rows, so its index is 8 - 1 - 1 = 6.
        const int32_t index = step.fromEnd ? count - 1 - step.index : step.index;
        if (step.insert) {
            record(table->InsertRow(index));
        } else {
            // These references keep the row and its last cell alive once both the table and the
            // lists have dropped them; the checks below read them after that.
            RefPtr<CTableRow> gone = rows[static_cast<size_t>(index)];
            RefPtr<CTableCell> goneCell = cells[static_cast<size_t>(index)][2];
            table->RemoveRow(index, false);
            rows.erase(rows.begin() + index);
            cells.erase(cells.begin() + index);
            EXPECT_EQ(gone->GetPosition(), index) << "the place it had";
            // For "out in the middle", index 3, the cell keeps 3 * 3 + 2 = 11 although the rows
            // after it have moved up.
            EXPECT_EQ(goneCell->GetPosition(), index * 3 + 2);
        }
        // Stops the test on a wrong count, because the loop below uses table indexes on the list.
        ASSERT_EQ(table->GetRowCount(), static_cast<int32_t>(rows.size()));
        for (int32_t row = 0; row < table->GetRowCount(); ++row) {
            EXPECT_EQ(table->GetRow(row), rows[static_cast<size_t>(row)].Get()) << row;
            EXPECT_EQ(rows[static_cast<size_t>(row)]->GetPosition(), row);
            for (int32_t column = 0; column < 3; ++column)
                EXPECT_EQ(table->CellAt(row, column),
                          cells[static_cast<size_t>(row)][static_cast<size_t>(column)].Get())
                    << row << "," << column;
        }
        ExpectCellsInPlace(table.Get());
    }
    // A long run at the front, then out again at the front: the origin moves both ways.
    for (int32_t i = 0; i < 500; ++i)
        record(table->InsertRow(0));
    // The steps leave 6 rows, the 500 inserts make 506, and these removals bring the count to 256.
    for (int32_t i = 0; i < 250; ++i) {
        table->RemoveRow(0, false);
        rows.erase(rows.begin());
        cells.erase(cells.begin());
    }
    for (int32_t row = 0; row < table->GetRowCount(); ++row)
        ASSERT_EQ(table->GetRow(row), rows[static_cast<size_t>(row)].Get()) << row;
    ExpectCellsInPlace(table.Get());
}

TEST_F(CLKLayoutTableTest, RemoveColumnClosesTheCellArrayUp)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 3);
    table->SetCellWidget(1, 2, Leaf("A"));
    CTableCell* moved = table->GetCell(1, 2, false);
    CTableColumn* third = table->GetColumn(2);
    // The cell at row 1, column 2 goes from position 1 * 3 + 2 = 5 to 1 * 2 + 1 = 3: both its
    // column and the stride shrink by one. Unlike AddColumn, removal narrows the array at once.
    table->RemoveColumn(0);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(moved->GetRow(), 1);
    EXPECT_EQ(moved->GetColumn(), 1);
    EXPECT_EQ(table->GetCellWidget(1, 1), leaves[0].Get());
    EXPECT_EQ(third->GetPosition(), 1);
    EXPECT_EQ(table->GetCellArrayColumns(), 2);
    ExpectCellsInPlace(table.Get());
    // Outside the columns nothing happens.
    for (int32_t column : {-1, 2, INT_MAX})
        table->RemoveColumn(column);
    // Two columns are left by now, so index 2 is the first one past the end.
    EXPECT_EQ(table->GetColumnCount(), 2);
}

TEST_F(CLKLayoutTableTest, SetSizeAnswersWhichCountChanged)
{
    struct Case
    {
        const char* name;
        int32_t rows;
        int32_t columns;
        // Two bits: 1 when the row count changed and 2 when the column count did. From 2 x 3, a
        // size of 1 x 3 answers 1, 2 x 2 answers 2, and changing both answers 1 + 2 = 3.
        uint8_t expected;
    };
    const Case cases[] = {
        {"both", 0, 0, 3},    {"rows", 1, 3, 1},       {"columns", 2, 2, 2},
        {"neither", 2, 3, 0}, {"negative", -5, -5, 3}, {"grows", 4, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLKLayoutTable> table = MakeTable(2, 3);
        // Makes the cells first, so that the resize has an array to rearrange.
        table->GetCell(1, 2, true);
        EXPECT_EQ(table->SetSize(c.rows, c.columns), c.expected);
        EXPECT_EQ(table->GetRowCount(), std::max(c.rows, 0));
        EXPECT_EQ(table->GetColumnCount(), std::max(c.columns, 0));
        ExpectCellsInPlace(table.Get());
    }
    RefPtr<CLKLayoutTable> table = MakeTable(2, 3);
    EXPECT_EQ(table->SetSize(0, 0), 3);
    // The size is already 0 x 0, so nothing changes and the answer is 0.
    EXPECT_EQ(table->SetSize(0, 0), 0);
}

TEST_F(CLKLayoutTableTest, AddColumnKeepsTheCellsOfTheOldStride)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    table->GetCell(0, 0, true);
    // Plain pointers in array order, so index 3 is row 1, column 1.
    std::vector<CTableCell*> cells = {table->CellAt(0, 0), table->CellAt(0, 1), table->CellAt(1, 0),
                                      table->CellAt(1, 1)};
    // The answer is the new column's index. The table has three columns now, while the cell array
    // stays two wide until a cell is asked for.
    EXPECT_EQ(table->AddColumn(), 2);
    EXPECT_EQ(table->GetCellArrayColumns(), 2) << "no array grows";
    for (size_t index = 0; index < cells.size(); ++index) {
        // The divisor is the old stride: dividing by the new count of 3 would put index 2 in row 0
        // instead of row 1.
        EXPECT_EQ(cells[index]->GetRow(), static_cast<int32_t>(index / 2));
        EXPECT_EQ(cells[index]->GetColumn(), static_cast<int32_t>(index % 2));
    }
    // The next access rebuilds the array at the new stride, every old cell in its place.
    EXPECT_NE(table->GetCell(1, 2, false), nullptr);
    // The same cell object has gone from position 1 * 2 + 1 = 3 to 1 * 3 + 1 = 4.
    EXPECT_EQ(table->CellAt(1, 1), cells[3]);
    ExpectCellsInPlace(table.Get());
}

TEST_F(CLKLayoutTableTest, InsertColumnMovesTheCellsOfEveryTable)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    table->SetCellWidget(1, 0, Leaf("A"));
    CTableRow* row = table->GetRow(0);
    CTableRow* nestedRow = table->AddChildRow(row);
    CLKSubTable* nested = table->GetNestedTable(row);
    // The nested table has no columns of its own, so column 1 here is column 1 of the outer table.
    nested->SetCellWidget(nestedRow->GetPosition(), 1, Leaf("B"));
    CTableColumn* second = table->GetColumn(1);
    // One insert in the outer table shifts both arrays: A goes from column 0 to 1, and B in the
    // nested table from 1 to 2.
    EXPECT_EQ(table->InsertColumn(0), 0);
    EXPECT_EQ(second->GetPosition(), 2);
    EXPECT_EQ(table->GetCellWidget(1, 1), leaves[0].Get());
    EXPECT_EQ(nested->GetCellWidget(0, 2), leaves[1].Get());
    ExpectCellsInPlace(table.Get());
    ExpectCellsInPlace(nested);
    EXPECT_EQ(table->InsertColumn(INT_MAX), 3) << "past the end appends";
    // Takes B back from column 2 to 1, so removal has to reach the nested arrays too.
    table->RemoveColumn(0);
    EXPECT_EQ(nested->GetCellWidget(0, 1), leaves[1].Get());
    ExpectCellsInPlace(nested);
}

TEST_F(CLKLayoutTableTest, RemoveRowsOrdersAndClampsItsRange)
{
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<CLKLayoutTable> table = MakeTable(3, 1);
    parent->InsertChild(table.Get(), false);
    table->SetCellWidget(2, 0, Leaf("A"));
    // Drops the requests of the set-up, so that only those of RemoveRows are counted.
    parent->m_requests.clear();
    // A first row after the last is not swapped round. Swapped, the range 1 to 3 would take rows 1
    // and 2; instead the count stays 3 and no request goes up.
    table->RemoveRows(3, 1);
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(ArrangeRequests(parent.Get()), 0);
    // Both ends are inclusive and cut to the table, so this is rows 0 to 2. The whole range sends
    // one arrange request, not one per row.
    table->RemoveRows(-1, 99);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->GetSeatCount(), 0);
    EXPECT_EQ(ArrangeRequests(parent.Get()), 1);
    EXPECT_EQ(leaves[0]->GetOwner(), nullptr) << "the cell let its widget go";

    // Single rows: outside the table nothing; the widgets let go first.
    table->AddRow();
    table->AddRow();
    table->SetCellWidget(0, 0, Leaf("B"));
    for (int32_t row : {-1, 2, INT_MAX})
        table->RemoveRow(row, true);
    EXPECT_EQ(table->GetRowCount(), 2);
    // Row 0 is the one with widget B, which must be let go although the row goes by itself this
    // time.
    table->RemoveRow(0, false);
    EXPECT_EQ(leaves[1]->GetOwner(), nullptr);
    EXPECT_EQ(table->GetRowCount(), 1);
}

TEST_F(CLKLayoutTableTest, AccessorsAnswerNullOutsideTheGrid)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    for (int32_t index : {-1, 2, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(table->GetRow(index), nullptr);
        EXPECT_EQ(table->GetColumn(index), nullptr);
        EXPECT_EQ(table->GetCell(index, 0, true), nullptr);
        EXPECT_EQ(table->GetCell(0, index, true), nullptr);
        EXPECT_EQ(table->GetCellWidget(index, 0), nullptr);
        table->SetCellWidget(index, 1, Leaf("x"));
        EXPECT_EQ(leaves.back()->GetOwner(), nullptr);
        // GetRowOfCell takes a cell position, not a row. A 2 x 2 table has positions 0 to 3, so 2
        // would be a valid cell of row 1 and 4 is the first one outside.
        EXPECT_EQ(table->GetRowOfCell(index == 2 ? 4 : index), nullptr);
    }
    // Starts as true, so that the false below proves the call wrote it.
    bool found = true;
    EXPECT_EQ(table->GetCellWidgetFound(1, 1, &found), nullptr);
    EXPECT_FALSE(found) << "never made";
    table->GetCell(1, 1, true);
    // The widget is null both times; only the flag tells an empty cell from one that was never
    // made.
    EXPECT_EQ(table->GetCellWidgetFound(1, 1, &found), nullptr);
    EXPECT_TRUE(found);
    // Position 3 with two columns lies in row 3 / 2 = 1.
    EXPECT_EQ(table->GetRowOfCell(3), table->GetRow(1));

    // A cell of a table without columns answers -1.
    RefPtr<CLKLayoutTable> bare = MakeTable(1, 0);
    EXPECT_EQ(bare->GetCell(0, 0, true), nullptr);
    // Built by hand, because a table without columns makes no cells. Position 1 cannot be split
    // into row and column by a width of 0, hence the -1 for both.
    auto cell = RefPtr<CTableCell>::Adopt(new CTableCell(bare.Get(), bare.Get(), 1));
    EXPECT_EQ(cell->GetRow(), -1);
    EXPECT_EQ(cell->GetColumn(), -1);
}

TEST_F(CLKLayoutTableTest, NestedTablesHangUnderRows)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 3);
    // A null row stands for the table itself.
    EXPECT_EQ(table->GetNestedTable(nullptr), table.Get());
    CTableRow* row = table->GetRow(0);
    // The first request makes the nested table, and the row then holds it as its attached widget.
    CLKSubTable* nested = table->GetNestedTable(row);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(row->HasNodeFlag(kRowHoldsTable));
    EXPECT_EQ(nested->GetHolder(), row);
    EXPECT_EQ(table->GetNestedTable(row), nested) << "the same one next time";
    EXPECT_EQ(nested->GetColumnTable(), table.Get());
    EXPECT_EQ(nested->GetParentTable(), table.Get());
    // The nested table answers the column count of its column table.
    EXPECT_EQ(nested->GetColumnCount(), 3);

    CTableRow* child = table->AddChildRow(row);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTable(), nested);
    EXPECT_EQ(child->GetParentRow(), row);
    EXPECT_EQ(child->GetOwner(), table.Get()) << "every seat belongs to the column table";
    // The new row goes in before the child given, so it takes position 0 and pushes the child to
    // 1.
    CTableRow* before = table->AddNestedRow(child, row);
    EXPECT_EQ(before->GetPosition(), 0);
    EXPECT_EQ(child->GetPosition(), 1);
    EXPECT_EQ(nested->GetRowCount(), 2);

    // A row holding a plain widget has no nested table, and attaching never replaces one.
    CTableRow* other = table->GetRow(1);
    table->AttachToRow(other, Leaf("A"));
    EXPECT_EQ(table->GetNestedTable(other), nullptr);
    EXPECT_EQ(table->AddChildRow(other), nullptr);
    // The row already holds the nested table, so this call leaves things as they are. Replacing it
    // would lose the rows beneath.
    table->AttachToRow(row, Leaf("B"));
    EXPECT_EQ(row->GetAttached(), nested);
    // Removing the holding row frees the nested table with its rows.
    const int destroyed = WidgetTally::Destroyed();
    table->SetCellWidget(0, 0, Leaf("C"));
    nested->SetCellWidget(0, 0, Leaf("D"));
    // The nested pointer must not be used after this.
    table->RemoveRow(0, false);
    EXPECT_EQ(leaves.back()->GetOwner(), nullptr);
    // The leaves vector still refers to C and D, so letting go of them must not destroy them. The
    // leaf checked above is D, which shows that the release reached the nested cells.
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed);
}

TEST_F(CLKLayoutTableTest, FillRowClonesIntoTheCells)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    RefPtr<TestContainer> totes = MakeRef<TestContainer>(kKindTotes);
    for (const char* name : {"A", "B", "C"})
        totes->Adopt(Leaf(name));
    // There are three children for two columns: A and B are cloned into the cells, C finds no
    // column, and the answer is still true.
    EXPECT_TRUE(table->FillRow(0, totes.Get()));
    auto* first = dynamic_cast<FixedLeaf*>(table->GetCellWidget(0, 0));
    auto* second = dynamic_cast<FixedLeaf*>(table->GetCellWidget(0, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_name, "A");
    EXPECT_EQ(second->m_name, "B");
    EXPECT_NE(first, leaves[0].Get()) << "a clone";
    EXPECT_EQ(totes->m_children.size(), 3u) << "the source keeps its children";

    FixedLeaf* single = Leaf("D");
    // A widget that is not a totes container is cloned as one piece into column 0.
    EXPECT_TRUE(table->FillRow(1, single));
    auto* copy = dynamic_cast<FixedLeaf*>(table->GetCellWidget(1, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_name, "D");
    EXPECT_NE(copy, single);
    EXPECT_EQ(single->GetOwner(), nullptr);

    // A widget of kind 9 goes in as it is.
    RefPtr<TestContainer> asIs = MakeRef<TestContainer>(kKindInsertedAsIs);
    EXPECT_TRUE(table->FillRow(1, asIs.Get()));
    // It takes the place of the copy of D, and being the same object shows that no clone was made.
    EXPECT_EQ(table->GetCellWidget(1, 0), asIs.Get());

    EXPECT_FALSE(table->FillRow(2, single));
    EXPECT_FALSE(table->FillRow(-1, single));
    EXPECT_FALSE(table->FillRow(0, nullptr));
    // The row exists here but has no cell to fill, so the answer is false as well.
    RefPtr<CLKLayoutTable> bare = MakeTable(1, 0);
    EXPECT_FALSE(bare->FillRow(0, single));
}

TEST_F(CLKLayoutTableTest, UserPointerTablesMakeUserPointerSeats)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2, true);
    EXPECT_TRUE(table->HasUserPointers());
    auto* row = dynamic_cast<CTableRowUserPtr*>(table->GetRow(1));
    auto* column = dynamic_cast<CTableColumnUserPtr*>(table->GetColumn(1));
    auto* cell = dynamic_cast<CTableCellUserPtr*>(table->GetCell(1, 1, false));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetUserPointer(), 0u);
    // The address serves only as a number other than 0 and is never followed. Adding 1 and 2 gives
    // the three seats different values, so a mix-up between them would show.
    const auto value = reinterpret_cast<uintptr_t>(this);
    row->SetUserPointer(value);
    column->SetUserPointer(value + 1);
    cell->SetUserPointer(value + 2);
    EXPECT_EQ(row->GetUserPointer(), value);
    EXPECT_EQ(column->GetUserPointer(), value + 1);
    EXPECT_EQ(cell->GetUserPointer(), value + 2);
    // A nested table asks its column table.
    CLKSubTable* nested = table->GetNestedTable(row);
    nested->AddRow();
    EXPECT_NE(dynamic_cast<CTableRowUserPtr*>(nested->GetRow(0)), nullptr);

    RefPtr<CLKLayoutTable> plain = MakeTable(1, 1);
    EXPECT_EQ(dynamic_cast<CTableRowUserPtr*>(plain->GetRow(0)), nullptr);
    EXPECT_EQ(dynamic_cast<CTableCellUserPtr*>(plain->GetCell(0, 0, false)), nullptr);
}

TEST_F(CLKLayoutTableTest, SeatsAnswerTheirKindNumbers)
{
    RefPtr<CLKLayoutTable> table = MakeTable(1, 1);
    struct Case
    {
        const char* name;
        IGPWidgetSeatImpl* seat;
        bool row;
        bool column;
    };
    // A cell answers the common seat kind only, neither the row's nor the column's.
    const Case cases[] = {
        {"row", table->GetRow(0), true, false},
        {"column", table->GetColumn(0), false, true},
        {"cell", table->GetCell(0, 0, false), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.seat->IsTypeOf(kKindSeat));
        EXPECT_EQ(c.seat->IsTypeOf(kKindTableRow), c.row);
        EXPECT_EQ(c.seat->IsTypeOf(kKindTableColumn), c.column);
    }
}

TEST_F(CLKLayoutTableTest, RemoveAllDropsEverySeat)
{
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    parent->InsertChild(table.Get(), false);
    table->SetCellWidget(0, 0, Leaf("A"));
    table->SetColumnWidget(1, Leaf("B"));
    table->SetRowWidget(1, Leaf("C"));
    // Adds a range next to the cell, row and column widgets, so that the removal meets them
    // together.
    table->AddRange(0, 0, 1, 1, false);
    parent->m_requests.clear();
    table->RemoveAllChildren(false);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->GetColumnCount(), 0);
    EXPECT_EQ(table->GetSeatCount(), 0);
    EXPECT_EQ(table->GetColumnSeatCount(), 0);
    // One request for the whole removal, however many seats went.
    EXPECT_EQ(ArrangeRequests(parent.Get()), 1);
    for (const RefPtr<FixedLeaf>& leaf : leaves)
        EXPECT_EQ(leaf->GetOwner(), nullptr);
}

TEST_F(CLKLayoutTableTest, IteratorsWalkCellsRowsAndColumns)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    // A is at row 0, column 1 and B at row 1, column 0, so the order A, B shows a walk row by row;
    // column by column would give B first.
    table->SetCellWidget(0, 1, Leaf("A"));
    table->SetCellWidget(1, 0, Leaf("B"));
    EXPECT_EQ(ChildNames(table.Get()), (std::vector<std::string>{"A", "B"})) << "empty cells are passed over";
    // Uses the iterator up: Destroy ends it, so each call needs a fresh one.
    const auto count = [](IQXVObjectIterator* seats) {
        int n = 0;
        for (seats->First(0); !seats->IsEnd(0); seats->Next())
            n += seats->GetCurrent() != nullptr ? 1 : 0;
        seats->Destroy();
        return n;
    };
    // Seats are walked whether or not they hold a widget, so the two empty cells count as well: 2
    // * 2 = 4.
    EXPECT_EQ(count(table->NewSeatIterator(1)), 4);
    // The test has not asked for a row or column seat until here, yet both walks come to two.
    EXPECT_EQ(count(table->NewSeatIteratorFor(kTableRowSeats)), 2);
    EXPECT_EQ(count(table->NewSeatIteratorFor(kTableColumnSeats)), 2);
    CLKSubTable* nested = table->GetNestedTable(table->GetRow(0));
    // Columns belong to the outer table, so a nested one has no iterator to give, and callers have
    // to check for null.
    EXPECT_EQ(nested->NewSeatIteratorFor(kTableColumnSeats), nullptr);
}

TEST_F(CLKLayoutTableTest, TenThousandRows)
{
    RefPtr<CLKLayoutTable> table = MakeTable(0, 3);
    for (int32_t row = 0; row < 10000; ++row)
        EXPECT_EQ(table->AddRow(), row);
    ASSERT_NE(table->GetCell(9999, 2, false), nullptr);
    EXPECT_EQ(table->GetSeatCount(), 30000);
    table->SetCellWidget(9999, 2, Leaf("A"));
    // The last row moves from 9999 to 10000 and takes widget A along.
    EXPECT_EQ(table->InsertRow(5000), 5000);
    EXPECT_EQ(table->GetCellWidget(10000, 2), leaves[0].Get());
    // The last row is included, so 5000 of the 10001 rows go and 5001 stay, the last at index
    // 5000.
    table->RemoveRows(0, 4999);
    EXPECT_EQ(table->GetRowCount(), 5001);
    EXPECT_EQ(table->GetCell(5000, 2, false)->GetRow(), 5000);
}

TEST_F(CLKLayoutTableTest, SearchesCellsThenRowsThenColumns)
{
    // Each case names the widgets "dup" among a cell's, a row's and a column's widget; the
    // search and the name registration (where the first widget registered keeps the name)
    // both come to the first of cell, row, column that carries it.
    struct Case
    {
        const char* name;
        bool cell;
        bool row;
        bool column;
        const char* expected;
        // How many different names get registered: three widgets called "dup" give 1, while two of
        // them and "cell" give 2.
        int32_t names;
    };
    const Case cases[] = {
        {"all three", true, true, true, "cell", 1},
        {"row and column", false, true, true, "row", 2},
        {"column only", false, false, true, "column", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
        FixedLeaf* cell = Leaf("cell");
        FixedLeaf* row = Leaf("row");
        FixedLeaf* column = Leaf("column");
        // SetNameRaw changes the name that is searched for, while m_name keeps the one given to
        // Leaf and so tells which widget was found.
        cell->SetNameRaw(c.cell ? "dup" : "cell");
        row->SetNameRaw(c.row ? "dup" : "row");
        column->SetNameRaw(c.column ? "dup" : "column");
        // Set in the reverse of the search order, so that no order of making decides.
        table->SetColumnWidget(0, column);
        table->SetRowWidget(1, row);
        table->SetCellWidget(1, 1, cell);
        auto* found = dynamic_cast<FixedLeaf*>(table->FindChild(0, "dup", nullptr, 0));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->m_name, c.expected);

        CWidgetNameTable names;
        table->RegisterNames(&names, kNamesNames, false);
        auto* registered = dynamic_cast<FixedLeaf*>(names.FindByName("dup"));
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->m_name, c.expected);
        EXPECT_EQ(names.GetCount(kNamesNames), c.names) << "every widget reached";
        // With true the same walk takes the names out again, and none may be left behind.
        table->RegisterNames(&names, kNamesNames, true);
        EXPECT_EQ(names.GetCount(kNamesNames), 0);
    }

    // A nested table's cells are reached through the row that holds it; ids too.
    RefPtr<CLKLayoutTable> table = MakeTable(1, 1);
    CTableRow* child = table->AddChildRow(table->GetRow(0));
    FixedLeaf* deep = Leaf("deep");
    deep->SetNameRaw("deep");
    // The leaf gets both a name and an id, so either one alone must find it.
    deep->SetIdRaw(77);
    child->GetTable()->SetCellWidget(0, 0, deep);
    EXPECT_EQ(table->FindChild(0, "deep", nullptr, 0), deep);
    EXPECT_EQ(table->FindChild(77, nullptr, nullptr, 0), deep);
    EXPECT_EQ(table->FindChild(78, "none", nullptr, 0), nullptr);
    CWidgetNameTable names;
    table->RegisterNames(&names, kNamesIds, false);
    EXPECT_EQ(names.FindById(77), deep);
    table->RegisterNames(&names, kNamesIds, true);
}

TEST_F(CLKLayoutTableTest, AddChildCopyFillsTheLastRow)
{
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    RefPtr<TestContainer> totes = MakeRef<TestContainer>(kKindTotes);
    for (const char* name : {"A", "B", "C"})
        totes->Adopt(Leaf(name));
    // The last of two rows is row 1. A and B fill its two columns, and C has no column left.
    table->AddChildCopy(0, totes.Get());
    EXPECT_EQ(table->GetCellWidget(0, 0), nullptr) << "the first row stays empty";
    auto* first = dynamic_cast<FixedLeaf*>(table->GetCellWidget(1, 0));
    auto* second = dynamic_cast<FixedLeaf*>(table->GetCellWidget(1, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_name, "A");
    EXPECT_EQ(second->m_name, "B");
    EXPECT_NE(first, leaves[0].Get()) << "a clone";

    FixedLeaf* single = Leaf("D");
    // Goes into column 0 of the same row and replaces the clone of A.
    table->AddChildCopy(0, single);
    auto* copy = dynamic_cast<FixedLeaf*>(table->GetCellWidget(1, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_name, "D");
    EXPECT_EQ(single->GetOwner(), nullptr) << "the source stays where it was";
    // A null source leaves the cell as it was.
    table->AddChildCopy(0, nullptr);
    EXPECT_EQ(table->GetCellWidget(1, 0), copy);

    // Without rows or columns nothing is added.
    for (const auto& size : {std::pair<int32_t, int32_t>{0, 2}, std::pair<int32_t, int32_t>{2, 0}}) {
        RefPtr<CLKLayoutTable> bare = MakeTable(size.first, size.second);
        bare->AddChildCopy(0, single);
        EXPECT_EQ(bare->GetSeatCount(), 0);
        EXPECT_EQ(single->GetOwner(), nullptr);
    }
}

TEST_F(CLKLayoutTableTest, ABoundButtonOpensItsRow)
{
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<CLKLayoutTable> table = MakeTable(2, 2);
    parent->InsertChild(table.Get(), false);
    FixedLeaf* button = Leaf("button");
    table->SetCellWidget(0, 1, button);
    FixedLeaf* rowWidget = Leaf("row");
    // The fold events of row 0 arrive at the row's own widget, so the eventer listens there and
    // not on the button.
    table->SetRowWidget(0, rowWidget);
    RecordingEventer eventer;
    rowWidget->AddEventer(&eventer, 0, false);
    CTableRow* row = table->GetRow(0);
    constexpr uint32_t kOpen = 2;

    bool hidden = false;
    // The button sits in a cell of row 0, and the answer depends on what hangs under that row: it
    // stays hidden until there is a nested table with at least one row.
    table->IsBoundHidden(button, kOpen, 1, &hidden);
    EXPECT_TRUE(hidden) << "nothing to open under the row";
    CLKSubTable* nested = table->GetNestedTable(row);
    table->IsBoundHidden(button, kOpen, 1, &hidden);
    EXPECT_TRUE(hidden) << "a nested table without rows";
    FixedLeaf* nestedButton = Leaf("nested button");
    // AddRow answers the index of the new row, here 0.
    nested->SetCellWidget(nested->AddRow(), 0, nestedButton);
    table->IsBoundHidden(button, kOpen, 1, &hidden);
    EXPECT_FALSE(hidden);

    parent->m_requests.clear();
    table->SetBoundValue(button, kOpen, 1, true);
    EXPECT_TRUE(row->IsFoldOpen());
    // The order matters: the changing event comes before the changed one.
    EXPECT_EQ(eventer.m_codes, (std::vector<uint32_t>{kEventOpenChanging, kEventOpenChanged}));
    EXPECT_EQ(ArrangeRequests(parent.Get()), 1);
    table->SetBoundValue(button, kOpen, 5, true);
    EXPECT_EQ(eventer.m_codes.size(), 2u) << "already open: nothing";
    // Of the values tried here, the odd ones (1, 5) open the row and the even ones (0, 6) close
    // it.
    table->SetBoundValue(button, kOpen, 6, true);
    EXPECT_FALSE(row->IsFoldOpen()) << "the button's next step closes the row";
    EXPECT_EQ(eventer.m_codes.size(), 4u);

    struct Case
    {
        const char* name;
        bool open;
        int32_t before;
        int32_t after;
    };
    // The value is rewritten only if its lowest bit disagrees with the row. When open, 7 is odd
    // and stays, while 0 and 2 become 1; when closed, 0 and 2 are even and stay, while 7 becomes
    // 0.
    const Case cases[] = {
        {"open, value 0", true, 0, 1},         {"open, value 7 kept", true, 7, 7},
        {"open, value 2", true, 2, 1},         {"closed, value 7", false, 7, 0},
        {"closed, value 0 kept", false, 0, 0}, {"closed, value 2 kept", false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the fold itself, so none depends on the one before.
        table->SetBoundValue(button, kOpen, c.open ? 1 : 0, false);
        EXPECT_EQ(row->IsFoldOpen(), c.open);
        int32_t value = c.before;
        table->GetBoundValue(button, kOpen, &value);
        EXPECT_EQ(value, c.after);
    }

    // A button in a nested row works on that row; one outside the table, or another
    // argument, goes to the widget base, which leaves the rows alone.
    CTableRow* nestedRow = nested->GetRow(0);
    FixedLeaf* deeper = Leaf("deeper");
    table->AttachToRow(nestedRow, deeper);
    // The button is in the nested table's row 0, so that row opens and not the outer row holding
    // the table.
    table->SetBoundValue(nestedButton, kOpen, 1, false);
    EXPECT_TRUE(nestedRow->IsFoldOpen());
    FixedLeaf* outsider = Leaf("outsider");
    // Opens the row first; the two calls after it would close it if they reached it.
    table->SetBoundValue(button, kOpen, 1, false);
    table->SetBoundValue(outsider, kOpen, 0, false);
    table->SetBoundValue(button, 3, 0, false);
    EXPECT_TRUE(row->IsFoldOpen());
    // An arbitrary number that would show if the call wrote to it.
    int32_t value = 0x0DEADBEE;
    table->GetBoundValue(outsider, kOpen, &value);
    EXPECT_EQ(value, 0x0DEADBEE);
    hidden = true;
    table->IsBoundHidden(outsider, kOpen, 1, &hidden);
    EXPECT_TRUE(hidden) << "untouched";
    // With no place for the answer, both calls must return without writing.
    table->GetBoundValue(button, kOpen, nullptr);
    table->IsBoundHidden(button, kOpen, 1, nullptr);
    // The leaf is kept by the fixture and outlives the local eventer, so it must not be left
    // pointing at it.
    rowWidget->RemoveEventer(&eventer);
}

} // namespace
