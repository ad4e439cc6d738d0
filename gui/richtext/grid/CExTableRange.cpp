/*
 * Keeps one range's cells in order, tests them against cells and other ranges, and cleans up what
 * is filed under the range when it dies. Lists may file ranges by their cells, so SetCells and
 * MoveEdgeTo advance one epoch shared by the ranges of all grids, which tells a list its filing
 * may be stale. New code that changes m_cells must advance it too.
 */
#include "gui/richtext/grid/CExTableRange.h"

#include <algorithm>
#include <utility>

#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/input/CExTableEditState.h"

namespace {

// User-interface thread only, as every grid.
uint64_t g_cellsEpoch = 0;

} // namespace

CExTableRange::CExTableRange(int32_t top, int32_t left, int32_t bottom, int32_t right, uint32_t initialCount)
    : m_count(initialCount), m_kind(kCells)
{
    m_cells.SetRect(left, top, right, bottom, CGPRect::Order::Normalize);
}

CExTableRange::CExTableRange(int32_t first, int32_t last, bool rows, uint32_t initialCount)
    : m_count(initialCount), m_kind(rows ? kRows : kColumns)
{
    // Swapped before use, so rows 7 .. 3 are stored as 3 .. 7 and the inclusive tests below hold.
    if (last < first)
        std::swap(first, last);
    if (rows)
        m_cells.Set(0, first, kSpanEnd, last);
    else
        m_cells.Set(first, 0, last, kSpanEnd);
}

CExTableRange::CExTableRange(const CExTableRange& other, uint32_t initialCount)
    : m_count(initialCount), m_kind(other.m_kind), m_cells(other.m_cells)
{
}

CExTableRange::~CExTableRange()
{
    // The edit state is told first, while the range is still whole, so that it does not go on
    // pointing at freed memory.
    ForgetEditedItem(this);
    CExTableColors* colors = GetSharedColorTable();
    if (colors == nullptr)
        return;
    // Colours are filed under the range's address. They must go now, because a later object may
    // get the same address and would find them as its own.
    const auto owner = reinterpret_cast<uintptr_t>(this);
    CExTableColors::ReleaseFill(m_fill, m_fillKind, colors->GetTable(), owner);
    if (CLQIndexedData32* table = colors->GetTable())
        (void)table->RemoveOwner(owner);
}

int CExTableRange::Release()
{
    // The count is kept in a local because m_count is gone once the object deletes itself.
    const int count = m_count.Release();
    if (count == 0)
        delete this;
    return count;
}

bool CExTableRange::IsSameAs(const CExTableRange& other) const
{
    return m_kind == other.m_kind && m_cells == other.m_cells;
}

bool CExTableRange::Contains(int32_t row, int32_t column) const
{
    return row >= m_cells.top && row <= m_cells.bottom && column >= m_cells.left && column <= m_cells.right;
}

bool CExTableRange::Overlaps(const CGPRect& cells) const
{
    // Shared edges count: columns 1 .. 3 and 3 .. 5 overlap, 1 .. 3 and 4 .. 5 do not.
    return m_cells.left <= cells.right && cells.left <= m_cells.right && m_cells.top <= cells.bottom &&
           cells.top <= m_cells.bottom;
}

uint64_t CExTableRange::CellsEpoch()
{
    return g_cellsEpoch;
}

void CExTableRange::MoveEdgeTo(int32_t row, int32_t column)
{
    // Advanced even if the cells end up the same, which costs a list no more than a needless
    // refiling.
    ++g_cellsEpoch;
    // From columns 2 .. 5, column 1 gives 1 .. 5, column 3 gives 2 .. 3 and column 7 gives 2 .. 7.
    // The right edge is set just when the column is not below the left one, so the order holds.
    if (column < m_cells.left)
        m_cells.left = column;
    else
        m_cells.right = column;
    if (row < m_cells.top)
        m_cells.top = row;
    else
        m_cells.bottom = row;
}

void CExTableRange::SetStyleFlag(uint8_t flag, bool on)
{
    m_styleFlags = static_cast<uint8_t>(on ? (m_styleFlags | flag) : (m_styleFlags & ~flag));
}

void CExTableRange::RecordDrawn(int32_t row, int32_t column)
{
    // ClearDrawn resets the flag and leaves the old rectangle, so the first cell of a pass must
    // replace it rather than widen it.
    if (!m_hasDrawn) {
        m_drawn.Set(column, row, column, row);
        m_hasDrawn = true;
        return;
    }
    m_drawn.Set(std::min(m_drawn.left, column), std::min(m_drawn.top, row), std::max(m_drawn.right, column),
                std::max(m_drawn.bottom, row));
}

void CExTableRange::SetCells(const CGPRect& cells)
{
    ++g_cellsEpoch;
    m_cells.SetRect(cells.left, cells.top, cells.right, cells.bottom, CGPRect::Order::Normalize);
}
