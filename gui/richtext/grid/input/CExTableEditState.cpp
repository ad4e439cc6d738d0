/*
 * Tracks which cell or merge takes the input and turns its stored position into caret, handle and
 * selection rectangles. A mouse hit test first stores the geometry through Remember, then
 * SetCurrent stores grid and item and tells the grids affected. The caret, handle and drag methods
 * later combine that geometry with the item. Grid and item are borrowed pointers, so their owners
 * must report destruction through the Forget functions, which do nothing while no state exists.
 */
#include "gui/richtext/grid/input/CExTableEditState.h"

#include <new>

#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableRange.h"

namespace {
CExTableEditState* g_editState = nullptr; // made on first use, never freed
} // namespace

CExTableEditState* GetEditState()
{
    // A failed allocation leaves the pointer null, so the next call tries again; callers must
    // handle null.
    if (g_editState == nullptr)
        g_editState = new (std::nothrow) CExTableEditState;
    return g_editState;
}

CExTableEditState* FindEditState()
{
    return g_editState;
}

void ForgetEditedGrid(const CExTable* grid)
{
    if (g_editState != nullptr)
        g_editState->Forget(grid);
}

void ForgetEditedItem(const void* item)
{
    if (g_editState != nullptr)
        g_editState->Forget(item);
}

// Forgetting never calls the grid: it is being destroyed, or owns the item being destroyed.
void CExTableEditState::Forget(const void* gone)
{
    // Either pointer matching clears both, since an item is of no use without its grid.
    if (gone == nullptr || (gone != m_grid && gone != static_cast<const void*>(m_item)))
        return;
    m_grid = nullptr;
    m_item = nullptr;
    m_flags = 0;
    m_cellRect.SetEmpty();
}

CExTableRange* CExTableEditState::GetMerge() const
{
    // Type 1 is what tells a merge from a cell; the casts to CExTableCell elsewhere rely on this
    // test having failed.
    return m_item != nullptr && m_item->IsTypeOf(1) ? static_cast<CExTableRange*>(m_item) : nullptr;
}

bool CExTableEditState::IsCurrent(const CExTable* grid, const void* item) const
{
    return item != nullptr && grid == m_grid && item == static_cast<const void*>(m_item);
}

void CExTableEditState::SetCurrent(CExTable* grid, IQXVObject* item, bool editing)
{
    // The editing argument is ignored here, so pressing the current cell again neither starts nor
    // ends editing; SetEditing does that.
    if (item == m_item && grid == m_grid && item != nullptr)
        return;
    if (m_item != nullptr && m_grid != nullptr) {
        const CExTableRange* merge = GetMerge();
        CExTableCell* old = merge != nullptr
                                ? m_grid->GetCell(merge->GetFirstRow(), merge->GetFirstColumn(), false)
                                : static_cast<CExTableCell*>(static_cast<CExTableElem*>(m_item));
        // Moving from a merge to its own top-left cell keeps the texter, as that cell is still in
        // use.
        if (old != nullptr && static_cast<IQXVObject*>(old) != item)
            old->DropEmptyTexter();
    }
    CExTable* previous = m_grid;
    // Read before m_flags is overwritten, because the notifications below compare old with new.
    const bool wasEditing = IsEditing();
    m_grid = grid;
    m_item = item;
    // Plain assignment also clears kCellEditor, so a cell editor does not carry over to the new
    // item.
    m_flags = static_cast<uint8_t>(editing ? kEditing : 0);
    if (item == nullptr)
        m_cellRect.SetEmpty();
    // A grid left while editing stops editing too: its host hides its cursor.
    if (previous != nullptr && previous != grid && wasEditing)
        previous->OnEditModeChanged(false);
    // The same grid hears only a change; a newly entered grid hears only that editing starts.
    if (grid != nullptr && (grid == previous ? wasEditing != editing : editing))
        grid->OnEditModeChanged(editing);
}

void CExTableEditState::SetEditing(bool editing)
{
    if (IsEditing() == editing)
        return;
    // Ending editing drops both flags (0x03 becomes 0), while starting it leaves kCellEditor as it
    // was.
    m_flags = static_cast<uint8_t>(editing ? (m_flags | kEditing) : (m_flags & ~(kEditing | kCellEditor)));
    if (m_grid != nullptr)
        m_grid->OnEditModeChanged(editing);
}

void CExTableEditState::SetCellEditor(bool on)
{
    m_flags = static_cast<uint8_t>(on ? (m_flags | kCellEditor) : (m_flags & ~kCellEditor));
}

CExTableCellTexter* CExTableEditState::GetEditTexter()
{
    if (m_item == nullptr || m_grid == nullptr)
        return nullptr;
    if (const CExTableRange* merge = GetMerge())
        return m_grid->GetMergeTexter(merge);
    return static_cast<CExTableCell*>(static_cast<CExTableElem*>(m_item))->EnsureTexter();
}

void CExTableEditState::OnCaretRect(IGPSurface* surface, CExTexter* texter, const CGPRect* rect)
{
    if (rect == nullptr || m_grid == nullptr || texter == nullptr)
        return;
    const CExTableRange* merge = GetMerge();
    const CExTableCell* cell = merge != nullptr
                                   ? m_grid->GetCell(merge->GetFirstRow(), merge->GetFirstColumn(), false)
                                   : static_cast<CExTableCell*>(static_cast<CExTableElem*>(m_item));
    if (cell == nullptr || static_cast<CExTexter*>(cell->GetTexter()) != texter)
        return;
    // The cell's rectangle is from the cell area, which sits where the grid was last drawn.
    const CGPRect area = m_grid->GetCellArea();
    CGPRect moved = *rect;
    // With area.left 100, m_cellRect.left 40 and a caret at 5, the result is 147, including the
    // 2-pixel inset.
    moved.Offset(area.left + m_cellRect.left + 2, area.top + m_cellRect.top + 2);
    moved.bottom -= 1;
    m_grid->OnCaretRect(surface, &moved);
}

void CExTableEditState::Remember(const CGPPoint& origin, const CGPRect& cellRect, int32_t row, int32_t column)
{
    m_origin = origin;
    m_cellRect = cellRect;
    // The point holds the column in x and the row in y, the reverse of the parameter order.
    m_currentCell = CGPPoint(column, row);
}

bool CExTableEditState::HitHandle(CExTable* grid, const CGPPoint& point, CGPRect* box) const
{
    if (!IsEditing() || grid != m_grid || m_item == nullptr)
        return false;
    const int32_t x = m_origin.x + m_cellRect.right;
    const int32_t y = m_origin.y + m_cellRect.bottom;
    // A corner at x = 90 gives a box from 87 to 93, with 93 itself outside.
    const CGPRect handle(x - 3, y - 3, x + 3, y + 3);
    if (!handle.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
        return false;
    if (box != nullptr)
        *box = handle;
    return true;
}

CExTableRange* CExTableEditState::BeginHandleDrag(CExTable* grid, const CGPPoint& point)
{
    if (!HitHandle(grid, point, nullptr))
        return nullptr;
    // Must follow HitHandle, which fails once editing is off; grid and item stay set for GetMerge
    // below.
    SetEditing(false);
    CGPRect cells(m_currentCell.x, m_currentCell.y, m_currentCell.x, m_currentCell.y);
    if (const CExTableRange* merge = GetMerge())
        cells = merge->GetCells();
    CExTableRange* range =
        grid->GetSelection()->AddRange(cells.top, cells.left, cells.bottom, cells.right, true);
    if (range != nullptr) {
        CGPRect pixels = m_cellRect;
        pixels.Offset(m_origin.x, m_origin.y);
        // OnMouseDown tests selection handles right after this and skips ranges with empty pixels,
        // so the new range needs its surface rectangle now.
        range->SetPixels(pixels);
    }
    return range;
}
