/*
 * Drives one rich_table control through its IQuiRichTable interface and checks the result a layer
 * down, in the grid's flags, cells, merge list and selection list. The fixture makes a fresh
 * control per test and borrows two pointers from it, the interface and the grid widget, which are
 * usable while the control lives. Range lists come from an owning toolkit object or are borrowed
 * from the table's selection, and are checked by walking the ranges. Extreme, negative and null
 * arguments are mixed in, and many such calls have no check beyond returning. The grid edit state
 * is shared by the whole process, so the test that sets it also puts it back.
 */
#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiFlash.h"
#include "QUI/IQuiRichTable.h"
#include "common/text/CLQString.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/table/CQuiRichTable.h"
#include "gui/controls/table/CQuiRichTableRange.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRow.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"

namespace rich_table_control_test {

// The control's own widget is the mouser, and the grid widget sits inside it, hence two casts.
// Either cast gives null for another kind of widget, so callers test the result before using the
// grid.
CLQRichTableGrid* TableWidgetOf(IQuiControl* control)
{
    auto* mouser = dynamic_cast<CLQRichTableGridMouser*>(WidgetFromControl(control));
    return mouser != nullptr ? dynamic_cast<CLQRichTableGrid*>(mouser->GetInnerWidget()) : nullptr;
}

// Walks the list link by link, so the cost grows with the list; the list pointer itself must not
// be null.
int CountRanges(const CExTableRanges* ranges)
{
    int count = 0;
    for (CExTableRange* range = ranges->First(); range != nullptr; range = ranges->Next(range))
        ++count;
    return count;
}

// Looks the cell up with false, which does not make a missing one. A missing cell or texter reads
// as "(no texter)" and an empty text as "", so a test that expects "" also proves that the cell is
// there.
std::string CellText(CExTable& grid, int32_t row, int32_t column)
{
    CExTableCell* cell = grid.GetCell(row, column, false);
    CExTableCellTexter* texter = cell != nullptr ? cell->GetTexter() : nullptr;
    if (texter == nullptr)
        return "(no texter)";
    // The returned pointer may point into this buffer, so the text is copied into the std::string
    // result before the buffer goes out of scope.
    CLQString text;
    const char* shown = texter->GetTextOf(text);
    return shown != nullptr ? shown : "";
}

// An owning range object of the toolkit, released with the holder.
struct OwnedRanges
{
    // Creation may give null; tests assert on object before they use it, and the destructor allows
    // for it.
    OwnedRanges() : object(GetToolkitObject()->CreateRichTableRange()) {}
    ~OwnedRanges()
    {
        if (object != nullptr)
            object->Release();
    }
    // A copy would release the same single reference a second time.
    OwnedRanges(const OwnedRanges&) = delete;
    OwnedRanges& operator=(const OwnedRanges&) = delete;
    // The list inside the range object, for counting; it is borrowed and goes with the object.
    CExTableRanges* List() const { return CQuiRichTableRangeImpl::RangesOf(object); }

    CQuiRichTableRange* object;
};

// Holds the one reference to the control under test, with the interface and grid widget found from
// it. A test that drops the control early must also stop using table, widget and Grid().
class RichTableControlTest : public ControlKitTest
{
protected:
    // The base set-up runs before the control is made. A failed ASSERT here keeps the test body
    // from running, so tests use table and widget without checking them again.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("rich_table", "grid");
        table = KitAs<IQuiRichTable>(control);
        ASSERT_NE(table, nullptr);
        widget = TableWidgetOf(control.Get());
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override
    {
        // Released here because the RefPtr member would otherwise hold the control until the
        // fixture is destroyed, after the base tear-down. Resetting is harmless if the test has
        // already dropped the control.
        control.Reset();
        ControlKitTest::TearDown();
    }
    // Dereferences widget unchecked, so it must not be called once a test has set widget to null.
    CExTableWithCursor& Grid() { return widget->GetGrid(); }

    RefPtr<IQuiControl> control;
    IQuiRichTable* table = nullptr;
    CLQRichTableGrid* widget = nullptr;
};

// Besides creation, this pins down the widget class that the first cast in TableWidgetOf depends
// on.
TEST_F(RichTableControlTest, TheKindIsMadeByKindAndCreatorNameWithANullList)
{
    const KitKindRow kinds[] = {{"rich_table", "CreateRichTable", KitAnswers<IQuiRichTable>}};
    ExpectKindsMadeWithANullList(kinds);
    // The behaviour holds the table with the only reference: the widget is the behaviour.
    EXPECT_NE(dynamic_cast<CLQRichTableGridMouser*>(WidgetFromControl(control.Get())), nullptr);
}

TEST_F(RichTableControlTest, ANewGridHasItsMeasuredHeadersAndTheSharedOption)
{
    // The mask 0x0F00 takes in bits 8 to 11 and the expected value is 0x0B00, so bit 10 must be
    // clear as well. Bits 8 and 9 go with the two header sizes of -1 and bit 11 with the shared
    // option.
    constexpr uint16_t kBits8911 = 0x0100 | 0x0200 | 0x0800;
    EXPECT_EQ(Grid().GetFlags() & 0x0F00, kBits8911);
    EXPECT_EQ(table->GetRowHeaderSize(), -1);
    EXPECT_EQ(table->GetColumnHeaderSize(), -1);
    EXPECT_TRUE(table->GetSharedOption());
    EXPECT_EQ(table->GetRowHeight(5), CExTableRows::kDefaultHeight);
    EXPECT_EQ(table->GetColumnWidth(5), CExTableColumns::kDefaultWidth);
}

TEST_F(RichTableControlTest, HeaderSizesSetTheirMeasuringBitExactlyForMinusOne)
{
    struct Row
    {
        bool rows;
        int8_t size;
        bool measured;
    };
    // One table serves all the cases, so their order matters: 5 must clear the bit a new grid
    // starts with, -1 must set it again, and the 0 after it must clear it. The -128 shows that
    // other negative sizes are plain values.
    const Row cases[] = {
        {true, 5, false},  {true, -1, true},  {true, 0, false},    {true, -128, false},
        {false, 7, false}, {false, -1, true}, {false, 127, false},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(std::to_string(row.rows) + " " + std::to_string(row.size));
        const uint16_t bit = row.rows ? 0x0100 : 0x0200;
        if (row.rows)
            table->SetRowHeaderSize(row.size);
        else
            table->SetColumnHeaderSize(row.size);
        EXPECT_EQ(row.rows ? table->GetRowHeaderSize() : table->GetColumnHeaderSize(), row.size);
        EXPECT_EQ((Grid().GetFlags() & bit) != 0, row.measured);
    }
}

TEST_F(RichTableControlTest, FlagNibblesAndSwitchesKeepToTheirBits)
{
    // Each setter keeps the low four bits of its argument: 0xF3 gives 3 and 0x25 gives 5.
    // Horizontal alignment sits in bits 0 to 3 and vertical in bits 4 to 7, so the low byte of the
    // flags is 0x53.
    table->SetHorzAlign(0xF3);
    table->SetVertAlign(0x25);
    EXPECT_EQ(table->GetHorzAlign(), 3);
    EXPECT_EQ(table->GetVertAlign(), 5);
    EXPECT_EQ(Grid().GetFlags() & 0x00FF, 0x53);

    // The first argument picks the header: true is bit 0x1000 and false is bit 0x2000. Showing one
    // and then hiding the other leaves 0x2000, which proves that neither call disturbs the other's
    // bit.
    table->SetHeaderShown(true, true);
    EXPECT_TRUE(table->IsHeaderShown(true));
    EXPECT_FALSE(table->IsHeaderShown(false));
    EXPECT_EQ(Grid().GetFlags() & 0x3000, 0x1000);
    table->SetHeaderShown(false, true);
    table->SetHeaderShown(true, false);
    EXPECT_EQ(Grid().GetFlags() & 0x3000, 0x2000);

    table->SetSharedOption(false);
    EXPECT_FALSE(table->GetSharedOption());
    EXPECT_EQ(Grid().GetFlags() & 0x0800, 0);
}

TEST_F(RichTableControlTest, RowAndColumnSizesAnswerTheDefaultAndZeroOutside)
{
    table->SetRowHeight(4, 30);
    table->SetColumnWidth(2, 12);
    struct Row
    {
        bool rows;
        int32_t index;
        int32_t expected;
    };
    // An index inside the grid without a size of its own answers the default, while one outside,
    // negative or too large, answers 0.
    const Row cases[] = {
        {true, 4, 30},
        {true, 3, CExTableRows::kDefaultHeight},
        {true, -1, 0},
        {true, INT_MIN, 0},
        {true, INT_MAX, 0},
        {false, 2, 12},
        {false, 0, CExTableColumns::kDefaultWidth},
        {false, -1, 0},
        {false, INT_MAX, 0},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(std::to_string(row.rows) + " " + std::to_string(row.index));
        EXPECT_EQ(row.rows ? table->GetRowHeight(row.index) : table->GetColumnWidth(row.index), row.expected);
    }
    // Styles keep four bits, so 0x1B is stored as 0x0B. Setting a style at index -1 is ignored and
    // reads back as 0.
    table->SetRowStyle(4, 0x1B);
    EXPECT_EQ(table->GetRowStyle(4), 0x0B);
    EXPECT_EQ(table->GetRowStyle(9), 0) << "no record";
    table->SetColumnStyle(-1, 3);
    EXPECT_EQ(table->GetColumnStyle(-1), 0);
}

// Three unsized rows and one sized: the total moves by 3 x (new - old); the whole grid's
// total (a million rows at the largest height) is beyond 32 bits and still right.
TEST_F(RichTableControlTest, TheDefaultRowHeightMovesTheTotalOfTheUnsizedRowsOnly)
{
    // Rows 0 to 3 are summed. Row 1 keeps its 40 while rows 0, 2 and 3 follow the default, so the
    // sum goes from 40 + 3 x default to 40 + 75.
    table->SetRowHeight(1, 40);
    const int64_t before = Grid().GetRows()->SumSizes(0, 3);
    table->SetDefaultRowHeight(25);
    EXPECT_EQ(table->GetDefaultRowHeight(), 25);
    EXPECT_EQ(Grid().GetRows()->SumSizes(0, 3) - before, 3 * (25 - CExTableRows::kDefaultHeight));

    table->SetDefaultColumnWidth(UINT16_MAX);
    // Held in 64 bits so that the product below is too; at 65535 per column, 32769 columns already
    // pass INT32_MAX. The last index given to SumSizes lies beyond the grid, and the sum stops at
    // the real count.
    const int64_t count = Grid().GetColumns()->GetCount();
    EXPECT_EQ(Grid().GetColumns()->SumSizes(0, INT32_MAX), count * UINT16_MAX);
    EXPECT_GT(Grid().GetColumns()->SumSizes(0, INT32_MAX), int64_t{INT32_MAX});
}

// The grid would append: the control replaces the cell's text.
TEST_F(RichTableControlTest, CellTextIsReplacedAndFormatsComeBack)
{
    table->SetCellText(2, 3, "x");
    EXPECT_EQ(CellText(Grid(), 2, 3), "x");
    table->SetCellText(2, 3, "yz");
    EXPECT_EQ(CellText(Grid(), 2, 3), "yz");
    // Null empties the text but leaves the cell and its texter in place, otherwise CellText would
    // answer "(no texter)".
    table->SetCellText(2, 3, nullptr);
    EXPECT_EQ(CellText(Grid(), 2, 3), "");
    // Both positions lie outside the grid, one by row and one by column, and the calls must make
    // no cell.
    table->SetCellText(-1, 0, "no");
    table->SetCellText(0, INT_MAX, "no");
    EXPECT_EQ(Grid().GetCell(0, INT_MAX, false), nullptr);

    // The third format value is cut to its low four bits, 0x13 to 3, so the four bytes read back
    // are 1, 2, 3, 4.
    table->SetCellFormat(1, 1, 1, 2, 0x13, 4);
    uint8_t format[4] = {};
    table->GetCellFormat(1, 1, format);
    EXPECT_EQ(std::string(format, format + 4), std::string("\x01\x02\x03\x04", 4));

    // The filler 0xEE shows whether the getters write: cell (7, 7) was not made and row -1 is
    // outside, so both calls must leave the buffer as it is.
    uint8_t untouched[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    CExTableRange missing(7, 7, 7, 7, 1);
    table->GetCellFormatAt(&missing, untouched);
    table->GetCellFormat(-1, 0, untouched);
    EXPECT_EQ(untouched[0], 0xEE) << "nothing is written without the cell";
    EXPECT_EQ(untouched[3], 0xEE);

    // A range of several cells stands for its first one here: the text goes to (1, 1). A null
    // range is ignored.
    CExTableRange cell(1, 1, 2, 2, 1);
    table->SetCellTextAt(&cell, "at");
    EXPECT_EQ(CellText(Grid(), 1, 1), "at");
    table->SetCellTextAt(nullptr, "none");
}

TEST_F(RichTableControlTest, TheValuePairsKeepTheirStoredLayout)
{
    // Four bits are kept, so 0x1A reads back as 0x0A.
    table->SetCellValue16(0, 0, 0x1A);
    EXPECT_EQ(table->GetCellValue16(0, 0), 0x0A);
    EXPECT_EQ(table->GetCellValue16(5, 5), 0) << "no cell";

    table->SetCellValue20(0, 0, 0x1234);
    EXPECT_EQ(table->GetCellValue20(0, 0), 4) << "only bits 20-23 are written";
    CExTableCell* cell = Grid().GetCell(0, 0, false);
    ASSERT_NE(cell, nullptr);
    // The setter cannot reach bits 28 to 31, so the test sets them in the cell's flags itself,
    // keeping the others. The getter joins both parts: 3 as the high part and 4 as the low give 3
    // x 256 + 4 = 772.
    cell->SetFlags(cell->GetFlags() | (0x3u << 28));
    EXPECT_EQ(table->GetCellValue20(0, 0), 3 * 256 + 4) << "bits 28-31 are read as the high part";
    CExTableRange at(0, 0, 0, 0, 1);
    EXPECT_EQ(table->GetCellValue20At(&at), 3 * 256 + 4);
    EXPECT_EQ(table->GetCellValue20At(nullptr), 0);
}

TEST_F(RichTableControlTest, MergesAreAddedOnceAndRemovedByTouch)
{
    CExTableRange* merge = table->AddMerge(1, 1, 2, 2, false);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(table->AddMerge(2, 2, 1, 1, false), nullptr) << "the same rectangle, corners swapped";
    EXPECT_NE(table->AddMerge(5, 5, 6, 6, false), nullptr);
    // This rectangle shares the single cell (2, 2) with the first merge, which is enough to remove
    // that merge whole; the one at (5, 5) is clear of it and stays.
    table->RemoveMergesIn(2, 2, 3, 3);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 1);
    table->RemoveMergesIn(0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 0);

    // Rows 1 to 3 and column 4 become two merges. A column merge runs through every row, so
    // unmerging row 2 takes both.
    table->MergeRows(1, 3, false);
    table->MergeColumns(4, 4, false);
    table->UnmergeRows(2, 2);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 0) << "the column merge touches row 2 as well";
    // From here on the calls are expected just to return, with extreme lines, null and a range
    // that is in no list. That last one lives on the stack, so the table must not delete it.
    table->MergeRows(INT_MAX, INT_MAX, false);
    table->MergeColumns(INT_MIN, INT_MAX, false);
    table->UnmergeColumns(INT_MIN, INT_MAX);
    table->RemoveMerge(nullptr);
    CExTableRange stranger(0, 0, 0, 0, 1);
    table->RemoveMerge(&stranger);
}

TEST_F(RichTableControlTest, MergeRangesAddsNoDuplicateAndReplacesWhenAsked)
{
    OwnedRanges ranges;
    ASSERT_NE(ranges.object, nullptr);
    ranges.object->AddCells(0, 0, 1, 1, false);
    ranges.object->AddLines(3, 4, true, false);
    ranges.object->AddLines(6, 6, false, false);
    // Equal to the first range in the list, so merging the three ranges adds two and the total is
    // 3, not 4.
    table->AddMerge(0, 0, 1, 1, false);
    table->MergeRanges(ranges.object, false);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 3);
    table->MergeRanges(ranges.object, false);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 3);
    EXPECT_NE(Grid().GetMerges()->FindCovering(3, true), nullptr);

    // A fourth merge that is not in the list. Passing true drops the old merges first, so the
    // count returns to 3 instead of staying at 4.
    table->AddMerge(9, 9, 9, 9, false);
    table->MergeRanges(ranges.object, true);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 3) << "replaced";
    const CExTableRanges* merges = Grid().GetMerges();
    ASSERT_NE(merges->First(), nullptr);
    EXPECT_EQ(merges->First()->GetKind(), CExTableRange::kCells) << "in the list's order";
    EXPECT_EQ(merges->Next(merges->First())->GetKind(), CExTableRange::kRows);
    EXPECT_TRUE(merges->First()->IsTypeOf(1)) << "merges are merge ranges";
    table->UnmergeRanges(ranges.object);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 0);
    table->MergeRanges(nullptr, true);
    table->UnmergeRanges(nullptr);
}

TEST_F(RichTableControlTest, RangeListsNormaliseRefuseEqualsAndRemoveByTouch)
{
    OwnedRanges ranges;
    ASSERT_NE(ranges.object, nullptr);
    // The corners are given in reverse and stored sorted: rows 5 and 2 become 2 to 5, columns 4
    // and 1 become 1 to 4. The same rectangle with its corners in order is then an equal and is
    // refused with null.
    CExTableRange* first = ranges.object->AddCells(5, 4, 2, 1, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFirstRow(), 2);
    EXPECT_EQ(first->GetFirstColumn(), 1);
    EXPECT_EQ(first->GetLastRow(), 5);
    EXPECT_EQ(first->GetLastColumn(), 4);
    EXPECT_EQ(ranges.object->AddCells(2, 1, 5, 4, false), nullptr);
    EXPECT_EQ(CountRanges(ranges.List()), 1);

    // Whole rows are normalised too, 9 and 8 to rows 8 to 9, and their last column is the span end
    // constant.
    CExTableRange* rows = ranges.object->AddLines(9, 8, true, false);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetKind(), CExTableRange::kRows);
    EXPECT_EQ(rows->GetLastColumn(), CExTableRange::kSpanEnd);
    EXPECT_EQ(ranges.object->AddLines(8, 9, true, false), nullptr);
    ASSERT_NE(ranges.object->AddCells(20, 20, 20, 20, false), nullptr);
    EXPECT_EQ(CountRanges(ranges.List()), 3);
    // The cells reach row 5 and the row range starts at row 8, so both touch at the edges. The
    // single cell at (20, 20) is left.
    ranges.object->RemoveLines(5, 8, true);
    EXPECT_EQ(CountRanges(ranges.List()), 1) << "the first cells and the rows touch rows 5 .. 8";

    ASSERT_NE(ranges.object->AddLines(30, 31, false, false), nullptr);
    // These arguments run column, row, column, row, unlike those of AddCells, which start with the
    // row. The rectangle is columns 0 to 19 by rows 0 to 100, so cell (20, 20) and columns 30 to
    // 31 both lie to its right and stay.
    ranges.object->RemoveTouching(0, 0, 19, 100);
    EXPECT_EQ(CountRanges(ranges.List()), 2) << "columns 20 .. 31 are clear of the rectangle";
    // Column 31 at the largest row index: the whole-column range is hit there, the cell at (20,
    // 20) is not.
    ranges.object->RemoveTouching(31, INT_MAX, 31, INT_MAX);
    EXPECT_EQ(CountRanges(ranges.List()), 1) << "whole columns reach the last row";
    // With false the lines are columns, so the cell goes because it lies in column 20.
    ranges.object->RemoveLines(20, 20, false);
    EXPECT_EQ(CountRanges(ranges.List()), 0);

    EXPECT_NE(ranges.object->AddCells(0, 0, 0, 0, false), nullptr);
    // The last argument true empties the list before adding, so the cell at (0, 0) is gone and one
    // range remains.
    EXPECT_NE(ranges.object->AddCells(1, 1, 1, 1, true), nullptr);
    EXPECT_EQ(CountRanges(ranges.List()), 1) << "cleared first";

    // Another list's range stays in its list.
    OwnedRanges other;
    CExTableRange* foreign = other.object->AddCells(3, 3, 3, 3, false);
    ranges.object->RemoveRange(foreign);
    ranges.object->RemoveRange(nullptr);
    EXPECT_EQ(CountRanges(other.List()), 1);
    other.object->RemoveRange(foreign);
    EXPECT_EQ(CountRanges(other.List()), 0);
    // The method is reachable through the interface but not by name.
    EXPECT_EQ(other.object->Call("AddCells", nullptr, nullptr, nullptr, 0), kCallNoMethod);
}

// The selection range holds the table widget: the grid's list outlives the control.
TEST_F(RichTableControlTest, ASelectionRangeStaysValidAfterItsTableGoes)
{
    Grid().GetSelection()->AddRange(1, 1, 1, 1, false);
    IQuiRichTableRange* selection = table->GetSelection();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(CountRanges(CQuiRichTableRangeImpl::RangesOf(selection)), 1);

    // A second range object over the same grid list; its release must free the object and not the
    // list.
    IQuiRichTableRange* second = table->GetSelection();
    second->Release();
    EXPECT_EQ(CountRanges(Grid().GetSelection()), 1) << "a borrowed list stays with its grid";

    // The other two pointers are borrowed from the control, so they are cleared with it. The calls
    // below work on the grid's list, which lives on because the range object holds the widget.
    control.Reset();
    table = nullptr;
    widget = nullptr;
    EXPECT_NE(selection->AddCells(2, 2, 3, 3, false), nullptr);
    selection->RemoveLines(0, INT_MAX, true);
    EXPECT_EQ(CountRanges(CQuiRichTableRangeImpl::RangesOf(selection)), 0);
    EXPECT_EQ(selection->Release(), 0);
}

// Borrowed range objects over the selection come and go without touching the list; a
// range removed through one is not read when removed again (ASan).
TEST_F(RichTableControlTest, BorrowedRangesReleasedAndRangesRemovedTwice)
{
    ASSERT_NE(Grid().GetSelection()->AddRange(1, 1, 1, 1, false), nullptr);
    IQuiRichTableRange* first = table->GetSelection();
    IQuiRichTableRange* second = table->GetSelection();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The two range objects are counted separately: first goes from 2 to 1 to 0 and is gone, while
    // second goes on working on the shared list.
    first->AddRef();
    EXPECT_EQ(first->Release(), 1);
    EXPECT_EQ(first->Release(), 0);
    CExTableRange* added = second->AddCells(4, 4, 5, 5, false);
    ASSERT_NE(added, nullptr);
    second->RemoveRange(added);
    // By now added points to a removed range. The call may look for that address in the list but
    // must not read through it; the same holds for the second RemoveMerge below.
    second->RemoveRange(added);
    EXPECT_EQ(second->Release(), 0);
    EXPECT_EQ(CountRanges(Grid().GetSelection()), 1) << "the grid's selection stays";

    CExTableRange* merge = table->AddMerge(2, 2, 3, 3, false);
    ASSERT_NE(merge, nullptr);
    ASSERT_NE(table->AddMerge(6, 6, 6, 6, false), nullptr);
    table->RemoveMerge(merge);
    table->RemoveMerge(merge);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), 1);
}

// 100,000 ranges built one at a time through a range object, then merged twice.
TEST_F(RichTableControlTest, AHundredThousandRangesAreMergedOnce)
{
    constexpr int32_t kRanges = 100000;
    OwnedRanges ranges;
    ASSERT_NE(ranges.object, nullptr);
    // Each range has a row of its own and one to three columns, so no two are equal. If every add
    // scanned the list for an equal, the loop alone would need about five billion comparisons.
    for (int32_t i = 0; i < kRanges; ++i)
        ASSERT_NE(ranges.object->AddCells(i, 0, i, i % 3, false), nullptr) << i;
    // For i = 7 the loop used 7 % 3 = 1 as the last column, so this is an equal of that range and
    // is refused.
    EXPECT_EQ(ranges.object->AddCells(7, 0, 7, 1, false), nullptr);
    table->MergeRanges(ranges.object, false);
    table->MergeRanges(ranges.object, false);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), kRanges);
    table->MergeRanges(ranges.object, true);
    EXPECT_EQ(CountRanges(Grid().GetMerges()), kRanges);
}

TEST_F(RichTableControlTest, CaretControlsAreMadeOnceWithTheirNames)
{
    IQuiControl* cursor = table->GetCursorControl();
    ASSERT_NE(cursor, nullptr);
    // A second request must hand back the same control, not make another.
    EXPECT_EQ(table->GetCursorControl(), cursor);
    EXPECT_NE(KitAs<IQuiFlash>(cursor), nullptr);
    EXPECT_STREQ(cursor->GetName(), "cursor");
    IQuiControl* back = table->GetCursorBackControl();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(KitAs<IQuiBackground>(back), nullptr);
    EXPECT_STREQ(back->GetName(), "cursor.bk");
    EXPECT_EQ(table->GetCursorContent(), cursor) << "the caret seat holds the blinking widget";
}

// The grid's caret seat takes the vertical rule as the edits' caret seats do; every mode
// and the extreme sizes are stored, never a crash or an overflow.
TEST_F(RichTableControlTest, TheCursorHeightIsTheGridCaretSeatsVerticalRule)
{
    CWidgetSeatCursor* seat = Grid().GetCursor().GetCaret().GetSeat();
    ASSERT_NE(seat, nullptr);
    table->SetCursorHeight(1, 12);
    // Index 1 is the vertical axis of the seat. The first argument of SetCursorHeight arrives as
    // its arrange type and the second as its fixed value.
    EXPECT_EQ(seat->GetArrangeType(1), 1);
    EXPECT_EQ(seat->GetFixedValue(1), 12);
    // Counted in an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    // Plain values are set again afterwards to show that the seat still takes them.
    for (int mode = 0; mode <= 255; ++mode)
        for (int32_t size : {-1, INT_MAX})
            table->SetCursorHeight(static_cast<uint8_t>(mode), size);
    table->SetCursorHeight(1, 20);
    EXPECT_EQ(seat->GetArrangeType(1), 1);
    EXPECT_EQ(seat->GetFixedValue(1), 20);
}

// Turning the shared option on sets the editing flag of the process's grid edit state,
// made when missing; a state whose current cell is another grid's keeps its flag.
TEST_F(RichTableControlTest, TurningTheSharedOptionOnSetsTheEditStatesEditingFlag)
{
    // The state may be left from an earlier test in this process or may not exist yet. Its flag is
    // cleared so that the later check cannot pass on an old value, and it must have no current
    // grid, since another grid's cell would block the change.
    if (CExTableEditState* state = FindEditState()) {
        ASSERT_EQ(state->GetGrid(), nullptr) << "no grid of an earlier test is current";
        state->SetEditing(false);
    }
    table->SetSharedOption(false);
    if (CExTableEditState* state = FindEditState()) {
        EXPECT_FALSE(state->IsEditing()) << "turning it off sets nothing";
    }
    table->SetSharedOption(true);
    CExTableEditState* state = FindEditState();
    ASSERT_NE(state, nullptr) << "made on first use";
    EXPECT_TRUE(state->IsEditing());
    EXPECT_TRUE(table->GetSharedOption());
    // Cleared so that the check at the end shows what the next SetSharedOption call does, not this
    // one.
    state->SetEditing(false);

    RefPtr<IQuiControl> other = MakeKitControl("rich_table", "other");
    CExTableWithCursor& otherGrid = TableWidgetOf(other.Get())->GetGrid();
    // The cell is asked for with true, which makes it, so that the state has a real current cell
    // in the other grid.
    state->SetCurrent(&otherGrid, otherGrid.GetCell(0, 0, true), false);
    table->SetSharedOption(true);
    EXPECT_FALSE(state->IsEditing()) << "the other grid's cell is not put into editing";
    // The state outlives this test and the other grid does not, so it must not keep pointing to
    // it; the assertion at the top relies on this as well.
    state->SetCurrent(nullptr, nullptr, false);
}

TEST_F(RichTableControlTest, HeaderAndCellControlsBecomeChildrenOfTheTable)
{
    RefPtr<IQuiControl> header = MakeKitFace(0xff00ff00);
    table->SetRowHeaderControl(2, header.Get(), nullptr);
    EXPECT_EQ(table->GetRowHeaderControl(2, nullptr), header.Get());
    EXPECT_EQ(WidgetFromControl(header.Get())->GetParent(), static_cast<IGPWidget2*>(widget));
    // A marker address that is not dereferenced: finding null there afterwards proves that the
    // call writes its out parameter even when the column has no header control.
    IGPPainter* second = reinterpret_cast<IGPPainter*>(uintptr_t{1});
    EXPECT_EQ(table->GetColumnHeaderControl(2, &second), nullptr);
    EXPECT_EQ(second, nullptr);
    table->RemoveRowHeaderControl(2);
    EXPECT_EQ(table->GetRowHeaderControl(2, nullptr), nullptr);
    table->RemoveColumnHeaderControl(INT_MIN);

    RefPtr<IQuiControl> inCell = MakeKitFace(0xff0000ff);
    table->SetCellControl(1, 1, inCell.Get());
    EXPECT_EQ(WidgetFromControl(inCell.Get())->GetParent(), static_cast<IGPWidget2*>(widget));
    // Null takes the control out of the cell, and a null range in the next call is ignored.
    table->SetCellControl(1, 1, nullptr);
    table->SetCellControlAt(nullptr, inCell.Get());
}

// The group's button widget becomes the table's child; groups that cannot be placed make
// nothing.
TEST_F(RichTableControlTest, OpenshutGroupsTakeTheButtonAsTheTablesChild)
{
    RefPtr<IQuiControl> button = MakeKitFace(0xff808080);
    // The group is recorded on its first row, which is why the button and the indent of 2 are
    // looked up on row 1.
    table->SetRowOpenshut(1, 4, button.Get(), 2);
    CExTableAxis* head = Grid().GetRow(1, false);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->GetGroupButton(), nullptr);
    EXPECT_EQ(head->GetGroupIndent(), 2);
    EXPECT_EQ(head->GetGroupButtonWidget(nullptr), static_cast<IQXVObject*>(WidgetFromControl(button.Get())));
    EXPECT_EQ(WidgetFromControl(button.Get())->GetParent(), static_cast<IGPWidget2*>(widget));

    table->SetColumnOpenshut(3, 3, nullptr, 0);
    table->SetColumnOpenshut(INT_MIN, INT_MAX, nullptr, 0);
    table->SetRowOpenshut(INT_MAX, INT_MAX, nullptr, 0);
    EXPECT_EQ(Grid().GetColumn(3, false), nullptr) << "first >= end makes no group";
}

// Large, invalid and embedded-zero texts are kept as the engine takes them, without harm.
TEST_F(RichTableControlTest, LargeAndInvalidCellTextsAreTaken)
{
    // One MiB of text with two bytes that break UTF-8: 0xff is not valid anywhere, and 0xc3 needs
    // a continuation byte but is followed by 'a'.
    std::string large(1 << 20, 'a');
    large[10] = '\xff';
    large[20] = '\xc3';
    table->SetCellText(0, 0, large.c_str());
    // Half the size is enough, as the test does not fix how many bytes the invalid ones cost.
    EXPECT_GE(CellText(Grid(), 0, 0).size(), size_t{1 << 19});
    // The text is taken as a C string, so it ends at the first zero and the 'b' is not seen.
    const char embedded[] = {'a', '\0', 'b', '\0'};
    table->SetCellText(0, 0, embedded);
    EXPECT_EQ(CellText(Grid(), 0, 0), "a");
}

} // namespace rich_table_control_test
