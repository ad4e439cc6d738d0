#pragma once

#include <functional>

#include "common/graphics/CGPRect.h"

class IGPGridding;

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

// A grid brush over its gridding object, the layout that sizes the rows and columns.
struct GPGriddingShape
{
    // The brush's rows and columns, at which the cells' indexes wrap.
    int rows;
    int columns;
    // Sizes for the rows and columns the object gives none; 0 for none.
    int rowHeight;
    int columnWidth;
    // Rows whose widget has a grid of its own are laid out by that grid too.
    bool nested;
    // The grid scrolls: its widget's scroll offset moves the start.
    bool overScroller;
};

// Lays the object's grid over the rectangle and hands each cell to the callback; see note
// [gridding cells]. Nothing for a brush without rows or columns or an empty rectangle.
void ForEachGriddingCell(const CGPRect& rect, IGPGridding& gridding, const GPGriddingShape& shape,
                         const std::function<void(const GPGridCell&)>& callback);
