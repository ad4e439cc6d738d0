#pragma once

#include <functional>

#include "common/graphics/CGPRect.h"

// One cell of a grid brush laid over a rectangle: its rectangle and the row and column of
// the sub-brush that fills it.
struct GPGridCell
{
    CGPRect rect;
    int row;
    int column;
};

// Lays a grid of rows x columns over the rectangle and hands each non-empty cell to the
// callback, row by row; see note [grid brush cells]. Nothing for a grid without rows or
// columns or an empty rectangle. rowHeight and columnWidth: fixed sizes, 0 for none.
void ForEachGridCell(const CGPRect& rect, int rows, int columns, int rowHeight, int columnWidth,
                     const std::function<void(const GPGridCell&)>& callback);
