#include <algorithm>
#include <utility>
#include <vector>

#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouterTable.h"
#include "common/graphics/GPCoord.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CHelperDrawFloating.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"

// note [table passes]
// The arrays are grown first, so that every row, column and cell counted takes part.
// A sub-table measures the rows' height and their largest width through the layouter's row
// measure (with the row spacing); the column table measures the columns' width and the rows'
// height, each raised to what the other measure found across.
//
// Horizontal pass of the column table: the layouter flows the column seats across the
// content (with the column spacing) and answers their width W; each column places its cells
// (CTableColumn). The rows are then stacked across left .. left + W (to the content's right
// at least with fill width) as the sub-table's hook does, and W goes back as the needed
// width, from which the widget base writes the overflow (W less the width, 0 below 1) and -1
// across. The sub-table's hook stacks the rows across its content and gives each range the
// extent of its columns.
//
// Vertical pass: the sub-table's hook flows the rows down (with the row spacing; each row
// places its cells and its attached widget, CTableRow), gives each range the extent of its
// rows and answers the rows' height H. The column table then stacks its columns over
// top .. top + H (to the content's bottom at least with fill height), so that each column
// spans the rows, and answers H.
//
// note [table drawing]
// Unless the context skips the children this time, the clip is limited to the content. A
// sub-table draws its row seats in order until the context asks to stop, then each range
// seat clipped to its rectangle, then the cells of the rows drawn, row by row; a cell that
// DrawCellHook takes (it is handed the cell's rectangle, see note [cell rectangle] in
// CTableCell.cpp) is not drawn, and a cell of pass mode 3 waits until the others are drawn.
// The column table draws the row and the column seats themselves (rows first with option
// bit 6, columns first otherwise), each list until the context asks to stop, the ranges and
// the cells of the rows and columns drawn, then those row and column seats through their
// ties in the same order.
//
// The context asks to stop with its beyond bytes, which a widget drawn wholly below (or
// right of) the clip sets: beyond-bottom for the rows, beyond-right for the columns. A line
// seat that starts at or past the clip's bottom (right) edge sets it as well, so that rows
// without widgets stop the drawing too. The line that set it is not counted as drawn.

namespace {

// Whether the line seat starts at or past the clip's far edge: the bottom for a row, the
// right for a column.
bool LineStartsBeyondClip(IGPWidgetSeatImpl* seat, const WidgetDrawContext* context, bool row)
{
    CGPRect rect;
    seat->GetOwnRect(&rect);
    rect.Offset(context->origin.x, context->origin.y);
    return row ? rect.top >= context->clip.bottom : rect.left >= context->clip.right;
}

void RowSpanOf(CLKSubTable* table, int32_t row, ArrangeContext* context, int32_t* start, int32_t* end)
{
    CGPRect rect;
    if (CTableRow* seat = table->GetRow(row))
        seat->GetRectThrough(&rect, &context->recorders);
    *start = rect.top;
    *end = rect.bottom;
}

} // namespace

bool CLKSubTable::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // The rows and columns measure alone without a context; the table's size needs their
    // cells.
    ArrangeContext frame;
    if (context == nullptr)
        context = &frame;
    IGPLayouterTable* layouter = GetLayouter();
    if (layouter == nullptr || width == nullptr || height == nullptr)
        return true;
    EnsureRows();
    EnsureCells();
    TableLayouterParams params;
    params.spacing = GetRowSpacing();
    int32_t widest = 0;
    *height = layouter->MeasureRows(this, context, &params, &widest);
    *width = widest;
    return true;
}

// See note [table passes].
int32_t CLKSubTable::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterTable* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    EnsureRows();
    EnsureCells();
    const int32_t used = layouter->ArrangeRowsHorz(this, content, context, parent);
    ArrangeRanges(context, false);
    return used;
}

int32_t CLKSubTable::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterTable* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    EnsureRows();
    EnsureCells();
    TableLayouterParams params;
    params.spacing = GetRowSpacing();
    const int32_t height = layouter->ArrangeRowsVert(this, content, &params, context, parent);
    ArrangeRanges(context, true);
    return height;
}

int32_t CLKSubTable::ArrangeRanges(ArrangeContext* context, bool vertical)
{
    IGPLayouterTable* layouter = GetLayouter();
    if (!m_ranges || layouter == nullptr)
        return 0;
    int32_t arranged = 0;
    CWidgetSeatListNode* sentinel = m_ranges->GetSentinel();
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel; node = node->Next()) {
        auto* range = dynamic_cast<CWidgetSeatRangeNode*>(node);
        if (range == nullptr)
            continue;
        CGPRect rect;
        range->GetRectThrough(&rect, &context->recorders);
        if (vertical) {
            int32_t first = range->GetRangeValue(0);
            int32_t last = range->GetRangeValue(2);
            if (!ClampRowRange(&first, &last))
                continue;
            int32_t unused = 0;
            RowSpanOf(this, first, context, &rect.top, &unused);
            RowSpanOf(this, last, context, &unused, &rect.bottom);
            layouter->ArrangeCellVert(range, &rect, context);
        } else {
            if (!GetColumnExtent(context->recorders.horizontal, range->GetRangeValue(1),
                                 range->GetRangeValue(3), &rect.left, &rect.right))
                continue;
            rect.Offset(-GetLeftInColumnTable(), 0);
            layouter->ArrangeCellHorz(range, &rect, context);
        }
        ++arranged;
    }
    return arranged;
}

bool CLKSubTable::DrawInContent(const CGPRect* rect, WidgetDrawContext* context,
                                const std::function<void()>& steps)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect savedClip = context->clip;
    const CGPRect savedRect = context->rect;
    CGPRect previousClip;
    ClipToContent(&previousClip, &context->clip, &context->rect, rect);
    // The beyond bytes the lines leave tell about a line, not about the table, which was
    // drawn: the caller sees them as they were.
    const uint8_t beyond[2] = {context->beyondRight, context->beyondBottom};
    steps();
    context->clip = savedClip;
    context->rect = savedRect;
    context->beyondRight = beyond[0];
    context->beyondBottom = beyond[1];
    return true;
}

// See note [table drawing].
bool CLKSubTable::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    return DrawInContent(rect, context, [&] {
        const std::vector<RefPtr<IGPWidgetSeatImpl>> rows(m_rows.begin(), m_rows.end());
        const int32_t drawn = DrawLinesUntilBeyond(rows, surface, context, true, false);
        DrawRanges(surface, context);
        DrawCells(surface, drawn, m_cellColumns, context);
    });
}

// See note [table drawing].
int32_t CLKSubTable::DrawLinesUntilBeyond(const std::vector<RefPtr<IGPWidgetSeatImpl>>& seats,
                                          IGPSurface* surface, WidgetDrawContext* context, bool rows,
                                          bool throughTie)
{
    uint8_t& beyond = rows ? context->beyondBottom : context->beyondRight;
    int32_t drawn = 0;
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
        beyond = 0;
        seat->Draw(surface, &context->clip, context, throughTie);
        if (beyond == 0 && LineStartsBeyondClip(seat.Get(), context, rows))
            beyond = 1;
        if (beyond != 0)
            break;
        ++drawn;
    }
    return drawn;
}

void CLKSubTable::DrawRanges(IGPSurface* surface, WidgetDrawContext* context)
{
    if (!m_ranges)
        return;
    std::vector<RefPtr<IGPWidgetSeatImpl>> ranges;
    CWidgetSeatListNode* sentinel = m_ranges->GetSentinel();
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel; node = node->Next())
        ranges.emplace_back(node);
    const CGPRect saved = context->clip;
    for (const RefPtr<IGPWidgetSeatImpl>& range : ranges) {
        CGPRect area;
        range->GetOwnRect(&area);
        area.Offset(context->origin.x, context->origin.y);
        context->clip = saved;
        context->clip.Intersect(area);
        range->Draw(surface, &context->clip, context, false);
    }
    context->clip = saved;
}

void CLKSubTable::DrawCells(IGPSurface* surface, int32_t rows, int32_t columns, WidgetDrawContext* context)
{
    std::vector<CHelperDrawFloating> last;
    rows = std::min(rows, m_cellRows);
    columns = std::min(columns, m_cellColumns);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            RefPtr<CTableCell> cell(CellAt(row, column));
            if (!cell)
                continue;
            CGPRect area;
            cell->GetRectThrough(&area, nullptr);
            if (DrawCellHook(cell.Get(), &area, &context->clip, context))
                continue;
            if (cell->GetPassMode() == 3)
                last.emplace_back(cell.Get(), 0);
            else
                cell->Draw(surface, &context->clip, context, false);
        }
    }
    for (CHelperDrawFloating& entry : last)
        entry.Draw(surface, &context->clip, context);
}
