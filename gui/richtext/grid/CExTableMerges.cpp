/*
 * Turns requests on cells, rows and columns into ranges in the merged list, and answers questions
 * about ranges: their corners, their pixels and the header state they give. Merging makes a new
 * CExTableRangeMerge and passes it to m_merges, while unmerging removes the listed ranges that
 * overlap the given ones. The selection is a separate list, read here just for the header state.
 */
#include <algorithm>
#include <limits>
#include <new>

#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableRange.h"

// The grid's operations on its selection and merged cells.

void CExTable::GetRangeStart(const CExTableRange* range, int32_t* row, int32_t* column) const
{
    // A null range leaves both outputs as they were, so callers set them beforehand if they read
    // them regardless.
    if (range == nullptr)
        return;
    if (row != nullptr)
        *row = range->GetFirstRow();
    if (column != nullptr)
        *column = range->GetFirstColumn();
}

// For whole rows the last column comes back as kSpanEnd, and for whole columns the last row does;
// neither is the grid's real last index.
void CExTable::GetRangeEnd(const CExTableRange* range, int32_t* row, int32_t* column) const
{
    if (range == nullptr)
        return;
    if (row != nullptr)
        *row = range->GetLastRow();
    if (column != nullptr)
        *column = range->GetLastColumn();
}

CExTableRange* CExTable::MergeCells(int32_t top, int32_t left, int32_t bottom, int32_t right, bool clear)
{
    // The new range starts at count 0, so no reference is held here that would need releasing. A
    // failed allocation reaches AddMade as null.
    return m_merges.AddMade(new (std::nothrow) CExTableRangeMerge(top, left, bottom, right, 0), clear);
}

CExTableRange* CExTable::MergeRows(int32_t first, int32_t last, bool clear)
{
    return m_merges.AddMade(new (std::nothrow) CExTableRangeMerge(first, last, true, 0), clear);
}

CExTableRange* CExTable::MergeColumns(int32_t first, int32_t last, bool clear)
{
    return m_merges.AddMade(new (std::nothrow) CExTableRangeMerge(first, last, false, 0), clear);
}

// Merging the merged list into itself changes nothing; clearing it first would free the
// ranges being read.
void CExTable::MergeRanges(const CExTableRanges* ranges, bool clear)
{
    if (ranges == nullptr || ranges == &m_merges)
        return;
    bool first = true;
    // A range is a node of one list, so copies are added and the source list keeps its own.
    // Clearing goes with the first copy alone, or each addition would wipe the one before it; an
    // empty source therefore clears nothing.
    for (const CExTableRange* range = ranges->First(); range != nullptr; range = ranges->Next(range)) {
        (void)m_merges.AddMade(new (std::nothrow) CExTableRangeMerge(*range, 0), clear && first);
        first = false;
    }
}

void CExTable::UnmergeOverlapping(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    m_merges.RemoveOverlapping(top, left, bottom, right);
}

void CExTable::UnmergeRows(int32_t first, int32_t last)
{
    // The last argument is false for rows and true for columns, the opposite of the rows flag in
    // the CExTableRange constructor.
    m_merges.RemoveOverlappingSpan(first, last, false);
}

void CExTable::UnmergeColumns(int32_t first, int32_t last)
{
    m_merges.RemoveOverlappingSpan(first, last, true);
}

void CExTable::UnmergeRanges(const CExTableRanges* ranges)
{
    if (ranges == nullptr)
        return;
    for (const CExTableRange* range = ranges->First(); range != nullptr; range = ranges->Next(range)) {
        const CGPRect& cells = range->GetCells();
        // Whole rows need no case of their own: rows 2 .. 4 go in as top 2, left 0, bottom 4,
        // right kSpanEnd.
        m_merges.RemoveOverlapping(cells.top, cells.left, cells.bottom, cells.right);
    }
}

void CExTable::RemoveMerge(CExTableRange* merge)
{
    m_merges.RemoveRange(merge);
}

int CExTable::GetHeaderState(int32_t index, bool rows) const
{
    const CExTableRange* range = m_selection.FindCovering(index, rows);
    // 0 means not selected; otherwise 1 is covered by a cell range, 2 by whole rows and 3 by whole
    // columns.
    return range != nullptr ? range->GetKind() + 1 : 0;
}

// Both spans are sums over the used indexes only (see note [axis offsets]), so whole rows
// and columns cost what their elements cost. Pixels beyond the 32-bit range stick at its end.
void CExTable::GetRangePixels(const CGPRect& cells, CGPRect* pixels) const
{
    if (pixels == nullptr)
        return;
    const auto clamp = [](int64_t value) {
        return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
    };
    // The last index before the range. A range starting at 0 gives -1, which makes the span 0 ..
    // -1 empty.
    const auto before = [](int32_t first) { return first > 0 ? first - 1 : -1; };
    const int64_t left = m_columns.SumSizes(0, before(cells.left));
    const int64_t top = m_rows.SumSizes(0, before(cells.top));
    // The far edges are the near ones plus the range's own size. With columns 0 .. 3 being 10, 20,
    // 30 and 40 wide, columns 2 .. 3 give left 30 and right 100. Positions count from row 0 and
    // column 0, with no header added.
    pixels->Set(clamp(left), clamp(top), clamp(left + m_columns.SumSizes(cells.left, cells.right)),
                clamp(top + m_rows.SumSizes(cells.top, cells.bottom)));
}

CExTableCellTexter* CExTable::GetMergeTexter(const CExTableRange* merge)
{
    // A merge shows its top-left cell, so its text is that cell's; the answer is null when the
    // cell cannot be had.
    CExTableCell* cell = TopLeftCell(merge, true);
    return cell != nullptr ? cell->EnsureTexter() : nullptr;
}
