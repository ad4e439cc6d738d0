#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class CExTableRanges;
struct GPCellBorderDesc;
struct GPCellFillDesc;

// The grid's colour part, which the grid widget hands to its painter as the painter's table
// object (the index of the painter request). The grid painter forwards these operations to it.
// Brushes are the caller's, filled in place; descriptions and range lists are borrowed for
// the call (a range list is the rich-table range object's list of ranges). Indexes outside
// the grid change nothing. User-interface thread only.
class IGPExTableColors
{
public:
    // The row's own fill; false, with the brush untouched, when it has none.
    virtual bool GetRowColor(int row, CGPBrush* brush) = 0;
    // The column's own fill; false, with the brush untouched, when it has none.
    virtual bool GetColumnColor(int column, CGPBrush* brush) = 0;
    // The cell's fill; false, with the brush untouched, when it has none.
    virtual bool GetCellFill(int row, int column, CGPBrush* brush) = 0;
    // Colours are 32-bit with alpha in the top byte; 0x01010001 means no colour.
    virtual void SetRowColor(int row, uint32_t color) = 0;
    virtual void SetColumnColor(int column, uint32_t color) = 0;
    // A colour fill of the cell with the colour as its first colour.
    virtual void SetCellColor(int row, int column, uint32_t color) = 0;
    virtual void SetCellBorder(int row, int column, const GPCellBorderDesc* border) = 0;
    // kind 0 colours, 1 a brush (copied), 2 an object (referenced); see GPCellFillDesc.
    virtual void SetCellFill(int row, int column, int kind, const GPCellFillDesc* fill) = 0;
    // The fill of the first range of the list that the grid styles; false, with the brush
    // untouched, when none is styled or its fill has no colour.
    virtual bool GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush) = 0;
    virtual void SetRangeColor(const CExTableRanges* ranges, uint32_t color) = 0;
    // With copy the existing cells of each range get the border (or fill) too.
    virtual void SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy) = 0;
    virtual void SetRangeFill(const CExTableRanges* ranges, int kind, const GPCellFillDesc* fill,
                              bool copy) = 0;

protected:
    ~IGPExTableColors() = default;
};
