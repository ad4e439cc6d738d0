#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "gui/richtext/grid/CExTable.h"

class CExTableAxises;
class CExTableCell;
class CExTableEditState;
class CExTableOpenshut;
class CExTableRange;
class CGPPoint;
class IBDPropBag;

// The grid's answers to presses, drags, drops, double clicks and hovering: hit codes, and
// the interaction's parameter bag (see the key table in the .cpp). Made per call over the
// grid; the grid's rectangle is the last draw's.
class CExTableMouse
{
public:
    explicit CExTableMouse(CExTable& grid);

    bool OnMouseDown(const CGPPoint& point, IBDPropBag* bag);
    bool TrackDrag(IBDPropBag* bag, CGPRect* drag, const CGPPoint& point, CExTable::DragRedraw* redraw);
    bool OnDrop(const CGPPoint& point, const CGPPoint& origin, IBDPropBag* bag);
    bool OnDoubleClick(const CGPPoint& point);
    int HoverCode(const CGPPoint& point);
    IQXVObject* WidgetAt(const CGPPoint& point);
    CExTableCell* CellAt(CExTableOpenshut** button, const CGPPoint& point, bool remember, int32_t* row,
                         int32_t* column, bool create);
    CExTableRange* MergeAt(CExTableOpenshut** button, const CGPPoint& point, bool remember);
    void SelectRows(int32_t first, int32_t y);
    void SelectColumns(int32_t first, int32_t x);
    void SelectCellsByDrag(IBDPropBag* bag, int32_t x, int32_t y);

private:
    bool CellPress(const CGPPoint& point, IBDPropBag* bag);
    // The selection handle under the point: 6 whole rows, 7 whole columns, 8 cells, else 0;
    // with a bag the range's parameters go into it.
    int HitSelectionHandle(const CGPPoint& point, IBDPropBag* bag);
    // See note [border zones]. True when a border was hit.
    bool HitBorder(bool rows, const CGPPoint& point, int mode, IBDPropBag* bag);
    // The index at the point along the axis, with its start and end offsets; -1 outside.
    int32_t IndexAt(bool rows, int32_t coordinate, int32_t* start, int32_t* end) const;
    // The index at the offset held to the axis: before index 0 answers 0, past the last
    // index the last.
    int32_t IndexHeld(bool rows, int32_t coordinate) const;
    // One axis of a handle drag; true when the range grows.
    bool TrackHandleAxis(bool rows, IBDPropBag* bag, CGPRect& rc);
    bool DropOnHandle(int type, const CGPPoint& point, IBDPropBag* bag);
    CExTableAxises& Axis(bool rows) const;

    CExTable& m_grid;
    CGPRect m_area;
    CExTableEditState* m_state; // the process's; null only when memory ran out
};
