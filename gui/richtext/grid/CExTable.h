#pragma once

#include <cstdint>

#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/grid/CExTableAxises.h"
#include "gui/richtext/grid/CExTableElem.h"
#include "gui/richtext/grid/CExTableRanges.h"

class CExTableAxis;
class CExTableCell;
class CExTableCellTexter;
class CExTableRange;
class CExTableRow;
class IGPPainter;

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
    void SetEditable(bool editable) { SetFlag(kEditable, editable); }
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
    // A merge of the same kind and cells for every range of the list, clearing only before
    // the first.
    void MergeRanges(const CExTableRanges* ranges, bool clear);
    void UnmergeOverlapping(int32_t top, int32_t left, int32_t bottom, int32_t right);
    void UnmergeRows(int32_t first, int32_t last);
    void UnmergeColumns(int32_t first, int32_t last);
    // Removes the merges that overlap the cells of every range of the list.
    void UnmergeRanges(const CExTableRanges* ranges);
    void RemoveMerge(CExTableRange* merge);

    // 0 when no selected range covers the index; else by the kind of the first that does:
    // 1 cells, 2 whole rows, 3 whole columns.
    int GetHeaderState(int32_t index, bool rows) const;
    // The pixels of a cell rectangle relative to the cell area's origin.
    void GetRangePixels(const CGPRect& cells, CGPRect* pixels) const;
    // The texter of the merge's top-left cell, made when needed.
    CExTableCellTexter* GetMergeTexter(const CExTableRange* merge);

private:
    void SetFlag(uint16_t flag, bool on);
    CExTableCell* TopLeftCell(const CExTableRange* range, bool create);

    uint16_t m_flags;
    uint8_t m_rowHeaderWidth = kMeasuredHeader;
    uint8_t m_columnHeaderHeight = kMeasuredHeader;
    CGPFont m_font;
    CGPRect m_rect;
    CExTableRows m_rows;
    CExTableColumns m_columns;
    CExTableRangesSelect m_selection;
    CExTableRanges m_merges;
    CExTableRangesNormal m_styled;
};
