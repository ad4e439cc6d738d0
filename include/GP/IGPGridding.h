#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The grid a layout shows to the painters that draw lines behind its content and to the
// surfaces that fill grid brushes over it: rows and columns, the widget standing in each (as
// the widget interface, borrowed from the layout) and their extents in pixels. Rows and
// columns count from 0. The part lives inside its widget (not counted); the deleting
// destructor is the last slot. User-interface thread only.
class IGPGridding
{
public:
    // The extent of a header above the rows; 0 without one.
    virtual int32_t GetHeaderExtent() = 0;
    virtual int32_t GetRowCount() = 0;
    // The widget that stands for the row, or null.
    virtual IGPWidget2* GetRowWidget(int32_t row) = 0;
    virtual int32_t GetRowHeight(int32_t row) = 0;
    virtual int32_t GetColumnCount() = 0;
    // The widget that stands for the column, or null.
    virtual IGPWidget2* GetColumnWidget(int32_t column) = 0;
    virtual int32_t GetColumnWidth(int32_t column) = 0;
    // The widget of one cell, or null.
    virtual IGPWidget2* GetCellWidget(int32_t row, int32_t column) = 0;
    // A further extent of a cell that the grid painters add; 0 in the layouts here.
    virtual int32_t GetCellExtra(int32_t row, int32_t column) = 0;
    // A query that the part hands to its widget's owner hook (IGPWidget2::AskParent).
    virtual void AskOwner(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
    virtual ~IGPGridding() = default;
};
