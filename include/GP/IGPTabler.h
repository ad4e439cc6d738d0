#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

class CExTableRanges;
struct GPCellBorderDesc;
struct GPCellFillDesc;

// The grid operations a rich table widget offers its public control and its grid painter,
// in slot order: the colours, fills and borders of rows, columns, cells and styled ranges,
// and the objects that edit and draw the cells of a row or a column. Each works on the
// grid's own state. Colours are 32-bit with alpha in the top byte; 0x01010001 means no
// colour. Rows and columns outside the grid read as having nothing and change nothing.
// Brushes are the caller's, filled in place and left untouched when the answer is false;
// descriptions and range lists (the rich-table range object's list) are borrowed for the
// call. User-interface thread only.
class IGPTabler
{
public:
    static constexpr uint32_t kNoColor = 0x01010001;

    // 0, 1: the row's own colour; kNoColor when it has none.
    virtual uint32_t GetRowColor(int32_t row) = 0;
    virtual void SetRowColor(int32_t row, uint32_t color) = 0;
    // 2, 3: the same for a column.
    virtual uint32_t GetColumnColor(int32_t column) = 0;
    virtual void SetColumnColor(int32_t column, uint32_t color) = 0;
    // 4: the cell's fill; false when the cell has none or its fill has no colour.
    virtual bool GetCellFill(int32_t row, int32_t column, CGPBrush* brush) = 0;
    // 5: a colour fill of the cell with the colour as its first colour.
    virtual void SetCellColor(int32_t row, int32_t column, uint32_t color) = 0;
    // 6: kind 0 colours, 1 a brush (copied), 2 an object (referenced); see GPCellFillDesc.
    virtual void SetCellFill(int32_t row, int32_t column, int32_t kind, const GPCellFillDesc* fill) = 0;
    // 7: the cell's own border, replacing the grid lines its edges name.
    virtual void SetCellBorder(int32_t row, int32_t column, const GPCellBorderDesc* border) = 0;
    // 8: the fill of the first range of the list that the grid styles; false when none is
    // styled or its fill has no colour.
    virtual bool GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush) = 0;
    // 9: every range of the list becomes a styled range filled with the colour.
    virtual void SetRangeColor(const CExTableRanges* ranges, uint32_t color) = 0;
    // 10, 11: the same with a fill or a border; with copy the existing cells of each range
    // get it too.
    virtual void SetRangeFill(const CExTableRanges* ranges, int32_t kind, const GPCellFillDesc* fill,
                              bool copy) = 0;
    virtual void SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy) = 0;
    // 12, 13: the widget that edits the cells of the row (column) and the painter that draws
    // those of its cells that hold no object, both kept by the grid (not counted for the
    // caller); each written null when the row (column) has none. Either pointer may be null.
    virtual void GetRowCellObjects(int32_t row, IQXVObject** widget, IGPPainter** painter) = 0;
    virtual void GetColumnCellObjects(int32_t column, IQXVObject** widget, IGPPainter** painter) = 0;

protected:
    ~IGPTabler() = default;
};
