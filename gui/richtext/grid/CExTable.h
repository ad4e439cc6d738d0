#pragma once

#include <cstdint>

#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/grid/CExTableAxises.h"
#include "gui/richtext/grid/CExTableCellIndex.h"
#include "gui/richtext/grid/CExTableElem.h"
#include "gui/richtext/grid/CExTableRanges.h"

class CExTableAxis;
class CExTableCell;
class CExTableCellTexter;
class CExTableOpenshut;
class CExTableRange;
class CExTableRow;
class CGPCursor;
class CGPPoint;
class IBDPropBag;
class IExFocusHost;
class IGPPainter;
class IGPPainterExTable;
class IGPSurface;
class IGPWidget2;
struct CExTableCellDrawInfo;
struct CExTableDrawInfo;

// The data of the spreadsheet-like grid: sparse rows and columns, each row with its cells,
// and three range lists (selection, merged cells, styled ranges). Rows, columns and cells
// exist once something was set on them and live until the grid goes.
//
// Indexes are 0-based. An index outside 0 .. count - 1 of its axis reads as missing in every
// getter and makes nothing in any setter; an index holding a group end mark has no row or
// column. Cell operations come in pairs: one takes (row, column), the other a range and
// works on the range's top-left cell. Getters answer 0 (or do nothing) without the cell;
// setters make the row and the cell.
//
// Flags: bits 0-3 default horizontal alignment, 4-7 default vertical alignment, 8 the row
// header is measured at every draw, 9 the column header likewise, 10 the whole grid is
// selected, 11 a click edits a cell, 12 column borders and 13 row borders can be dragged in
// the cell area.
class CExTable : public CExTableElem
{
public:
    enum Flag : uint16_t
    {
        kHAlignMask = 0x000F,
        kVAlignMask = 0x00F0,
        kMeasureRowHeader = 0x0100,
        kMeasureColumnHeader = 0x0200,
        kWholeSelected = 0x0400,
        kEditable = 0x0800,
        kResizableColumns = 0x1000,
        kResizableRows = 0x2000,
    };
    static constexpr uint8_t kMeasuredHeader = 255;

    // A negative count, or one above 1,048,576, addresses 1,048,576 rows or columns.
    CExTable(int32_t rowCount, int32_t columnCount);
    ~CExTable() override;

    uint16_t GetFlags() const { return m_flags; }
    CExTableRows* GetRows() { return &m_rows; }
    CExTableColumns* GetColumns() { return &m_columns; }
    CExTableRangesSelect* GetSelection() { return &m_selection; }
    CExTableRanges* GetMerges() { return &m_merges; }
    CExTableRangesNormal* GetStyledRanges() { return &m_styled; }
    CGPFont& GetFont() { return m_font; }
    // The rectangle handed to the last draw; hit tests use it.
    const CGPRect& GetRect() const { return m_rect; }
    void SetRect(const CGPRect& rect) { m_rect = rect; }

    CExTableRow* GetRow(int32_t row, bool create);
    CExTableAxis* GetColumn(int32_t column, bool create);
    // The bytes out (each may be null) receive the column's alignment or the grid's
    // horizontal default and the row's alignment or the grid's vertical default.
    CExTableCell* GetCell(int32_t row, int32_t column, bool create, uint8_t* hAlign = nullptr,
                          uint8_t* vAlign = nullptr);

    // Edges in the order left, top, right, bottom; not written without the cell.
    void GetCellEdges(int32_t row, int32_t column, uint8_t edges[4]);
    void GetCellEdges(const CExTableRange* range, uint8_t edges[4]);
    void SetCellEdges(int32_t row, int32_t column, const uint8_t edges[4]);
    void SetCellEdges(const CExTableRange* range, const uint8_t edges[4]);
    uint8_t GetCellHAlign(int32_t row, int32_t column);
    uint8_t GetCellHAlign(const CExTableRange* range);
    void SetCellHAlign(int32_t row, int32_t column, uint8_t align);
    void SetCellHAlign(const CExTableRange* range, uint8_t align);
    uint8_t GetCellVAlign(int32_t row, int32_t column);
    uint8_t GetCellVAlign(const CExTableRange* range);
    void SetCellVAlign(int32_t row, int32_t column, uint8_t align);
    void SetCellVAlign(const CExTableRange* range, uint8_t align);
    // An object content is released first; the text is appended to the cell's texter.
    void SetCellText(int32_t row, int32_t column, const char* text);
    void SetCellText(const CExTableRange* range, const char* text);
    // Keeps the object with a reference of its own; the object already held changes nothing.
    void SetCellObject(int32_t row, int32_t column, IQXVObject* object);
    void SetCellObject(const CExTableRange* range, IQXVObject* object);

    // 0 outside the addressable indexes, for a hidden index and a group end mark; else the
    // element's size or the axis default.
    int32_t GetRowHeight(int32_t row) const { return m_rows.GetSize(row); }
    int32_t GetColumnWidth(int32_t column) const { return m_columns.GetSize(column); }
    void SetRowHeight(int32_t row, uint16_t pixels);
    void SetColumnWidth(int32_t column, uint16_t pixels);
    void SetDefaultRowHeight(uint16_t pixels) { m_rows.SetDefaultSize(pixels); }
    void SetDefaultColumnWidth(uint16_t pixels) { m_columns.SetDefaultSize(pixels); }

    // 0 hides the header; kMeasuredHeader measures it at every draw.
    uint8_t GetRowHeaderWidth() const { return m_rowHeaderWidth; }
    uint8_t GetColumnHeaderHeight() const { return m_columnHeaderHeight; }
    void SetRowHeaderWidth(uint8_t pixels);
    void SetColumnHeaderHeight(uint8_t pixels);

    void SetDefaultHAlign(uint8_t align);
    void SetDefaultVAlign(uint8_t align);
    bool IsEditable() const { return (m_flags & kEditable) != 0; }
    // Turning it on also starts editing when this grid holds the current cell.
    void SetEditable(bool editable);
    bool IsWholeSelected() const { return (m_flags & kWholeSelected) != 0; }
    void SetWholeSelected(bool on) { SetFlag(kWholeSelected, on); }
    bool IsResizable(bool columns) const;
    void SetResizable(bool columns, bool on);

    uint8_t GetRowAlign(int32_t row);
    uint8_t GetColumnAlign(int32_t column);
    void SetRowAlign(int32_t row, uint8_t align);
    void SetColumnAlign(int32_t column, uint8_t align);
    // The element and its extension are made; both objects kept with a reference of their own.
    void SetRowCellObjects(int32_t row, IQXVObject* widget, IGPPainter* painter);
    void SetColumnCellObjects(int32_t column, IQXVObject* widget, IGPPainter* painter);
    // The cell widget, borrowed; null without an extension, and the painter is then not written.
    IQXVObject* GetRowCellObjects(int32_t row, IGPPainter** painter);
    IQXVObject* GetColumnCellObjects(int32_t column, IGPPainter** painter);

    // Nothing is written for a null range.
    void GetRangeStart(const CExTableRange* range, int32_t* row, int32_t* column) const;
    void GetRangeEnd(const CExTableRange* range, int32_t* row, int32_t* column) const;

    // Merged cells live in the merge list; each add answers the new merge or null when an
    // equal merge exists.
    CExTableRange* MergeCells(int32_t top, int32_t left, int32_t bottom, int32_t right, bool clear);
    CExTableRange* MergeRows(int32_t first, int32_t last, bool clear);
    CExTableRange* MergeColumns(int32_t first, int32_t last, bool clear);
    // A merge of the same kind and cells for every range of the list that is not merged
    // already, clearing only before the first; the merged list itself adds nothing.
    void MergeRanges(const CExTableRanges* ranges, bool clear);
    void UnmergeOverlapping(int32_t top, int32_t left, int32_t bottom, int32_t right);
    void UnmergeRows(int32_t first, int32_t last);
    void UnmergeColumns(int32_t first, int32_t last);
    // Removes the merges that overlap the cells of every range of the list.
    void UnmergeRanges(const CExTableRanges* ranges);
    // Unlinks a merge of this grid; any other pointer, one already removed included, does
    // nothing.
    void RemoveMerge(CExTableRange* merge);

    // 0 when no selected range covers the index; else by the kind of the first that does:
    // 1 cells, 2 whole rows, 3 whole columns.
    int GetHeaderState(int32_t index, bool rows) const;
    // The pixels of a cell rectangle relative to the cell area's origin.
    void GetRangePixels(const CGPRect& cells, CGPRect* pixels) const;
    // The texter of the merge's top-left cell, made when needed.
    CExTableCellTexter* GetMergeTexter(const CExTableRange* merge);

    // Collapsible groups: the head at first gets an expand button and an end mark goes to
    // end, moving every row (column) from there down by one; the elements strictly between
    // are the members. A row group's head skips end marks, moving end along. Null, with
    // nothing inserted, for first >= end or when the head or the mark cannot be placed. The
    // owner is not referenced (see CGPActionButtonExpand); the widget is.
    CExTableOpenshut* CreateRowGroup(int32_t first, int32_t end, IGPWidget2* owner, IQXVObject* buttonWidget,
                                     uint8_t indent);
    CExTableOpenshut* CreateColumnGroup(int32_t first, int32_t end, IGPWidget2* owner,
                                        IQXVObject* buttonWidget, uint8_t indent);
    // The end mark stays.
    void RemoveRowGroupButton(int32_t row);
    void RemoveColumnGroupButton(int32_t column);
    // The button under the point in the first column's strip (rows) or the first row's
    // strip (columns), as the last draw placed them; a button with a widget only with any.
    CExTableOpenshut* GroupButtonAt(const CGPPoint& point);
    CExTableOpenshut* FindGroupButton(int32_t row, int32_t column, const CGPPoint& point, bool any);

    // One draw pass into the rectangle, which becomes the grid's rectangle. The info may be
    // null. See CExTableDrawPass.
    void Draw(IGPSurface* surface, const CGPRect& rect, IGPPainterExTable* painter,
              const CExTableDrawInfo* info);
    // The feedback of the drag whose parameters the info's bag holds.
    void DrawDragFeedback(IGPSurface* surface, const CGPRect& rect, IGPPainterExTable* painter,
                          const CExTableDrawInfo* info);
    // The column's name (A .. Z, AA ...) in the buffer; empty for a negative index.
    static const char* ColumnLetters(int32_t index, char (&buffer)[8]);
    // The grid rectangle less the header bands.
    CGPRect GetCellArea() const;
    // coordinate - origin, held to the 32-bit range (points may lie anywhere).
    static int32_t OffsetFrom(int32_t coordinate, int32_t origin);
    // With the measuring flags, the measured header sizes replace the stored ones.
    void StoreMeasuredHeaders(int32_t width, int32_t height);

    // Host notifications; the base grid does nothing. Pointers are borrowed for the call.
    virtual void OnEditModeChanged(bool) {}
    virtual void OnCurrentCellChanged(bool) {}
    virtual void OnCaretRect(IGPSurface*, const CGPRect*) {}
    // The size of a group button's widget; the sizes stay as given when not answered.
    virtual void MeasureWidget(IQXVObject*, int32_t*, int32_t*) {}
    virtual void OnDragFeedback(IQXVObject*, uintptr_t, const CGPPoint*, const CGPPoint*, const CGPPoint*,
                                IBDPropBag*)
    {
    }
    virtual void OnDragEnd(IQXVObject*, uintptr_t, const CGPPoint*, const CGPPoint*, const CGPPoint*,
                           IBDPropBag*)
    {
    }
    virtual void DrawCellWidget(IQXVObject*, IGPSurface*, const CGPRect*, const CExTableCellDrawInfo*) {}

    // Input (see CExTableMouse). Points are on the surface of the last draw; bags may be
    // null, and then only hit results are answered.
    bool OnMouseDown(const CGPPoint& point, IBDPropBag* bag);
    void OnDrag(IQXVObject* widget, uintptr_t value, const CGPPoint& origin, const CGPPoint& point,
                const CGPPoint& oldPoint, IBDPropBag* bag);
    // What TrackDrag asks to redraw.
    enum class DragRedraw : uint8_t
    {
        None,
        RowHeaders,
        ColumnHeaders,
        All,
    };
    bool TrackDrag(IBDPropBag* bag, CGPRect* drag, const CGPPoint& point, DragRedraw* redraw);
    bool OnDrop(IQXVObject* widget, uintptr_t value, const CGPPoint& point, const CGPPoint& origin,
                IBDPropBag* bag);
    bool OnDoubleClick(const CGPPoint& point);
    int HoverCode(const CGPPoint& point);
    static void SetCursorFor(int code, CGPCursor* cursor);
    IQXVObject* WidgetAt(const CGPPoint& point);
    CExTableCell* CellAt(CExTableOpenshut** button, const CGPPoint& point, bool remember, int32_t* row,
                         int32_t* column, bool create);
    CExTableRange* MergeAt(CExTableOpenshut** button, const CGPPoint& point, bool remember);
    // Forwarded to the edited texter; false while this grid edits nothing.
    bool HandleChar(const char* text);
    bool HandleKey(uint32_t code, uint32_t flags, int32_t* result);
    void ForwardFocus(IExFocusHost* host, bool focused);
    bool IsEditing() const;
    bool HasCellEditor() const;
    // Replace the selection by one range from the first index to the one at the offset.
    void SelectRows(int32_t first, int32_t y);
    void SelectColumns(int32_t first, int32_t x);
    void SelectCellsByDrag(IBDPropBag* bag, int32_t x, int32_t y);

private:
    void SetFlag(uint16_t flag, bool on);
    CExTableCell* TopLeftCell(const CExTableRange* range, bool create);
    // Builds the cell index again from the rows if cells changed behind it; false when it
    // cannot be made (see note [cell index]).
    bool RefreshCellIndex();
    // The cell at an addressable place found through the row's table.
    CExTableCell* FindCellInRow(int32_t row, int32_t column) const;
    // GetCell the whole way, for a call that makes, asks alignments or finds the index
    // not current.
    CExTableCell* FindOrMakeCell(int32_t row, int32_t column, bool create, uint8_t* hAlign, uint8_t* vAlign);
    // GetCell's parts: the alignments asked for, and the cell at an addressable column made.
    void ReadAligns(int32_t row, int32_t column, uint8_t* hAlign, uint8_t* vAlign) const;
    CExTableCell* MakeCell(int32_t row, int32_t column);

    uint16_t m_flags;
    uint8_t m_rowHeaderWidth = kMeasuredHeader;
    uint8_t m_columnHeaderHeight = kMeasuredHeader;
    CGPFont m_font;
    CGPRect m_rect;
    CExTableCellIndex m_cellIndex;
    bool m_cellsChanged = true; // set by the rows and their cell tables; the index is current while clear
    CExTableRows m_rows;
    CExTableColumns m_columns;
    CExTableRangesSelect m_selection;
    CExTableRanges m_merges;
    CExTableRangesNormal m_styled;
};
