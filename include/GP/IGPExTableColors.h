#pragma once

#include "GP/ForwardGP.h"

// The grid's colour part, which the grid widget hands to its painter as the painter's table
// object (the index of the painter request). The grid painter forwards these queries to it.
// Brushes are the caller's, filled in place. User-interface thread only.
class IGPExTableColors
{
public:
    // The row's own fill; false, with the brush untouched, when it has none.
    virtual bool GetRowColor(int row, CGPBrush* brush) = 0;
    // The column's own fill; false, with the brush untouched, when it has none.
    virtual bool GetColumnColor(int column, CGPBrush* brush) = 0;
    // The cell's fill; false, with the brush untouched, when it has none.
    virtual bool GetCellFill(int row, int column, CGPBrush* brush) = 0;

protected:
    ~IGPExTableColors() = default;
};
