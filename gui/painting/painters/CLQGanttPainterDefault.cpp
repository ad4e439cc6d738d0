#include "gui/painting/painters/CLQGanttPainterDefault.h"

#include <algorithm>

#include "BD/IBDGanttTask.h"
#include "BD/IBDPropBag.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/painters/GanttChildren.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

bool IsExpanded(IBDGanttTask& task)
{
    IBDPropBag* bag = task.GetAttributes();
    return bag != nullptr && bag->GetBool("expanded");
}

// The first shown task below the task, depth first, whose expander box holds the point.
IBDGanttTask* FindExpanderAt(IBDGanttTask& task, const CGPPoint& point)
{
    IBDGanttTask* found = nullptr;
    ForEachGanttChild(task, [&](IBDGanttTask& child) {
        IBDPropBag* bag = child.GetAttributes();
        CGPRect box;
        if (bag != nullptr && bag->GetRect("expand_rect", box) &&
            box.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
            found = &child;
        else if (IsExpanded(child))
            found = FindExpanderAt(child, point);
        return found != nullptr;
    });
    return found;
}

} // namespace

void CLQGanttPainterDefault::SetFrameWidths(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_frameWidths = CGPEdge(left, top, right, bottom);
}

void CLQGanttPainterDefault::SetWeekdayNames(const char* sunday, const char* monday, const char* tuesday,
                                             const char* wednesday, const char* thursday, const char* friday,
                                             const char* saturday)
{
    const char* const names[7] = {sunday, monday, tuesday, wednesday, thursday, friday, saturday};
    m_axis.SetWeekdayNames(names);
}

void CLQGanttPainterDefault::GetWorkingDay(int32_t* start, int32_t* end)
{
    if (start != nullptr)
        *start = m_bars.GetWorkingDayStart();
    if (end != nullptr)
        *end = m_bars.GetWorkingDayEnd();
}

bool CLQGanttPainterDefault::GetBarColors(int32_t index, uint32_t* top, uint32_t* bottom)
{
    return m_bars.GetColors(index, top, bottom);
}

// The task is found first and told after the walk, so a tree that changes when told is not
// walked any further.
bool CLQGanttPainterDefault::ClickExpander(const CGPPoint* point, IBDGanttTask* root)
{
    if (point == nullptr || root == nullptr)
        return false;
    IBDGanttTask* task = FindExpanderAt(*root, *point);
    if (task == nullptr)
        return false;
    const bool expanded = !IsExpanded(*task);
    task->GetAttributes()->SetBool("expanded", &expanded);
    task->Touch();
    return true;
}

void CLQGanttPainterDefault::DrawRows(IGPSurface& surface, const CGPRect& chart, IBDGanttTask& task,
                                      int depth, int64_t& top)
{
    const int32_t rowHeight = m_table.GetRowHeight();
    const int32_t tableRight = NarrowToInt32(int64_t{chart.left} + m_table.GetWidth());
    ForEachGanttChild(task, [&](IBDGanttTask& child) {
        const int32_t rowTop = NarrowToInt32(top);
        const int32_t rowBottom = NarrowToInt32(top + rowHeight);
        m_bars.DrawBar(surface, m_axis, CGPRect(tableRight, rowTop, chart.right, rowBottom), child);
        m_table.DrawRow(surface, CGPRect(chart.left, rowTop, tableRight, rowBottom), chart.right, child,
                        depth);
        top += rowHeight;
        if (IsExpanded(child))
            DrawRows(surface, chart, child, depth + 1, top);
        return false;
    });
}

// The line between table and bars, the line under the header, and the frame: the ring
// between the rectangle less its last column and row and that rectangle shrunk by the
// frame widths.
void CLQGanttPainterDefault::DrawFrame(IGPSurface& surface, const CGPRect& rect, int32_t bodyTop) const
{
    CGPHandierFor handier(surface);
    const int32_t tableRight = NarrowToInt32(int64_t{rect.left} + m_table.GetWidth());
    handier->DrawLine(tableRight, bodyTop, tableRight, rect.bottom, m_axis.GetLineColor());
    handier->DrawLine(rect.left, bodyTop, rect.right, bodyTop, m_frameColor);
    const CGPRect outer(rect.left, rect.top, NarrowToInt32(int64_t{rect.right} - 1),
                        NarrowToInt32(int64_t{rect.bottom} - 1));
    CGPRect inner(outer);
    inner.DeflateSides(m_frameWidths.left, m_frameWidths.top, m_frameWidths.right, m_frameWidths.bottom);
    handier->FillRect(outer.left, outer.top, outer.right, inner.top, m_frameColor);
    handier->FillRect(outer.left, inner.bottom, outer.right, outer.bottom, m_frameColor);
    handier->FillRect(outer.left, inner.top, inner.left, inner.bottom, m_frameColor);
    handier->FillRect(inner.right, inner.top, outer.right, inner.bottom, m_frameColor);
}

// In order, the root task being the context item (nothing without one):
//   measure the percent column, mark the root expanded, compute the root's extents
//   fill the rectangle with the background colour when one is set
//   with a time range: the axis's header right of the table, the table's header over it
//   clipped to the body: the expander strip, then a row per shown task, depth first
//   the frame and its lines
void CLQGanttPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    auto* root = context != nullptr ? static_cast<IBDGanttTask*>(context->item) : nullptr;
    if (surface == nullptr || rect == nullptr || root == nullptr)
        return;
    m_table.MeasurePercentColumn(*surface);
    const bool expanded = true;
    if (IBDPropBag* bag = root->GetAttributes())
        bag->SetBool("expanded", &expanded);
    m_lastExtents = m_table.ComputeExtents(*surface, *root);
    m_table.SetTaskCellSize(m_lastExtents.width, m_lastExtents.height);
    CGPHandierFor handier(*surface);
    if (m_backgroundColor != kNoColor)
        handier->FillRect(*rect, m_backgroundColor);

    const int32_t tableRight = NarrowToInt32(int64_t{rect->left} + m_table.GetWidth());
    const CGPRect axisPart(tableRight, rect->top, rect->right, rect->bottom);
    if (m_axis.DrawHeader(*surface, axisPart, m_lastExtents.minBegin, m_lastExtents.maxEnd))
        m_table.DrawHeader(*surface, CGPRect(rect->left, rect->top, tableRight,
                                             NarrowToInt32(rect->top + 2 * int64_t{m_axis.GetCellHeight()})));

    const int32_t bodyTop = NarrowToInt32(rect->top + 2 * int64_t{m_axis.GetCellHeight()});
    const CGPRectList body(CGPRect(rect->left, bodyTop, rect->right, rect->bottom));
    GPClipToken* clip = surface->BeginClipRegion(&body, true);
    handier->FillRect(NarrowToInt32(int64_t{tableRight} - CLQGanttTaskTable::kStripWidth), bodyTop,
                      tableRight, rect->bottom, m_table.GetStripColor());
    int64_t top = bodyTop;
    DrawRows(*surface, *rect, *root, 0, top);
    surface->EndClip(clip);
    DrawFrame(*surface, *rect, bodyTop);
}

void CLQGanttPainterDefault::AdjustPreferredSize(IGPWidget*, ArrangeContext*, int32_t* width, int32_t* height)
{
    const int64_t days = CLQGanttTimeAxis::CountShownDays(m_lastExtents.minBegin, m_lastExtents.maxEnd,
                                                          m_axis.GetShowWeekends());
    const int64_t rows = std::max<int64_t>(int64_t{m_lastExtents.visible} - 1, 0);
    const int64_t wide = m_table.GetWidth() + m_axis.GetCellWidth() * days + m_frameWidths.left +
                         int64_t{m_frameWidths.right} - 1;
    const int64_t high = 2 * int64_t{m_axis.GetCellHeight()} + rows * m_table.GetRowHeight() +
                         m_frameWidths.top + int64_t{m_frameWidths.bottom} + 3;
    if (width != nullptr)
        *width = static_cast<int32_t>(std::clamp<int64_t>(wide, 0, INT32_MAX));
    if (height != nullptr)
        *height = static_cast<int32_t>(std::clamp<int64_t>(high, 0, INT32_MAX));
}
