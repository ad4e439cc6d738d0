/*
 * Checks a sparse grid of rows, columns and cells through its own calls: sizes, alignments, edges,
 * cell contents, hiding, insertion and the search from an offset to an index. Tests build their
 * own CExTable, so no grid state passes between them. Setters make the row, column or cell they
 * need, while plain reads fall back to defaults or null and make nothing, which several tests
 * confirm through the used indexes and the count of pages made. Insertions and hiding go to the
 * axis objects directly, and their effect is then read back through the grid or the axis.
 */
#include "gui/richtext/grid/CExTable.h"

#include <cstdint>
#include <vector>

#include "common/support/ProbeObject.h"
#include "common/text/CLQString.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRow.h"
#include "gui/richtext/grid/CExTableUnopenshut.h"

#include <gtest/gtest.h>

namespace {

// Size of an axis covering the whole table, so kGridMax - 1 is the last index and kGridMax the
// first one outside.
constexpr int32_t kGridMax = 1048576;

// Copies the indexes that hold an element into a vector, so one comparison checks their count,
// values and order.
std::vector<int32_t> UsedIndexesOf(const CExTableElems& table)
{
    std::vector<int32_t> used;
    for (int32_t i = 0; i < table.GetUsed().GetCount(); ++i)
        used.push_back(table.GetUsed().GetAt(i));
    return used;
}

std::string CellTextOf(CExTable& grid, int32_t row, int32_t column)
{
    CExTableCell* cell = grid.GetCell(row, column, false);
    CExTableCellTexter* texter = cell != nullptr ? cell->GetTexter() : nullptr;
    CLQString text;
    return texter != nullptr ? texter->GetTextOf(text) : "<none>";
}

TEST(CExTableTest, NewGridAddressesTheWholeTableWithDefaults)
{
    CExTable grid(-1, -1);
    EXPECT_EQ(grid.GetRows()->GetCount(), kGridMax);
    EXPECT_EQ(grid.GetColumns()->GetCount(), kGridMax);
    EXPECT_EQ(grid.GetRowHeight(0), 17);
    EXPECT_EQ(grid.GetRowHeight(kGridMax - 1), 17);
    EXPECT_EQ(grid.GetColumnWidth(kGridMax - 1), 80);
    EXPECT_EQ(grid.GetRowHeaderWidth(), 255);
    EXPECT_EQ(grid.GetColumnHeaderHeight(), 255);
    EXPECT_EQ(grid.GetFlags(),
              CExTable::kMeasureRowHeader | CExTable::kMeasureColumnHeader | CExTable::kEditable);
    // The size reads above come first, so a zero here also proves that asking for the first and
    // last row's height made no page.
    EXPECT_EQ(grid.GetRows()->GetPageCountMade(), 0);
    EXPECT_EQ(grid.GetColumns()->GetPageCountMade(), 0);
    // Ruling: a count beyond the table is the table.
    CExTable large(kGridMax + 5, 3);
    EXPECT_EQ(large.GetRows()->GetCount(), kGridMax);
    EXPECT_EQ(large.GetColumns()->GetCount(), 3);
}

TEST(CExTableTest, HeaderSizesTurnMeasuringOnOnlyAt255)
{
    struct Case
    {
        const char* name;
        uint8_t width;
        bool measured;
    };
    // The order matters. A new grid starts with both measuring flags on, so 0 has to clear them,
    // 255 has to set them again and 40 has to clear them once more.
    const Case cases[] = {{"no row header", 0, false}, {"measured", 255, true}, {"kept", 40, false}};
    CExTable grid(-1, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetRowHeaderWidth(c.width);
        EXPECT_EQ(grid.GetRowHeaderWidth(), c.width);
        EXPECT_EQ((grid.GetFlags() & CExTable::kMeasureRowHeader) != 0, c.measured);
        grid.SetColumnHeaderHeight(c.width);
        EXPECT_EQ(grid.GetColumnHeaderHeight(), c.width);
        EXPECT_EQ((grid.GetFlags() & CExTable::kMeasureColumnHeader) != 0, c.measured);
    }
}

TEST(CExTableTest, CellAlignmentsInheritFromTheAxesThenTheGrid)
{
    CExTable grid(-1, -1);
    grid.SetDefaultHAlign(1);
    grid.SetDefaultVAlign(2);
    // Both defaults share the low byte of the flags, horizontal in the low four bits and vertical
    // in the next four: 1 | (2 << 4) is 0x21.
    EXPECT_EQ(grid.GetFlags() & 0xFF, 0x21);
    uint8_t h = 0xEE;
    uint8_t v = 0xEE;
    // The cell is neither found nor made, yet both outputs are written, here from the grid
    // defaults because the axes have no alignment yet.
    EXPECT_EQ(grid.GetCell(4, 5, false, &h, &v), nullptr);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(grid.GetCellHAlign(4, 5), 0) << "a cell never set";

    grid.SetColumnAlign(5, 3);
    grid.SetRowAlign(4, 6);
    // Makes the cell, so the next lookup succeeds. The 9 stays with the cell: GetCell still
    // reports 3 from the column and 6 from the row, and GetCellHAlign is the call that returns the
    // 9.
    grid.SetCellHAlign(4, 5, 9);
    ASSERT_NE(grid.GetCell(4, 5, false, &h, &v), nullptr);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(v, 6);
    EXPECT_EQ(grid.GetCellHAlign(4, 5), 9);
    EXPECT_EQ(grid.GetCellVAlign(4, 5), 0);
    EXPECT_EQ(grid.GetRowAlign(4), 6);
    EXPECT_EQ(grid.GetColumnAlign(5), 3);
    EXPECT_EQ(grid.GetRowAlign(5), 0);
}

TEST(CExTableTest, CellEdgesKeepFourBitsEach)
{
    CExTable grid(-1, -1);
    // 0x1F needs five bits; only the low four are kept, so it reads back as 15.
    const uint8_t set[4] = {1, 2, 15, 0x1F};
    grid.SetCellEdges(2, 2, set);
    uint8_t read[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    grid.GetCellEdges(2, 2, read);
    EXPECT_EQ(std::vector<int>(read, read + 4), (std::vector<int>{1, 2, 15, 15}));
    uint8_t untouched[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    grid.GetCellEdges(3, 3, untouched);
    EXPECT_EQ(untouched[0], 0xEE) << "nothing is written without the cell";
}

TEST(CExTableTest, TextReplacesAnObjectAndTheSameObjectChangesNothing)
{
    CExTable grid(-1, -1);
    ProbeRecord record;
    auto* probe = new ProbeObject(record);
    // The test holds one reference and the grid adds its own, which makes 2.
    grid.SetCellObject(1, 1, probe);
    EXPECT_EQ(record.count, 2);
    grid.SetCellObject(1, 1, probe);
    EXPECT_EQ(record.count, 2) << "the same object adds no reference";
    // Used across the changes below: text and object replace each other inside the same cell, so
    // the pointer has to stay valid.
    CExTableCell* cell = grid.GetCell(1, 1, false);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetObject(), probe);
    EXPECT_EQ(cell->GetTexter(), nullptr);

    grid.SetCellText(1, 1, "abc");
    EXPECT_EQ(record.count, 1) << "the object is released";
    EXPECT_EQ(cell->GetObject(), nullptr);
    EXPECT_EQ(cell->GetFlags() & CExTableCell::kObjectContent, 0u);
    EXPECT_EQ(CellTextOf(grid, 1, 1), "abc");
    grid.SetCellText(1, 1, "de");
    EXPECT_EQ(CellTextOf(grid, 1, 1), "abcde") << "texts are appended";

    grid.SetCellObject(1, 1, probe);
    EXPECT_EQ(cell->GetTexter(), nullptr) << "the texter is deleted";
    probe->Release();
    EXPECT_FALSE(record.deleted) << "the grid keeps its own reference";
}

TEST(CExTableTest, EmptyTextersAreDroppedOnRequest)
{
    CExTable grid(-1, -1);
    CExTableCell* cell = grid.GetCell(0, 0, true);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetTexter(), nullptr);
    // Makes a texter without text, the case DropEmptyTexter removes. Once it holds "kept", the
    // same call leaves it alone.
    ASSERT_NE(cell->EnsureTexter(), nullptr);
    cell->DropEmptyTexter();
    EXPECT_EQ(cell->GetTexter(), nullptr);
    grid.SetCellText(0, 0, "kept");
    cell->DropEmptyTexter();
    EXPECT_EQ(CellTextOf(grid, 0, 0), "kept");
}

TEST(CExTableTest, SizesOfOwnDefaultAndMissingIndexes)
{
    CExTable grid(-1, -1);
    // A width of 0 is a size of its own, so column 3 must not fall back to the default, even after
    // that default changes.
    grid.SetColumnWidth(3, 0);
    grid.SetRowHeight(2, 40);
    grid.SetDefaultColumnWidth(60);
    struct Case
    {
        const char* name;
        int32_t size;
        int32_t expected;
    };
    // The getters run while this array is built, so the setters have to come before it.
    const Case cases[] = {
        {"column 3 zero wide", grid.GetColumnWidth(3), 0},
        {"column -1", grid.GetColumnWidth(-1), 0},
        {"column 4 takes the new default", grid.GetColumnWidth(4), 60},
        {"row 2 of its own", grid.GetRowHeight(2), 40},
        {"row 3 default", grid.GetRowHeight(3), 17},
        {"row past the count", grid.GetRowHeight(kGridMax), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, c.expected);
    }
}

// Decision: an index outside the axis reads as missing and makes nothing; the page table
// is never reached with it.
TEST(CExTableTest, IndexesOutsideTheAxesMakeNothing)
{
    CExTable grid(-1, -1);
    CExTable small(10, 10);
    const int32_t bad[] = {-5, -1, kGridMax, 0x7FFFFFFF};
    for (int32_t index : bad) {
        SCOPED_TRACE(index);
        for (CExTable* g : {&grid, &small}) {
            g->SetCellText(index, 0, "x");
            // Row 0 is valid and only the column is bad, so this call must not leave a new row
            // behind.
            g->SetCellText(0, index, "x");
            g->SetCellHAlign(index, index, 1);
            g->SetRowHeight(index, 5);
            g->SetColumnWidth(index, 5);
            g->SetRowAlign(index, 1);
            g->SetColumnAlign(index, 1);
            g->SetRowCellObjects(index, nullptr, nullptr);
            EXPECT_EQ(g->GetCell(index, 0, true), nullptr);
            EXPECT_EQ(g->GetCell(0, index, true), nullptr);
            EXPECT_EQ(g->GetRow(index, true), nullptr);
            EXPECT_EQ(g->GetColumn(index, true), nullptr);
            EXPECT_EQ(g->GetRowHeight(index), 0);
            EXPECT_EQ(g->GetColumnWidth(index), 0);
            EXPECT_EQ(g->GetCellHAlign(index, index), 0);
            EXPECT_EQ(g->GetRowCellObjects(index, nullptr), nullptr);
        }
    }
    EXPECT_EQ(grid.GetRows()->GetUsed().GetCount(), 0);
    EXPECT_EQ(grid.GetColumns()->GetUsed().GetCount(), 0);
    EXPECT_EQ(grid.GetRows()->GetPageCountMade(), 0);
    EXPECT_EQ(small.GetRows()->GetUsed().GetCount(), 0) << "0 is addressable, but no setter got a good pair";
    EXPECT_EQ(small.GetColumns()->GetUsed().GetCount(), 0);
}

TEST(CExTableTest, InsertionShiftsElementsAcrossPages)
{
    CExTable grid(-1, -1);
    CExTableRows& rows = *grid.GetRows();
    grid.SetRowHeight(1023, 31);
    grid.SetRowHeight(2047, 47);
    // Row 5 is set last but listed first below: the used indexes come in ascending order, not in
    // the order the rows were made.
    grid.SetRowHeight(5, 5);
    // A null element opens an empty index. Rows from 1023 on move up by one, so 1023 becomes 1024
    // and 2047 becomes 2048, row 5 stays, and 1023 reads the default 17.
    ASSERT_TRUE(rows.InsertAt(1023, nullptr));
    EXPECT_EQ(UsedIndexesOf(rows), (std::vector<int32_t>{5, 1024, 2048}));
    EXPECT_EQ(grid.GetRowHeight(1023), 17);
    EXPECT_EQ(grid.GetRowHeight(1024), 31);
    EXPECT_EQ(grid.GetRowHeight(2048), 47);
    EXPECT_EQ(grid.GetRowHeight(5), 5);
    EXPECT_FALSE(rows.InsertAt(-1, nullptr));
    EXPECT_FALSE(rows.InsertAt(kGridMax, nullptr));
}

// Ruling: the element carried past the last index is deleted with its cells and its colour
// entries (LeakSanitizer watches the texter).
TEST(CExTableTest, InsertionDropsTheElementCarriedPastTheEnd)
{
    CExTable grid(-1, -1);
    grid.SetCellText(kGridMax - 1, 3, "last");
    grid.SetCellText(kGridMax - 2, 3, "next to last");
    // Both rows move up by one: the one at kGridMax - 1 has nowhere to go, and the one at kGridMax
    // - 2 takes its place.
    ASSERT_TRUE(grid.GetRows()->InsertAt(0, nullptr));
    EXPECT_EQ(UsedIndexesOf(*grid.GetRows()), (std::vector<int32_t>{kGridMax - 1}));
    EXPECT_EQ(CellTextOf(grid, kGridMax - 1, 3), "next to last");
}

// Decision: an index holding a group end mark has no row: nothing is made there and its
// size is 0.
TEST(CExTableTest, AnEndMarkHasNoRow)
{
    CExTable grid(-1, -1);
    ASSERT_TRUE(grid.GetRows()->InsertAt(5, new CExTableUnopenshut));
    grid.SetRowHeight(5, 40);
    grid.SetCellText(5, 0, "x");
    grid.SetRowAlign(5, 2);
    EXPECT_EQ(grid.GetRowHeight(5), 0);
    EXPECT_EQ(grid.GetRow(5, true), nullptr);
    EXPECT_EQ(grid.GetCell(5, 0, true), nullptr);
    EXPECT_EQ(grid.GetRowAlign(5), 0);
    EXPECT_EQ(UsedIndexesOf(*grid.GetRows()), (std::vector<int32_t>{5}));
    // Both ends are included: of the ten indexes 0 to 9 the mark at 5 adds nothing, which leaves
    // nine rows of 17.
    EXPECT_EQ(grid.GetRows()->SumSizes(0, 9), 9 * 17);
    ASSERT_TRUE(grid.GetRows()->InsertAt(2, nullptr));
    EXPECT_EQ(grid.GetRowHeight(6), 0) << "the mark moves with the insertion";
}

// Reads through the grid answer what the rows' tables hold after every kind of change to
// the cells, whichever way it came: the grid's setters, a row reached directly, insertions
// into the rows or into a row, an end mark, a row carried past the end. Each step names the
// cells the probes then meet.
TEST(CExTableTest, CellReadsFollowEveryChangeOfTheCells)
{
    CExTable grid(-1, 12);
    CExTableRows& rows = *grid.GetRows();
    // A second way to a cell that does not use the grid's GetCell: it finds the row on the axis,
    // then the cell in that row. Both ways must give the same pointer, so an answer kept from
    // before a change would show.
    const auto inTables = [&rows](int32_t row, int32_t column) -> CExTableCell* {
        const auto* owner = static_cast<const CExTableRow*>(rows.FindAxis(row));
        return owner != nullptr ? static_cast<CExTableCell*>(owner->Find(column)) : nullptr;
    };
    struct Step
    {
        const char* name;
        void (*change)(CExTable& grid);
        int32_t cells;
    };
    // The steps build on one another in one grid. The cell made at 9,2 moves to row 10, then to
    // column 3, then to rows 11 and 12. The text at 20,0 passes through rows 21 and 22 to 23, and
    // the two texts in row 3 end in row 5.
    const Step steps[] = {
        {"nothing yet", [](CExTable&) {}, 0},
        {"texts set",
         [](CExTable& g) {
             g.SetCellText(3, 4, "a");
             g.SetCellText(3, 5, "b");
             g.SetCellText(20, 0, "c");
             g.SetCellText(kGridMax - 1, 11, "last");
         },
         4},
        {"a cell made through its row", [](CExTable& g) { (void)g.GetRow(9, true)->GetCell(2, true); }, 5},
        {"rows inserted: the last goes", [](CExTable& g) { ASSERT_TRUE(g.GetRows()->InsertAt(4, nullptr)); },
         4},
        {"cells inserted into a row",
         [](CExTable& g) { ASSERT_TRUE(g.GetRow(10, false)->InsertAt(0, nullptr)); }, 4},
        {"an end mark inserted",
         [](CExTable& g) { ASSERT_TRUE(g.GetRows()->InsertAt(3, new CExTableUnopenshut)); }, 4},
        {"rows inserted at the top", [](CExTable& g) { ASSERT_TRUE(g.GetRows()->InsertAt(0, nullptr)); }, 4},
        {"a text after the changes", [](CExTable& g) { g.SetCellText(0, 0, "d"); }, 5},
    };
    // Takes in the rows where cells stand after some step, with a few empty neighbours. A new step
    // that moves cells elsewhere needs its rows added here, or the count falls short.
    const int32_t probedRows[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 20, 21, 22, 23, kGridMax - 1};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(grid);
        int32_t met = 0;
        for (const int32_t row : probedRows) {
            // Runs one column past either end of the 12, where the grid has to answer null.
            for (int32_t column = -1; column <= 12; ++column) {
                CExTableCell* expected = column >= 0 && column < 12 ? inTables(row, column) : nullptr;
                ASSERT_EQ(grid.GetCell(row, column, false), expected) << row << "," << column;
                met += expected != nullptr ? 1 : 0;
            }
        }
        EXPECT_EQ(met, step.cells);
    }
}

TEST(CExTableTest, IndexAtFindsTheIndexHoldingTheOffset)
{
    CExTable grid(-1, -1);
    // Ten rows of 30 take up 300 and default rows of 17 follow, so row 10 ends at 317 and row 11
    // at 334.
    for (int32_t row = 0; row < 10; ++row)
        grid.SetRowHeight(row, 30);
    struct Case
    {
        int32_t offset;
        int32_t index;
        int32_t end;
    };
    const Case cases[] = {
        {15, 0, 30},
        {45, 1, 60},
        {305, 10, 317},
        {320, 11, 334},
        {0, 0, 30},
        {-1, -1, -7},
        // An offset on a border belongs to the row that ends there.
        {30, 0, 30},
        {300, 9, 300},
        {17, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // The -7 shows whether the end was written: a negative offset returns -1 and leaves it
        // alone.
        int32_t end = -7;
        EXPECT_EQ(grid.GetRows()->IndexAt(c.offset, &end, 0, 0), c.index);
        EXPECT_EQ(end, c.end);
    }
    int32_t end = 0;
    // The last two arguments give a start: row 11 begins at 317. It ends at 334, short of 335, so
    // row 12 holds the offset and ends at 351.
    EXPECT_EQ(grid.GetRows()->IndexAt(335, &end, 317, 11), 12) << "from a known place";
    EXPECT_EQ(end, 351);
    // Three rows of 17 make 51, so 51 still belongs to row 2 and 52 is outside.
    CExTable small(3, 3);
    EXPECT_EQ(small.GetRows()->IndexAt(52, &end, 0, 0), -1) << "past the last row";
    EXPECT_EQ(small.GetRows()->IndexAt(51, &end, 0, 0), 2);
}

// Rows far larger than the default put the estimate thousands of rows off; the search
// still lands on the row that holds the offset.
TEST(CExTableTest, IndexAtPastRowsFarFromTheDefault)
{
    CExTable grid(-1, -1);
    for (int32_t row = 0; row < 1000; ++row)
        grid.SetRowHeight(row, 700);
    struct Case
    {
        int32_t offset;
        int32_t index;
        int32_t end;
    };
    // 500 rows of 700 reach 350000, so that offset ends row 499 and 350001 falls in row 500. In
    // the third case five default rows after row 999 end at 700085, and 3 more lands in row 1005,
    // which ends at 700102.
    const Case cases[] = {
        {350001, 500, 350700},
        {350000, 499, 350000},
        {700000 + 5 * 17 + 3, 1005, 700000 + 6 * 17},
        {1, 0, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        int32_t end = 0;
        EXPECT_EQ(grid.GetRows()->IndexAt(c.offset, &end, 0, 0), c.index);
        EXPECT_EQ(end, c.end);
    }
    int32_t end = 0;
    EXPECT_EQ(grid.GetRows()->IndexAt(0x7FFFFFFF, &end, 0, 0), -1) << "past the last row";
    // Hides rows 2, 3 and 4, both ends included, which takes 2100 off the offsets after them.
    ASSERT_TRUE(grid.GetRows()->Hide(2, 4));
    EXPECT_EQ(grid.GetRows()->IndexAt(350001 - 3 * 700, &end, 0, 0), 500) << "hidden rows take no room";
    EXPECT_EQ(end, 350700 - 3 * 700);
}

TEST(CExTableTest, HiddenIndexesCountZero)
{
    CExTable grid(-1, -1);
    grid.SetRowHeight(3, 50);
    // Makes row 4 without a height of its own, so the hidden range holds an unused row, one with
    // its own size and one at the default.
    grid.SetCellText(4, 0, "a row of the default size");
    ASSERT_TRUE(grid.GetRows()->Hide(2, 4));
    EXPECT_EQ(grid.GetRowHeight(3), 0);
    EXPECT_EQ(grid.GetRowHeight(2), 0);
    // Rows 0, 1 and 5 are left at 17 each. Row 5 then runs from 34 to 51, which is why offset 40
    // lands in it.
    EXPECT_EQ(grid.GetRows()->SumSizes(0, 5), 3 * 17);
    int32_t end = 0;
    EXPECT_EQ(grid.GetRows()->IndexAt(40, &end, 0, 0), 5);
    EXPECT_EQ(end, 51);
    grid.GetRows()->ClearHidden();
    // Hiding did not lose row 3's height: its 50 comes back beside five rows of 17.
    EXPECT_EQ(grid.GetRows()->SumSizes(0, 5), 5 * 17 + 50);
}

TEST(CExTableTest, AxisCellObjectsLiveInTheExtension)
{
    CExTable grid(-1, -1);
    ProbeRecord widgetRecord;
    auto* widget = new ProbeObject(widgetRecord);
    // A marker address that is only compared, never dereferenced, to show whether the output was
    // written.
    IGPPainter* painter = reinterpret_cast<IGPPainter*>(0x1);
    EXPECT_EQ(grid.GetColumnCellObjects(2, &painter), nullptr);
    EXPECT_EQ(painter, reinterpret_cast<IGPPainter*>(0x1)) << "not written without an extension";
    // Makes the extension, so the next read does write the painter, as null.
    grid.SetColumnCellObjects(2, widget, nullptr);
    EXPECT_EQ(widgetRecord.count, 2);
    EXPECT_EQ(grid.GetColumnCellObjects(2, &painter), widget);
    EXPECT_EQ(painter, nullptr);
    grid.SetColumnCellObjects(2, nullptr, nullptr);
    EXPECT_EQ(widgetRecord.count, 1);
    // The column has let go of the widget by now, so the row's reference alone keeps it alive once
    // the test releases its own.
    grid.SetRowCellObjects(7, widget, nullptr);
    widget->Release();
    EXPECT_FALSE(widgetRecord.deleted);
}

TEST(CExTableTest, ModeFlags)
{
    CExTable grid(-1, -1);
    EXPECT_TRUE(grid.IsEditable());
    grid.SetEditable(false);
    EXPECT_FALSE(grid.IsEditable());
    // The first argument picks the axis, true for columns and false for rows; the second turns
    // resizing on or off.
    grid.SetResizable(true, true);
    EXPECT_TRUE(grid.IsResizable(true));
    EXPECT_FALSE(grid.IsResizable(false));
    grid.SetResizable(false, true);
    grid.SetResizable(true, false);
    EXPECT_EQ(grid.GetFlags() & (CExTable::kResizableColumns | CExTable::kResizableRows),
              CExTable::kResizableRows);
}

} // namespace
