#include "gui/richtext/grid/input/CExTableMouse.h"

#include <algorithm>
#include <limits>

#include "BD/IBDPropBag.h"
#include "common/graphics/CGPPoint.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"
#include "gui/richtext/grid/input/CExTableEditState.h"

// Parameter bag of an interaction:
//   "type"  1 resize a row, 2 a column, 3 press in the row band, 4 in the column band, 5 drag
//           in the cells, 6 / 7 / 8 drag the handle of a rows / columns / cells selection
//   "row", "col"  the resized index, or where the drag started
//   "r1", "r2"    start and end offset of the resized index, relative to the cell area
//   "cells"       cell rectangle of the hit merge or the dragged range
//   "range", "range.obj"  pixel rectangle and object of the dragged range
//   "range.x", "range.y"  during a handle drag: -1 when growing, else the extent kept
//   "rc"          the drag rectangle: set by the widget, adjusted here
//
// note [border zones]
// A border zone is 3 pixels wide on the inner side of a border: an offset at least end - 3
// is the index's own end border; at most start + 3 (not for index 0) the previous index's.
// In the cells (mode 5) rows resize only with flag bit 13 and columns with bit 12.

namespace {

constexpr int32_t kMinSize = 6;
constexpr int32_t kMaxSize = 65534; // 0xFFFF stands for the axis default

void PutInt(IBDPropBag* bag, const char* name, int32_t value)
{
    bag->SetInt(name, &value);
}

// A resize: "type", the index under its key and its start and end offsets.
void PutResize(IBDPropBag* bag, int32_t type, const char* key, int32_t index, int32_t start, int32_t end)
{
    if (bag == nullptr)
        return;
    PutInt(bag, "type", type);
    PutInt(bag, key, index);
    PutInt(bag, "r1", start);
    PutInt(bag, "r2", end);
}

} // namespace

CExTableMouse::CExTableMouse(CExTable& grid)
    : m_grid(grid), m_area(grid.GetCellArea()), m_state(GetEditState())
{
}

CExTableAxises& CExTableMouse::Axis(bool rows) const
{
    return rows ? static_cast<CExTableAxises&>(*m_grid.GetRows()) : *m_grid.GetColumns();
}

int32_t CExTableMouse::IndexAt(bool rows, int32_t coordinate, int32_t* start, int32_t* end) const
{
    CExTableAxises& axis = Axis(rows);
    const int32_t offset = CExTable::OffsetFrom(coordinate, rows ? m_area.top : m_area.left);
    int32_t indexEnd = 0;
    const int32_t index = axis.IndexAt(offset, &indexEnd, 0, 0);
    if (index < 0)
        return -1;
    if (end != nullptr)
        *end = indexEnd;
    if (start != nullptr)
        *start = indexEnd - axis.GetSize(index);
    return index;
}

int32_t CExTableMouse::IndexHeld(bool rows, int32_t coordinate) const
{
    const int32_t index = IndexAt(rows, coordinate, nullptr, nullptr);
    if (index >= 0)
        return index;
    return coordinate < (rows ? m_area.top : m_area.left) ? 0 : Axis(rows).GetCount() - 1;
}

// Press:
//   on the edit handle            editing ends; the current item becomes the selection and
//                                 the press drags its handle
//   on a selection handle         "type" 6, 7 or 8 with the range's parameters
//   in the cells                  see CellPress
//   in the row / column band      border hit (mode 3 / 4); whole-grid selection off
//   in the corner                 whole-grid selection toggles; on empties the selection
bool CExTableMouse::OnMouseDown(const CGPPoint& point, IBDPropBag* bag)
{
    if (m_state != nullptr)
        (void)m_state->BeginHandleDrag(&m_grid, point);
    if (HitSelectionHandle(point, bag) != 0)
        return true;
    if (CellPress(point, bag))
        return true;
    const CGPRect& rect = m_grid.GetRect();
    const bool inRows =
        point.x >= rect.left && point.x < m_area.left && point.y >= m_area.top && point.y < rect.bottom;
    const bool inColumns =
        point.y >= rect.top && point.y < m_area.top && point.x >= m_area.left && point.x < rect.right;
    const bool inCorner =
        point.x >= rect.left && point.x < m_area.left && point.y >= rect.top && point.y < m_area.top;
    if (inRows || inColumns) {
        (void)HitBorder(inRows, point, inRows ? 3 : 4, bag);
        m_grid.SetWholeSelected(false);
    } else if (inCorner) {
        m_grid.SetWholeSelected(!m_grid.IsWholeSelected());
        if (m_grid.IsWholeSelected())
            m_grid.GetSelection()->RemoveAll();
    }
    return true;
}

// A press on a merge or a cell makes it current (editing with flag bit 11); a group button
// under the point toggles instead. Answers false when the press handled nothing (outside
// the cells), after making no item current.
bool CExTableMouse::CellPress(const CGPPoint& point, IBDPropBag* bag)
{
    CExTableOpenshut* button = nullptr;
    if (CExTableRange* merge = MergeAt(&button, point, true)) {
        if (bag != nullptr)
            bag->SetRect("cells", merge->GetCells());
        if (button != nullptr) {
            button->Toggle();
            return true;
        }
        m_grid.SetWholeSelected(false);
        m_grid.GetSelection()->RemoveAll();
        if (m_state != nullptr)
            m_state->SetCurrent(&m_grid, merge, m_grid.IsEditable());
        m_grid.OnCurrentCellChanged(true);
    } else {
        int32_t row = -1;
        int32_t column = -1;
        CExTableCell* cell = CellAt(&button, point, true, &row, &column, true);
        if (button != nullptr) {
            button->Toggle();
            return true;
        }
        if (cell != nullptr) {
            m_grid.SetWholeSelected(false);
            m_grid.GetSelection()->RemoveAll();
        }
        if (m_state != nullptr)
            m_state->SetCurrent(&m_grid, cell, cell != nullptr && m_grid.IsEditable());
        m_grid.OnCurrentCellChanged(cell != nullptr);
        if (cell == nullptr)
            return false;
    }
    if (m_grid.IsEditable() || m_grid.IsEditing())
        return true;
    if (!HitBorder(true, point, 5, bag))
        (void)HitBorder(false, point, 5, bag);
    m_grid.SetWholeSelected(false);
    return true;
}

// See note [border zones].
bool CExTableMouse::HitBorder(bool rows, const CGPPoint& point, int mode, IBDPropBag* bag)
{
    int32_t start = 0;
    int32_t end = 0;
    const int32_t index = IndexAt(rows, rows ? point.y : point.x, &start, &end);
    if (index < 0)
        return false;
    const int32_t offset = CExTable::OffsetFrom(rows ? point.y : point.x, rows ? m_area.top : m_area.left);
    CGPRect cells;
    const bool hasCells = bag != nullptr && bag->GetRect("cells", cells);
    const int32_t first = rows ? cells.top : cells.left;
    const int32_t last = rows ? cells.bottom : cells.right;
    const char* key = rows ? "row" : "col";
    const int32_t type = rows ? 1 : 2;
    if (mode != 5 || m_grid.IsResizable(!rows)) {
        if (int64_t{offset} >= int64_t{end} - 3 && (!hasCells || index == last)) {
            PutResize(bag, type, key, index, start, end);
            return true;
        }
        if (int64_t{offset} <= int64_t{start} + 3 && index > 0 &&
            (!hasCells || index == first || index - 1 == last)) {
            PutResize(bag, type, key, index - 1, start - Axis(rows).GetSize(index - 1), start);
            return true;
        }
    }
    if (bag != nullptr) {
        PutInt(bag, "type", mode);
        PutInt(bag, key, index);
    }
    return false;
}

// Handles are 7 by 7 boxes, right and bottom edges outside: at the bottom-left of a rows
// range, the top-right of a columns range, the bottom-right of a cells range.
int CExTableMouse::HitSelectionHandle(const CGPPoint& point, IBDPropBag* bag)
{
    CExTableRangesSelect* selection = m_grid.GetSelection();
    for (CExTableRange* range = selection->First(); range != nullptr; range = selection->Next(range)) {
        const CGPRect& px = range->GetPixels();
        if (px.IsEmpty())
            continue;
        CGPRect box;
        int type = 8;
        if (range->GetKind() == CExTableRange::kRows) {
            box.Set(px.left, px.bottom - 4, px.left + 7, px.bottom + 3);
            type = 6;
        } else if (range->GetKind() == CExTableRange::kColumns) {
            box.Set(px.right - 4, px.top, px.right + 3, px.top + 7);
            type = 7;
        } else {
            box.Set(px.right - 3, px.bottom - 3, px.right + 4, px.bottom + 4);
        }
        if (!box.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
            continue;
        if (bag != nullptr) {
            bag->SetRect("cells", range->GetCells());
            bag->SetRect("range", px);
            bag->SetObject("range.obj", range);
            PutInt(bag, "type", type);
        }
        return type;
    }
    return 0;
}

CExTableCell* CExTableMouse::CellAt(CExTableOpenshut** button, const CGPPoint& point, bool remember,
                                    int32_t* row, int32_t* column, bool create)
{
    if (button != nullptr)
        *button = nullptr;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;
    const bool inside = m_area.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive);
    const int32_t hitRow = inside ? IndexAt(true, point.y, &top, &bottom) : -1;
    const int32_t hitColumn = inside ? IndexAt(false, point.x, &left, &right) : -1;
    if (row != nullptr)
        *row = hitRow;
    if (column != nullptr)
        *column = hitColumn;
    if (hitRow < 0 || hitColumn < 0)
        return nullptr;
    if (remember && m_state != nullptr)
        m_state->Remember(CGPPoint(m_area.left, m_area.top), CGPRect(left, top, right, bottom), hitRow,
                          hitColumn);
    if (button != nullptr)
        *button = m_grid.FindGroupButton(hitRow, hitColumn, point, false);
    return m_grid.GetCell(hitRow, hitColumn, create);
}

CExTableRange* CExTableMouse::MergeAt(CExTableOpenshut** button, const CGPPoint& point, bool remember)
{
    if (button != nullptr)
        *button = nullptr;
    if (!m_area.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
        return nullptr;
    const int32_t row = IndexAt(true, point.y, nullptr, nullptr);
    const int32_t column = IndexAt(false, point.x, nullptr, nullptr);
    CExTableRange* merge =
        row >= 0 && column >= 0 ? m_grid.GetMerges()->FindAt(row, column, nullptr) : nullptr;
    if (merge == nullptr)
        return nullptr;
    if (remember && m_state != nullptr) {
        CGPRect pixels;
        m_grid.GetRangePixels(merge->GetCells(), &pixels);
        m_state->Remember(CGPPoint(m_area.left, m_area.top), pixels, merge->GetFirstRow(),
                          merge->GetFirstColumn());
    }
    if (button != nullptr)
        *button = m_grid.FindGroupButton(row, column, point, false);
    return merge;
}

void CExTableMouse::SelectRows(int32_t first, int32_t y)
{
    (void)m_grid.GetSelection()->AddSpan(first, IndexHeld(true, y), true, true);
}

void CExTableMouse::SelectColumns(int32_t first, int32_t x)
{
    (void)m_grid.GetSelection()->AddSpan(first, IndexHeld(false, x), false, true);
}

// From ("row", "col") to the cell at the point, grown to the first merge it meets and
// united with "cells" when the bag has them.
void CExTableMouse::SelectCellsByDrag(IBDPropBag* bag, int32_t x, int32_t y)
{
    if (bag == nullptr)
        return;
    CGPRect cells;
    cells.SetRect(bag->GetInt("col"), bag->GetInt("row"), IndexHeld(false, x), IndexHeld(true, y),
                  CGPRect::Order::Normalize);
    (void)m_grid.GetMerges()->ExpandToMerges(cells);
    CGPRect pressed;
    if (bag->GetRect("cells", pressed) && !pressed.IsNull()) {
        cells.Set(std::min(cells.left, pressed.left), std::min(cells.top, pressed.top),
                  std::max(cells.right, pressed.right), std::max(cells.bottom, pressed.bottom));
    }
    (void)m_grid.GetSelection()->AddRange(cells.top, cells.left, cells.bottom, cells.right, true);
}

// Drag, by "type":
//   1 / 2   the border follows the pointer, the index keeping 6 pixels; "rc" becomes a
//           3-pixel bar across the grid; the header band is redrawn as feedback
//   3 4 5   the selection is replaced at once; everything is redrawn
//   6 7 8   handle drags, see TrackHandleAxis
bool CExTableMouse::TrackDrag(IBDPropBag* bag, CGPRect* drag, const CGPPoint& point,
                              CExTable::DragRedraw* redraw)
{
    if (redraw != nullptr)
        *redraw = CExTable::DragRedraw::None;
    if (bag == nullptr || drag == nullptr)
        return false;
    CGPRect rc = *drag;
    const CGPRect& grid = m_grid.GetRect();
    const int32_t type = bag->GetInt("type");
    CExTable::DragRedraw asks = CExTable::DragRedraw::None;
    switch (type) {
    case 1:
    case 2: {
        const bool rows = type == 1;
        const int64_t size = Axis(rows).GetSize(bag->GetInt(rows ? "row" : "col"));
        const int64_t pressed = rows ? drag->top : drag->left;
        const int32_t at = static_cast<int32_t>(std::clamp<int64_t>(
            std::max<int64_t>(rows ? point.y : point.x, pressed - size + kMinSize),
            std::numeric_limits<int32_t>::min() + 1, std::numeric_limits<int32_t>::max() - 2));
        rc = rows ? CGPRect(grid.left, at - 1, grid.right, at + 2)
                  : CGPRect(at - 1, grid.top, at + 2, grid.bottom);
        asks = rows ? CExTable::DragRedraw::RowHeaders : CExTable::DragRedraw::ColumnHeaders;
        break;
    }
    case 3:
        SelectRows(bag->GetInt("row"), point.y);
        asks = CExTable::DragRedraw::All;
        break;
    case 4:
        SelectColumns(bag->GetInt("col"), point.x);
        asks = CExTable::DragRedraw::All;
        break;
    case 5:
        SelectCellsByDrag(bag, point.x, point.y);
        asks = CExTable::DragRedraw::All;
        break;
    case 6:
    case 7:
        (void)TrackHandleAxis(type == 6, bag, rc);
        break;
    case 8: {
        CGPRect copy = rc;
        const bool rowsGrow = TrackHandleAxis(true, bag, rc);
        if (TrackHandleAxis(false, bag, copy)) {
            if (rowsGrow) {
                rc.left = copy.left;
                rc.right = copy.right;
            } else {
                rc = copy;
            }
        }
        rc.DeflateXY(3, 3);
        (void)m_grid.GetMerges()->ExpandToMergesPixels(rc);
        rc.InflateXY(3, 3);
        break;
    }
    default:
        return false;
    }
    *drag = rc;
    bag->SetRect("rc", rc);
    if (redraw != nullptr)
        *redraw = asks;
    return true;
}

// The moving edge of "rc" (bottom, or right) finds its index from the range's first index;
// the range grows when the edge found lies outside "range", else it shrinks to that extent.
bool CExTableMouse::TrackHandleAxis(bool rows, IBDPropBag* bag, CGPRect& rc)
{
    CGPRect range;
    CGPRect cells;
    (void)bag->GetRect("range", range);
    (void)bag->GetRect("cells", cells);
    CExTableAxises& axis = Axis(rows);
    const int32_t origin = rows ? m_area.top : m_area.left;
    const int32_t rangeStart = rows ? range.top : range.left;
    const int32_t rangeEnd = rows ? range.bottom : range.right;
    int32_t& low = rows ? rc.top : rc.left;
    int32_t& high = rows ? rc.bottom : rc.right;
    const int32_t edge = high;
    int32_t end = 0;
    int32_t index =
        axis.IndexAt(CExTable::OffsetFrom(edge, origin), &end, CExTable::OffsetFrom(rangeStart, origin),
                     std::max(0, rows ? cells.top : cells.left));
    int32_t found = edge;
    if (index < 0 && edge >= origin) {
        index = axis.GetCount() - 1;
        end = static_cast<int32_t>(
            std::min<int64_t>(axis.SumSizes(0, index), std::numeric_limits<int32_t>::max()));
    }
    if (index < 0) {
        high = low < std::numeric_limits<int32_t>::max() ? low + 1 : low; // above index 0
        found = low;
    } else {
        const int64_t start = static_cast<int64_t>(origin) + end - axis.GetSize(index);
        const int64_t stop = static_cast<int64_t>(origin) + end;
        if (edge < rangeStart)
            found = low = static_cast<int32_t>(std::max<int64_t>(start, std::numeric_limits<int32_t>::min()));
        else
            found = high = static_cast<int32_t>(std::min<int64_t>(stop, std::numeric_limits<int32_t>::max()));
    }
    const bool grows = found < rangeStart || found > rangeEnd;
    int32_t extent = -1;
    if (grows) {
        rc.Normalize();
        rc.Set(std::min(rc.left, range.left), std::min(rc.top, range.top), std::max(rc.right, range.right),
               std::max(rc.bottom, range.bottom));
    } else {
        extent = found - rangeStart;
        rc = range;
    }
    PutInt(bag, rows ? "range.y" : "range.x", extent);
    rc.InflateXY(2, 2);
    return grows;
}

// Drop, by "type": 1 / 2 the index takes its size plus the drag, held to 6 .. 65,534;
// 3 / 4 / 5 the selection as the drag left it; 6 / 7 / 8 the dragged range's edges.
bool CExTableMouse::OnDrop(const CGPPoint& point, const CGPPoint& origin, IBDPropBag* bag)
{
    if (bag == nullptr)
        return true;
    const int32_t type = bag->GetInt("type");
    switch (type) {
    case 1:
    case 2: {
        const bool rows = type == 1;
        const int32_t index = bag->GetInt(rows ? "row" : "col");
        if (!Axis(rows).IsAddressable(index))
            break;
        const int64_t moved =
            rows ? static_cast<int64_t>(point.y) - origin.y : static_cast<int64_t>(point.x) - origin.x;
        const int64_t size = std::clamp<int64_t>(Axis(rows).GetSize(index) + moved, kMinSize, kMaxSize);
        if (rows)
            m_grid.SetRowHeight(index, static_cast<uint16_t>(size));
        else
            m_grid.SetColumnWidth(index, static_cast<uint16_t>(size));
        break;
    }
    case 3:
        SelectRows(bag->GetInt("row"), point.y);
        break;
    case 4:
        SelectColumns(bag->GetInt("col"), point.x);
        break;
    case 5:
        SelectCellsByDrag(bag, point.x, point.y);
        break;
    case 6:
    case 7:
    case 8:
        return DropOnHandle(type, point, bag);
    default:
        break;
    }
    return true;
}

// The range comes from the bag, so it is used only while it is still in the selection.
bool CExTableMouse::DropOnHandle(int type, const CGPPoint& point, IBDPropBag* bag)
{
    IQXVObject* held = bag->GetObject("range.obj");
    CExTableRangesSelect* selection = m_grid.GetSelection();
    CExTableRange* range = selection->First();
    while (range != nullptr && static_cast<IQXVObject*>(range) != held)
        range = selection->Next(range);
    if (range == nullptr)
        return true;
    const int32_t row = IndexAt(true, point.y, nullptr, nullptr);
    const int32_t column = IndexAt(false, point.x, nullptr, nullptr);
    if ((type == 6 || type == 8) && row >= 0)
        range->MoveEdgeTo(row, range->GetLastColumn());
    if ((type == 7 || type == 8) && column >= 0)
        range->MoveEdgeTo(range->GetLastRow(), column);
    if (type == 8) {
        CGPRect cells = range->GetCells();
        if (m_grid.GetMerges()->ExpandToMerges(cells))
            range->SetCells(cells);
    }
    return true;
}

bool CExTableMouse::OnDoubleClick(const CGPPoint& point)
{
    if (m_state == nullptr || m_grid.IsEditing() || m_state->GetGrid() != &m_grid)
        return true;
    IQXVObject* item = MergeAt(nullptr, point, false);
    if (item == nullptr)
        item = CellAt(nullptr, point, false, nullptr, nullptr, false);
    if (item == nullptr || item != m_state->GetItem())
        return true;
    m_grid.SetWholeSelected(false);
    m_grid.GetSelection()->RemoveAll();
    m_state->SetEditing(true);
    return true;
}

int CExTableMouse::HoverCode(const CGPPoint& point)
{
    if (m_state != nullptr && m_state->HitHandle(&m_grid, point, nullptr))
        return 8;
    if (const int handle = HitSelectionHandle(point, nullptr))
        return handle;
    const CGPRect& rect = m_grid.GetRect();
    if (point.x >= rect.left && point.x < m_area.left && point.y >= m_area.top && point.y < rect.bottom)
        return HitBorder(true, point, 3, nullptr) ? 1 : 3;
    if (point.y >= rect.top && point.y < m_area.top && point.x >= m_area.left && point.x < rect.right)
        return HitBorder(false, point, 4, nullptr) ? 2 : 4;
    return 0;
}

// A group button's widget takes the mouse; while editing, the object of the cell under the
// point, else the current item's column cell widget, else its row's.
IQXVObject* CExTableMouse::WidgetAt(const CGPPoint& point)
{
    const int32_t row = IndexAt(true, point.y, nullptr, nullptr);
    const int32_t column = IndexAt(false, point.x, nullptr, nullptr);
    if (row >= 0 && column >= 0 && m_area.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
        const CExTableOpenshut* button = m_grid.FindGroupButton(row, column, point, true);
        if (button != nullptr && button->GetButtonWidget() != nullptr)
            return button->GetButtonWidget();
    }
    if (!m_grid.IsEditing())
        return nullptr;
    int32_t cellRow = row;
    int32_t cellColumn = column;
    CExTableRange* merge = MergeAt(nullptr, point, false);
    if (merge != nullptr) {
        cellRow = merge->GetFirstRow();
        cellColumn = merge->GetFirstColumn();
    }
    CExTableCell* cell = m_grid.GetCell(cellRow, cellColumn, false);
    if (cell == nullptr && merge == nullptr)
        return nullptr;
    if (cell != nullptr && cell->GetObject() != nullptr)
        return cell->GetObject();
    const void* item = merge != nullptr ? static_cast<const void*>(merge) : static_cast<const void*>(cell);
    if (m_state == nullptr || !m_state->IsCurrent(&m_grid, item))
        return nullptr;
    if (IQXVObject* widget = m_grid.GetColumnCellObjects(cellColumn, nullptr))
        return widget;
    return m_grid.GetRowCellObjects(cellRow, nullptr);
}
