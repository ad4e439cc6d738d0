#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

class CExTable;
class CExTableCell;
class CExTableCellTexter;
class CExTableRange;
class CExTexter;
class IGPSurface;
class IQXVObject;

// The one cell of the process that is current, and whether it is being edited. Made on
// first use and never freed; user-interface thread only. It never names a grid or an item
// that is gone: grids, cells and merges tell it when they go (see ForgetEditedGrid and
// ForgetEditedItem), and it then stops editing.
class CExTableEditState
{
public:
    static constexpr uint8_t kEditing = 0x01;
    static constexpr uint8_t kCellEditor = 0x02;

    // The same item again does nothing. Otherwise the previous item's empty texter is
    // dropped, the grid is told when the editing flag changes, and grid, item and flag are
    // stored; without an item the cell rectangle is emptied.
    void SetCurrent(CExTable* grid, IQXVObject* item, bool editing);
    void SetEditing(bool editing);
    bool IsEditing() const { return (m_flags & kEditing) != 0; }
    bool HasCellEditor() const { return (m_flags & kCellEditor) != 0; }
    void SetCellEditor(bool on);

    CExTable* GetGrid() const { return m_grid; }
    // A CExTableCell or a CExTableRangeMerge; null when none.
    IQXVObject* GetItem() const { return m_item; }
    // The current merge; null when the item is a cell or none.
    CExTableRange* GetMerge() const;
    bool IsCurrent(const CExTable* grid, const void* item) const;
    // The texter of the current cell, or of the current merge's top-left cell, made when
    // missing; null without an item and for a cell holding an object.
    CExTableCellTexter* GetEditTexter();
    // The texter's caret rectangle, moved onto the grid, for the grid's host; only for the
    // texter being edited.
    void OnCaretRect(IGPSurface* surface, CExTexter* texter, const CGPRect* rect);

    // Where the last hit test was: the cell area's top-left on the surface, the hit cell's
    // rectangle relative to it and its row and column.
    const CGPPoint& GetOrigin() const { return m_origin; }
    const CGPRect& GetCellRect() const { return m_cellRect; }
    const CGPPoint& GetCurrentCell() const { return m_currentCell; } // (column, row)
    void Remember(const CGPPoint& origin, const CGPRect& cellRect, int32_t row, int32_t column);

    // Editing, and the point on the handle at the current item's bottom-right corner: true
    // with the handle box on the surface.
    bool HitHandle(CExTable* grid, const CGPPoint& point, CGPRect* box) const;
    // On the handle: editing ends and a new selected range of the current item replaces the
    // selection; answers it, else null.
    CExTableRange* BeginHandleDrag(CExTable* grid, const CGPPoint& point);

    // Called as a grid or an item goes.
    void Forget(const void* gone);

private:
    CGPPoint m_currentCell;
    uint8_t m_flags = 0;
    CGPPoint m_origin;
    CGPRect m_cellRect{0, 0, 0, 0};
    IQXVObject* m_item = nullptr; // a cell or a merge, not referenced; see Forget
    CExTable* m_grid = nullptr;   // likewise
};

// The process's edit state, made on first use; null only when memory runs out.
CExTableEditState* GetEditState();
// The edit state when it was made, else null; never makes it.
CExTableEditState* FindEditState();
// A grid, cell or merge that goes calls these.
void ForgetEditedGrid(const CExTable* grid);
void ForgetEditedItem(const void* item);
