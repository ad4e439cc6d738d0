#include "platform_win32/surface/GPBrushGridCells.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "GP/IGPGridding.h"
#include "GP/IGPWidget2.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/GPCoord.h"

// note [grid brush cells]
// Without fixed sizes the rectangle is shared out: each column is W / columns wide and the
// first W mod columns columns one pixel wider; rows likewise. A fixed row height lays rows
// of that height from the top while their top is above the bottom, their row numbers
// running on modulo the grid's rows; a fixed column width does the same across each row.
// The last row or column laid that way may overhang the rectangle: cells are cut to it,
// so a fill never leaves its figure.

// note [gridding cells]
// With a gridding object the brush follows the layout's own rows and columns. They start at
// the rectangle's top left corner, moved by the grid's scroll offset when the grid scrolls
// (the offset of the grid's own widget: the row or column widget whose grid is this one).
// A header row of the object's header extent comes first when that is positive; then the
// object's rows follow while their top is above the bottom, each as high as the object says
// or, when it says less than 1, the fixed row height, else the rest of the rectangle. Rows
// that end above the rectangle are skipped. Across each row the object's columns are laid
// the same way from the start's left while their left is left of the right edge, with the
// fixed column width or the rest of the row. A row whose widget has a grid of its own (one
// not already being laid) is first laid out by that grid over the row, unless the brush says
// no nested layouts. Laid rows count from 0 and cells carry (row modulo rows, column modulo
// columns), cut to the rectangle. The cells are collected and handed over newest first, so
// a nested grid's cells are filled over the row they lie in.

namespace {

// The extents along one axis: fixed ones while they start before the end, or count shares
// of the length. The callback gets (start, end, index within the grid).
void ForEachSpan(int start, int end, int count, int fixed, const std::function<void(int, int, int)>& callback)
{
    int length = end - start;
    if (fixed > 0) {
        int index = 0;
        for (int64_t at = start; at < end; at += fixed, index = (index + 1) % count)
            callback(static_cast<int>(at), static_cast<int>(std::min<int64_t>(at + fixed, end)), index);
        return;
    }
    int share = length / count;
    int wider = length % count;
    int at = start;
    for (int index = 0; index < count; ++index) {
        int next = at + share + (index < wider ? 1 : 0);
        if (next > at)
            callback(at, next, index);
        at = next;
    }
}

} // namespace

void ForEachGridCell(const CGPRect& rect, int rows, int columns, int rowHeight, int columnWidth,
                     const std::function<void(const GPGridCell&)>& callback)
{
    if (rows <= 0 || columns <= 0 || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    ForEachSpan(rect.top, rect.bottom, rows, rowHeight, [&](int top, int bottom, int row) {
        ForEachSpan(rect.left, rect.right, columns, columnWidth, [&](int left, int right, int column) {
            callback(GPGridCell{CGPRect(left, top, right, bottom), row, column});
        });
    });
}

namespace {

// Lays one grid and the grids nested in its rows, collecting the cells.
class GriddingLayer
{
public:
    GriddingLayer(const CGPRect& rect, const GPGriddingShape& shape) : m_rect(rect), m_shape(shape) {}

    // The grid's rows from (left, top) while their top is above bottom.
    void Lay(IGPGridding& gridding, int64_t left, int64_t top, int64_t bottom)
    {
        m_path.push_back(&gridding);
        int laid = 0;
        const int32_t header = gridding.GetHeaderExtent();
        if (header > 0)
            LayRow(gridding, left, top, header, laid++);
        const int32_t count = gridding.GetRowCount();
        for (int32_t row = 0; row < count && top < bottom; ++row) {
            const int64_t height = Extent(gridding.GetRowHeight(row), m_shape.rowHeight, bottom - top);
            IGPGridding* nested = top + height > m_rect.top ? NestedOf(gridding, row) : nullptr;
            if (nested != nullptr)
                Lay(*nested, left, top, std::min(top + height, bottom));
            LayRow(gridding, left, top, height, laid++);
        }
        m_path.pop_back();
    }

    const std::vector<GPGridCell>& Cells() const { return m_cells; }

private:
    // An extent the object gives, else the fixed one, else the rest.
    static int64_t Extent(int32_t given, int fixed, int64_t rest)
    {
        if (given >= 1)
            return given;
        return fixed > 0 ? fixed : rest;
    }

    // The columns of one row; top moves past the row.
    void LayRow(IGPGridding& gridding, int64_t left, int64_t& top, int64_t height, int laid)
    {
        const int64_t bottom = top + height;
        if (bottom > m_rect.top) {
            const int32_t count = gridding.GetColumnCount();
            for (int32_t column = 0; column < count && left < m_rect.right; ++column) {
                const int64_t width =
                    Extent(gridding.GetColumnWidth(column), m_shape.columnWidth, m_rect.right - left);
                Collect(CutRect(left, top, left + width, bottom), laid % m_shape.rows,
                        column % m_shape.columns);
                left += width;
            }
        }
        top = bottom;
    }

    CGPRect CutRect(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        return CGPRect(ClampToCoord(std::max<int64_t>(left, m_rect.left)),
                       ClampToCoord(std::max<int64_t>(top, m_rect.top)),
                       ClampToCoord(std::min<int64_t>(right, m_rect.right)),
                       ClampToCoord(std::min<int64_t>(bottom, m_rect.bottom)));
    }

    void Collect(const CGPRect& cell, int row, int column)
    {
        if (cell.right > cell.left && cell.bottom > cell.top)
            m_cells.push_back(GPGridCell{cell, row, column});
    }

    // The grid of the row's widget, when it is one to lay.
    IGPGridding* NestedOf(IGPGridding& gridding, int32_t row)
    {
        IGPWidget2* widget = m_shape.nested ? gridding.GetRowWidget(row) : nullptr;
        uint8_t overScroller = 0;
        IGPGridding* nested = widget != nullptr ? widget->GetGridding(&overScroller) : nullptr;
        if (nested == nullptr || std::find(m_path.begin(), m_path.end(), nested) != m_path.end())
            return nullptr;
        return nested;
    }

    const CGPRect& m_rect;
    const GPGriddingShape& m_shape;
    std::vector<IGPGridding*> m_path; // the grids being laid, outermost first
    std::vector<GPGridCell> m_cells;
};

// The scroll offset of the grid's own widget; (0, 0) when the object names none.
CGPPoint ScrollOffsetOf(IGPGridding& gridding)
{
    CGPPoint offset(0, 0);
    for (IGPWidget2* widget : {gridding.GetRowWidget(0), gridding.GetColumnWidget(0)}) {
        uint8_t overScroller = 0;
        if (widget != nullptr && widget->GetGridding(&overScroller) == &gridding) {
            widget->GetScrollOffset(&offset.x, &offset.y);
            break;
        }
    }
    return offset;
}

} // namespace

void ForEachGriddingCell(const CGPRect& rect, IGPGridding& gridding, const GPGriddingShape& shape,
                         const std::function<void(const GPGridCell&)>& callback)
{
    if (shape.rows <= 0 || shape.columns <= 0 || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const CGPPoint offset = shape.overScroller ? ScrollOffsetOf(gridding) : CGPPoint(0, 0);
    GriddingLayer layer(rect, shape);
    layer.Lay(gridding, int64_t{rect.left} + offset.x, int64_t{rect.top} + offset.y, rect.bottom);
    const std::vector<GPGridCell>& cells = layer.Cells();
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell)
        callback(*cell);
}
