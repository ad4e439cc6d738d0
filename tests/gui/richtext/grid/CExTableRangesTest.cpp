/*
 * Tests the range lists behind a grid's merges and selection, together with the hash index that
 * answers their look-ups. A list keeps its ranges in the order they were added and refuses one
 * equal in kind and cells to a range it holds; corners are sorted first, so the same cells given
 * the other way are equal too. Ranges can still move in place afterwards, so look-ups are compared
 * with a plain walk. Other tests cover pixel sums, the texter shared by a merge and its top-left
 * cell, reference counts, and how look-up work grows with the number of ranges.
 */
#include "gui/richtext/grid/CExTableRanges.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/text/CLQString.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRangeIndex.h"

#include <gtest/gtest.h>

namespace {

// Stands as the last column of a whole-rows range and the last row of a whole-columns range.
constexpr int32_t kSpan = CExTableRange::kSpanEnd;

// "kind:top-left..bottom-right" for every range of the list, in order.
std::vector<std::string> DescribeRanges(const CExTableRanges& list)
{
    std::vector<std::string> out;
    for (const CExTableRange* r = list.First(); r != nullptr; r = list.Next(r)) {
        // Rows are written before columns here, unlike CGPRect, whose order is left, top, right,
        // bottom. The kind is 0 for cells, 1 for whole rows and 2 for whole columns.
        out.push_back(std::to_string(r->GetKind()) + ":" + std::to_string(r->GetFirstRow()) + "," +
                      std::to_string(r->GetFirstColumn()) + ".." + std::to_string(r->GetLastRow()) + "," +
                      std::to_string(r->GetLastColumn()));
    }
    return out;
}

// Arguments are row, column, row, column. Corners (2,3) and (1,1) become (1,1)..(2,3), so both a
// repeat and the sorted form are duplicates, answered with null.
TEST(CExTableRangesTest, MergeIsNormalisedAndRefusedTwice)
{
    CExTable grid(-1, -1);
    CExTableRange* merge = grid.MergeCells(2, 3, 1, 1, false);
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(merge->IsTypeOf(1));
    EXPECT_FALSE(merge->IsTypeOf(2));
    EXPECT_EQ(grid.MergeCells(2, 3, 1, 1, false), nullptr);
    EXPECT_EQ(grid.MergeCells(1, 1, 2, 3, false), nullptr) << "the same cells, given the other way";
    EXPECT_EQ(DescribeRanges(*grid.GetMerges()), (std::vector<std::string>{"0:1,1..2,3"}));
    int32_t row = -9;
    int32_t column = -9;
    grid.GetRangeStart(merge, &row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    grid.GetRangeEnd(merge, &row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
    // Both outputs keep their old values for a null range, so row still holds the 2 from the call
    // above.
    grid.GetRangeEnd(nullptr, &row, &column);
    EXPECT_EQ(row, 2) << "nothing written for a null range";
}

// Rows 6 to 4 are sorted to 4..6 and run from column 0 to the span end. The three merges overlap,
// which the list allows, as it refuses only equal ones.
TEST(CExTableRangesTest, SpansAndClearingAdds)
{
    CExTable grid(-1, -1);
    ASSERT_NE(grid.MergeRows(6, 4, false), nullptr);
    ASSERT_NE(grid.MergeColumns(2, 2, false), nullptr);
    ASSERT_NE(grid.MergeCells(0, 0, 1, 1, false), nullptr);
    EXPECT_EQ(DescribeRanges(*grid.GetMerges()),
              (std::vector<std::string>{"1:4,0..6," + std::to_string(kSpan),
                                        "2:0,2.." + std::to_string(kSpan) + ",2", "0:0,0..1,1"}));
    // With the last argument true, the list is emptied before the add, so a single merge is left.
    ASSERT_NE(grid.MergeCells(5, 5, 5, 5, true), nullptr);
    EXPECT_EQ(DescribeRanges(*grid.GetMerges()), (std::vector<std::string>{"0:5,5..5,5"}));
}

// A row header answers 0 when no selection covers it, 1 for a cell range, 2 for whole rows and 3
// for whole columns. Whole columns cross every row, so row 3 also answers 3 there, while the other
// two cases reach rows 4 to 6 only.
TEST(CExTableRangesTest, HeaderStateFollowsTheFirstCoveringSelection)
{
    struct Case
    {
        const char* name;
        int kind; // 0 cells over rows 4-6, 1 whole rows 4-6, 2 whole columns 7-8
        int expected;
    };
    const Case cases[] = {{"cell range", 0, 1}, {"whole rows", 1, 2}, {"whole columns", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid for each case keeps an earlier selection from being the first that covers
        // the row.
        CExTable grid(-1, -1);
        EXPECT_EQ(grid.GetHeaderState(5, true), 0);
        CExTableRanges& selection = *grid.GetSelection();
        if (c.kind == 0)
            ASSERT_NE(selection.AddRange(4, 0, 6, 2, true), nullptr);
        else if (c.kind == 1)
            ASSERT_NE(selection.AddSpan(4, 6, true, true), nullptr);
        else
            ASSERT_NE(selection.AddSpan(7, 8, false, true), nullptr);
        EXPECT_EQ(grid.GetHeaderState(5, true), c.expected);
        EXPECT_EQ(grid.GetHeaderState(3, true), c.kind == 2 ? 3 : 0);
    }
}

TEST(CExTableRangesTest, UnmergeRemovesOnlyOverlappingMerges)
{
    CExTable grid(-1, -1);
    ASSERT_NE(grid.MergeCells(2, 0, 4, 1, false), nullptr);
    ASSERT_NE(grid.MergeCells(5, 0, 6, 1, false), nullptr);
    // Row 3 is only the middle of the merge over rows 2 to 4, but any overlap removes the whole
    // merge. The one starting at row 5 stays.
    grid.UnmergeRows(3, 3);
    EXPECT_EQ(DescribeRanges(*grid.GetMerges()), (std::vector<std::string>{"0:5,0..6,1"}));
    grid.UnmergeColumns(2, 9);
    EXPECT_EQ(grid.GetMerges()->First() != nullptr, true) << "columns 2-9 miss columns 0-1";
    grid.UnmergeOverlapping(6, 1, 6, 1);
    EXPECT_EQ(grid.GetMerges()->First(), nullptr) << "edges inclusive";

    // Through a range list: whole rows reach merges at any column.
    ASSERT_NE(grid.MergeCells(10, 500, 11, 501, false), nullptr);
    ASSERT_NE(grid.MergeCells(20, 0, 21, 1, false), nullptr);
    CExTableRanges list;
    // The span covers rows 11 and 12 at every column, so it meets the merge at columns 500 and 501
    // in row 11 and misses the one at rows 20 and 21.
    ASSERT_NE(list.AddSpan(11, 12, true, false), nullptr);
    grid.UnmergeRanges(&list);
    EXPECT_EQ(DescribeRanges(*grid.GetMerges()), (std::vector<std::string>{"0:20,0..21,1"}));
    grid.RemoveMerge(grid.GetMerges()->First());
    EXPECT_EQ(grid.GetMerges()->First(), nullptr);
}

// Cell (0, 0) grows to the first merge, (0,0)..(1,1). That result now touches the second merge at
// (1, 1), but no second pass is made, so a caller who needs the full closure has to repeat the
// call.
TEST(CExTableRangesTest, ExpandGrowsToTheFirstOverlappingMergeOnly)
{
    CExTable grid(-1, -1);
    ASSERT_NE(grid.MergeCells(0, 0, 1, 1, false), nullptr);
    ASSERT_NE(grid.MergeCells(1, 1, 3, 3, false), nullptr);
    CGPRect cells(0, 0, 0, 0);
    EXPECT_TRUE(grid.GetMerges()->ExpandToMerges(cells));
    EXPECT_EQ(cells, CGPRect(0, 0, 1, 1));
    CGPRect apart(7, 7, 8, 8);
    EXPECT_FALSE(grid.GetMerges()->ExpandToMerges(apart));
    EXPECT_EQ(apart, CGPRect(7, 7, 8, 8));
}

TEST(CExTableRangesTest, EqualityIsKindAndCells)
{
    CExTableRanges list;
    // Covers exactly the cells of whole rows 3 to 5, yet is of the cell kind. Both can therefore
    // stand in one list.
    CExTableRange* cells = list.AddRange(3, 0, 5, kSpan, false);
    ASSERT_NE(cells, nullptr);
    CExTableRange* rows = list.AddSpan(3, 5, true, false);
    ASSERT_NE(rows, nullptr) << "a whole-rows range is not the cell range with the same bounds";
    EXPECT_EQ(cells->GetCells(), rows->GetCells());
    EXPECT_FALSE(cells->IsSameAs(*rows));
    EXPECT_EQ(list.FindEqual(rows), rows);
    EXPECT_EQ(list.AddSpan(5, 3, true, false), nullptr);
    bool topLeft = false;
    // Both ranges cover this cell, and the one added first is the answer. The flag tells whether
    // the cell is that range's top-left corner, which is true for (3, 0) and false for (4, 9).
    EXPECT_EQ(list.FindAt(3, 0, &topLeft), cells);
    EXPECT_TRUE(topLeft);
    EXPECT_EQ(list.FindAt(4, 9, &topLeft), cells);
    EXPECT_FALSE(topLeft);
    EXPECT_EQ(list.FindAt(6, 0, &topLeft), nullptr);
}

// Style stays with the original: border, fill kind and flags of a copy start at zero. Equality
// ignores style as well, so a styled range and its plain copy count as duplicates.
TEST(CExTableRangesTest, CopiesKeepKindAndCellsOnly)
{
    CExTable grid(-1, -1);
    CExTableRanges source;
    CExTableRange* styled = source.AddSpan(2, 4, false, false);
    ASSERT_NE(styled, nullptr);
    styled->SetBorder(0x12345678);
    styled->SetFillKind(2);
    styled->SetStyleFlag(CExTableRange::kBorderCopied, true);
    CExTableRanges copies;
    CExTableRange* copy = copies.AddCopy(styled, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsSameAs(*styled));
    EXPECT_EQ(copy->GetBorder(), 0u);
    EXPECT_EQ(copy->GetFillKind(), 0);
    EXPECT_EQ(copy->GetStyleFlags(), 0);
    styled->SetFillKind(0); // nothing was stored behind the kind
    EXPECT_EQ(copies.AddCopy(styled, false), nullptr);
    ASSERT_NE(source.AddRange(0, 0, 1, 1, false), nullptr);
    // True empties the target first, which removes the copy made above. Without that, the column
    // span from the source would be refused and only the cell range would be added.
    copies.AddCopies(&source, true);
    EXPECT_EQ(DescribeRanges(copies), DescribeRanges(source));
    grid.MergeRanges(&source, false);
    grid.MergeRanges(&source, false);
    EXPECT_EQ(DescribeRanges(*grid.GetMerges()), DescribeRanges(source)) << "duplicates are discarded";
    // Ranges copied into the grid's merge list answer to type 1, just like merges made directly.
    EXPECT_TRUE(grid.GetMerges()->First()->IsTypeOf(1));
}

// A new range starts with one reference, owned by its creator. On success the list takes a
// reference of its own; on refusal it takes none, and the third argument decides whether the list
// also gives up the caller's reference.
TEST(CExTableRangesTest, ReferenceCountsOfAddedObjects)
{
    CExTableRanges list;
    auto* range = new CExTableRange(1, 1, 2, 2, 1);
    ASSERT_TRUE(list.AddObject(range, false, false));
    range->Release(); // the handler's own reference; the list keeps the range
    auto* twin = new CExTableRange(1, 1, 2, 2, 1);
    EXPECT_FALSE(list.AddObject(twin, false, false));
    // The refused twin was never kept, so this is its last reference and frees it.
    twin->Release();
    auto* released = new CExTableRange(2, 2, 1, 1, 1);
    EXPECT_FALSE(list.AddObject(released, false, true)) << "released by the list (LeakSanitizer)";
    EXPECT_FALSE(list.AddObject(nullptr, false, true));
}

// Arguments are row, then column. Row 6 lies below the range and moves the bottom; column 1 lies
// left of it and moves the left edge. A target inside the range, such as (3, 3), pulls in the
// bottom and right edges and leaves top and left alone.
TEST(CExTableRangesTest, HandleMovesOneEdgeAtATime)
{
    CExTableRange range(2, 2, 4, 4, 1);
    range.MoveEdgeTo(6, 1);
    EXPECT_EQ(range.GetCells(), CGPRect(1, 2, 4, 6));
    range.MoveEdgeTo(3, 3);
    EXPECT_EQ(range.GetCells(), CGPRect(1, 2, 3, 3));
}

// Points are matched against the stored pixel rectangle and not the cells; right and bottom edges
// are outside. Expanding takes the union, so the given top of 5 stays while the other three edges
// come from the range.
TEST(CExTableRangesTest, PointLookupUsesThePixels)
{
    CExTableRanges list;
    CExTableRange* range = list.AddRange(0, 0, 1, 1, false);
    ASSERT_NE(range, nullptr);
    range->SetPixels(CGPRect(10, 10, 20, 20));
    EXPECT_EQ(list.FindAtPoint(CGPPoint(10, 19)), range);
    EXPECT_EQ(list.FindAtPoint(CGPPoint(20, 15)), nullptr) << "right edge outside";
    CGPRect pixels(15, 5, 16, 12);
    EXPECT_TRUE(list.ExpandToMergesPixels(pixels));
    EXPECT_EQ(pixels, CGPRect(10, 5, 20, 20));
}

// The sums of a range's pixels are exact and read the sizes of the indexes with an element
// of their own only: spans of a quarter million and of a million rows over the same
// thousand sized rows read as many sizes, where a walk over their indexes reads four times
// as many for the longer span.
TEST(CExTableRangesTest, RangePixelsSumOnlyTheElements)
{
    CExTable grid(-1, -1);
    int64_t ownSum = 0;
    for (int32_t i = 0; i < 1000; ++i) {
        // Heights run from 5 to 44 and repeat every 40 rows, so a sum that skips or doubles a
        // sized row will nearly always come out different.
        const auto size = static_cast<uint16_t>(5 + i % 40);
        grid.SetRowHeight(999000 + i, size);
        ownSum += size;
    }
    grid.SetColumnWidth(1, 7);
    // Measures the cost of one call as the rise in the size-read counters of rows and columns
    // together, so the result does not depend on how fast the machine is.
    const auto sizesRead = [&grid](const CGPRect& cells, CGPRect* pixels) {
        const int64_t before = grid.GetRows()->GetSizeReadCount() + grid.GetColumns()->GetSizeReadCount();
        grid.GetRangePixels(cells, pixels);
        return grid.GetRows()->GetSizeReadCount() + grid.GetColumns()->GetSizeReadCount() - before;
    };
    CGPRect pixels;
    const int64_t quarter = sizesRead(CGPRect(0, 750000, 1, 999999), &pixels);
    // Of the 250,000 rows in this span, 1000 have their own height, and the other 249,000 count 17
    // each.
    EXPECT_EQ(pixels.bottom - pixels.top, 249000 * 17 + ownSum);
    const int64_t whole = sizesRead(CGPRect(0, 0, 1, 999999), &pixels);
    EXPECT_EQ(pixels.bottom - pixels.top, 999000 * 17 + ownSum);
    // The slack of 16 allows a few extra reads at the ends of a span, but nothing that grows with
    // its length.
    EXPECT_LE(quarter, 1000 + 16) << "a thousand sized rows and a sized column";
    EXPECT_LE(whole, quarter + 16) << quarter << " sizes read for a quarter of the span";

    CExTableRanges list;
    CExTableRange* rows = list.AddSpan(999000, 999999, true, false);
    ASSERT_NE(rows, nullptr);
    EXPECT_LE(sizesRead(rows->GetCells(), &pixels), 1000 + 16);
    // No row above 999000 has a height of its own, so the top is a plain product.
    EXPECT_EQ(pixels.top, 999000 * 17);
    EXPECT_EQ(pixels.bottom, 999000 * 17 + ownSum);
    EXPECT_EQ(pixels.left, 0);
    EXPECT_EQ(pixels.right, (1048576 - 1) * 80 + 7) << "whole rows reach the last column";

    // The rectangle names columns 1 to 2 and rows 2 to 3. Left is one default column of 80, right
    // adds the 7 of column 1 and the 80 of column 2, and top is two rows of 17. Headers are not
    // counted.
    grid.GetRangePixels(CGPRect(1, 2, 2, 3), &pixels);
    EXPECT_EQ(pixels, CGPRect(80, 34, 80 + 7 + 80, 34 + 34));
}

std::string TexterText(CExTexter* texter)
{
    CLQString text;
    texter->GetTextOf(text);
    // Built from pointer and length, so a zero character inside the text would not cut it short.
    return std::string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

// A merge's texter is its top-left cell's: that cell's text reads through it, text added to
// the merge goes after it, and the other cells of the merge keep their own.
TEST(CExTableRangesTest, MergeTexterIsTheTopLeftCells)
{
    CExTable grid(-1, -1);
    CExTableRange* merge = grid.MergeCells(4, 5, 6, 7, false);
    ASSERT_NE(merge, nullptr);
    grid.SetCellText(4, 5, "top left");
    // Texts can still be set on cells that the merge covers. They stay in those cells and do not
    // show up in the merge's texter.
    grid.SetCellText(6, 7, "bottom right");
    grid.SetCellText(4, 7, "top right");
    CExTableCellTexter* texter = grid.GetMergeTexter(merge);
    ASSERT_NE(texter, nullptr);
    EXPECT_EQ(TexterText(texter), "top left");
    // This overload takes the merge and appends, so the top-left cell's text comes first.
    grid.SetCellText(merge, " and more");
    EXPECT_EQ(TexterText(texter), "top left and more");
    EXPECT_EQ(TexterText(grid.GetCell(6, 7, false)->GetTexter()), "bottom right");
    EXPECT_EQ(TexterText(grid.GetCell(4, 7, false)->GetTexter()), "top right");
    EXPECT_EQ(grid.GetMergeTexter(merge), texter);
    EXPECT_EQ(grid.GetMergeTexter(nullptr), nullptr);

    // A merge over cells never made makes its top-left cell's texter, which the cell's text
    // then reaches.
    CExTableRange* fresh = grid.MergeCells(20, 30, 21, 31, false);
    ASSERT_NE(fresh, nullptr);
    // Asking for the texter makes the cell and its texter on demand. Text set later by row and
    // column has to land in that same object, or the merge and the cell would drift apart.
    CExTableCellTexter* made = grid.GetMergeTexter(fresh);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TexterText(made), "");
    grid.SetCellText(20, 30, "later");
    EXPECT_EQ(TexterText(made), "later");
}

int CountRanges(const CExTableRanges& list)
{
    int count = 0;
    for (const CExTableRange* r = list.First(); r != nullptr; r = list.Next(r))
        ++count;
    return count;
}

// Adds count distinct ranges one at a time, merges them into a grid twice, the merged list
// into itself and the list into itself, each range kept once; answers the look-up work of
// both lists.
uint64_t AddAndMergeRanges(int32_t count)
{
    CExTableRanges source;
    for (int32_t i = 0; i < count; ++i) {
        // Every tenth range is a span, in turn rows and columns, and the rest are small cell
        // ranges. Each starts at its own row or column i, so no two are equal and none may be
        // refused.
        CExTableRange* added = i % 10 == 0 ? source.AddSpan(i, i + 1, i % 20 == 0, false)
                                           : source.AddRange(i, i % 7, i + 2, i % 7 + 1, false);
        if (added == nullptr) {
            ADD_FAILURE() << "range " << i << " refused";
            return 0;
        }
    }
    // Repeats the range made for i = 5: rows 5 to 7 and columns 5 to 6.
    EXPECT_EQ(source.AddRange(5, 5, 7, 6, false), nullptr) << "an equal range is still refused";
    CExTable grid(-1, -1);
    EXPECT_NE(grid.MergeCells(1, 1, 3, 2, false), nullptr); // equal to the source's second
    grid.MergeRanges(&source, false);
    EXPECT_EQ(CountRanges(*grid.GetMerges()), count);
    grid.MergeRanges(&source, false);
    EXPECT_EQ(CountRanges(*grid.GetMerges()), count);
    // Source and target are the same list here, and the target is to be cleared first. The list
    // has to notice this, or it would empty itself before copying.
    grid.MergeRanges(grid.GetMerges(), true);
    EXPECT_EQ(CountRanges(*grid.GetMerges()), count) << "merged into itself: unchanged";
    source.AddCopies(&source, true);
    EXPECT_EQ(CountRanges(source), count) << "copied into itself: unchanged";
    // The grid's list began with the merge made by hand, so its order differed from the source's.
    // Clearing first brings both into the same order.
    grid.MergeRanges(&source, true);
    EXPECT_EQ(DescribeRanges(*grid.GetMerges()), DescribeRanges(source)) << "replaced, in the list's order";
    return source.GetLookupWork() + grid.GetMerges()->GetLookupWork();
}

// Each add looks for an equal range, which must not cost a walk over all before it: the
// lists' look-up work for four times the ranges is about four times as much, where a walk
// costs sixteen times. Then 100,000 ranges.
TEST(CExTableRangesTest, ManyRangesAreAddedAndMergedOnceEach)
{
    const uint64_t few = AddAndMergeRanges(2500);
    const uint64_t many = AddAndMergeRanges(10000);
    // Four times the ranges should cost about four times the work. The factor of 5 and the
    // constant leave some room, yet stay far below the sixteen times of a walk.
    ASSERT_LE(many, 5 * few + 64) << few << " for 2500 ranges, " << many << " for 10000";
    const uint64_t all = AddAndMergeRanges(100000);
    // Here the count is 40 times as large, so linear work stays under the factor of 50, while a
    // walk would need about 1600 times as much.
    EXPECT_LE(all, 50 * few + 64) << few << " for 2500 ranges, " << all << " for 100000";
}

// The list's answers against a walk over it, through adds, removals and ranges whose cells
// move in place until they equal others.
TEST(CExTableRangesTest, LookupsAgreeWithAWalkWhileRangesMove)
{
    // The reference answer: the first range in list order that equals the probe. FindEqual has to
    // return this very object, not just any equal one.
    const auto walkEqual = [](const CExTableRanges& list, const CExTableRange& probe) -> CExTableRange* {
        for (CExTableRange* r = list.First(); r != nullptr; r = list.Next(r)) {
            if (r->IsSameAs(probe))
                return r;
        }
        return nullptr;
    };
    const auto nth = [](const CExTableRanges& list, uint32_t n) {
        CExTableRange* r = list.First();
        for (; r != nullptr && n > 0; --n)
            r = list.Next(r);
        return r;
    };
    CExTableRanges list;
    // A fixed seed makes the random steps repeatable. The low 8 bits are shifted out below because
    // they repeat quickly in a generator of this kind.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    // Only the values 0 to 3, so that equal and overlapping ranges turn up all the time.
    const auto small = [&next] { return static_cast<int32_t>(next(4)); };
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        const int count = CountRanges(list);
        CExTableRange* some = count > 0 ? nth(list, next(static_cast<uint32_t>(count))) : nullptr;
        switch (next(9)) {
        case 0:
        case 1:
        case 2:
            (void)list.AddRange(small(), small(), small(), small(), false);
            break;
        case 3:
            (void)list.AddSpan(small(), small(), next(2) == 0, next(40) == 0);
            break;
        case 4:
            // Moving a listed range can make it equal to another, something an add would have
            // refused. The list must follow the change, or later look-ups would search under the
            // old cells.
            if (some != nullptr)
                some->MoveEdgeTo(small(), small());
            break;
        case 5:
            if (some != nullptr)
                some->SetCells(CGPRect(small(), small(), small(), small()));
            break;
        case 6:
            // The pointer is null while the list is empty, so this also checks that removing null
            // does nothing.
            list.RemoveRange(some);
            break;
        case 7:
            list.RemoveOverlapping(small(), small(), small(), small());
            break;
        default: {
            CExTableRange* lone = new CExTableRange(small(), small(), small(), small(), 1);
            (void)list.AddObject(lone, false, false);
            // Gives up the test's own reference whether or not the list accepted the range; a
            // refused one is freed here.
            lone->Release();
        }
        }
        const CExTableRange probe(small(), small(), small(), small(), 1);
        ASSERT_EQ(list.FindEqual(&probe), walkEqual(list, probe));
        for (CExTableRange* r = list.First(); r != nullptr; r = list.Next(r)) {
            ASSERT_TRUE(list.Contains(r));
            // Twins made by moves share one answer, so looking up a later twin returns the earlier
            // one and not the range itself.
            ASSERT_EQ(list.FindEqual(r), walkEqual(list, *r)) << "the first of its twins";
        }
        // The probe may equal a listed range, but Contains goes by the object and not by its
        // cells.
        ASSERT_FALSE(list.Contains(&probe));
    }
}

// The index's tables against a set, through inserts and erases that fill, empty and grow
// them, so that runs wrap around the end of a table and close up behind erased entries.
TEST(CExTableRangesTest, IndexTablesAgreeWithASet)
{
    // Rows 0 to 39 combined with columns 0 to 14 give 600 different keys. The ranges are owned
    // here and must outlive the index, which is given plain pointers.
    std::vector<std::unique_ptr<CExTableRange>> ranges;
    for (int32_t i = 0; i < 600; ++i)
        ranges.push_back(std::make_unique<CExTableRange>(i % 40, i / 40, i % 40, i / 40 + 1, 1));
    CExTableRangeIndex index;
    std::set<const CExTableRange*> filed;
    uint32_t seed = 99;
    for (int step = 0; step < 20000; ++step) {
        seed = seed * 1103515245u + 12345u;
        CExTableRange* range = ranges[(seed >> 8) % ranges.size()].get();
        // Two steps in three insert. Many of them repeat a range already filed, which must still
        // answer true, and an erase may name a range that is not filed.
        if ((seed >> 20) % 3 != 0) {
            EXPECT_TRUE(index.Insert(range));
            filed.insert(range);
        } else {
            index.Erase(range);
            filed.erase(range);
        }
        // The full comparison covers all 600 ranges, so it runs only five times in the 20,000
        // steps.
        if (step % 4000 == 3999) {
            for (const auto& each : ranges) {
                const bool in = filed.count(each.get()) != 0;
                ASSERT_EQ(index.Contains(each.get()), in) << step;
                ASSERT_EQ(index.FindEqual(*each), in ? each.get() : nullptr) << step;
            }
        }
    }
    CExTableRange twin(0, 0, 0, 1, 1);
    // The twin has the same cells as the first range. If that one is filed, the insert is refused;
    // if not, the twin takes the place. Contains goes by object, so the two arguments may be
    // evaluated in either order.
    EXPECT_EQ(index.Insert(&twin), !index.Contains(ranges[0].get())) << "the first of a key keeps it";
    index.Clear();
    EXPECT_FALSE(index.Contains(ranges[1].get()));
    EXPECT_EQ(index.FindEqual(*ranges[1]), nullptr);
}

// A range or merge removed once is freed; asked to go again it is not read (ASan).
TEST(CExTableRangesTest, RemovingARangeTwiceReadsNothing)
{
    CExTable grid(-1, -1);
    ASSERT_NE(grid.MergeCells(0, 0, 1, 1, false), nullptr);
    CExTableRange* merge = grid.MergeCells(3, 3, 4, 4, false);
    ASSERT_NE(merge, nullptr);
    grid.RemoveMerge(merge);
    // The pointer no longer leads to a live range. The list has to recognise it by address alone
    // and must not look at its cells.
    grid.RemoveMerge(merge);
    EXPECT_EQ(CountRanges(*grid.GetMerges()), 1);

    CExTableRanges list;
    ASSERT_NE(list.AddRange(0, 0, 0, 0, false), nullptr);
    CExTableRange* range = list.AddRange(2, 2, 2, 2, false);
    list.RemoveRange(range);
    list.RemoveRange(range);
    EXPECT_EQ(CountRanges(list), 1);

    CExTableRanges other;
    // Equal in cells to the range that the list itself holds, so removal has to go by the object
    // and not by equality.
    CExTableRange* foreign = other.AddRange(0, 0, 0, 0, false);
    list.RemoveRange(foreign);
    grid.RemoveMerge(foreign);
    EXPECT_EQ(CountRanges(other), 1) << "an equal range of another list stays there";
    EXPECT_TRUE(other.Contains(foreign));
    EXPECT_FALSE(list.Contains(foreign));
}

} // namespace
