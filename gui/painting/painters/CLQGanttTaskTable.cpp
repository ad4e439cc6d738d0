/*
 * Lays out and paints the table on the left of the Gantt chart: a header, then a row per shown
 * task with its percentage, name and expander box. Sizes come first: the percent column is
 * measured, the extents of the task tree are computed and their name size is handed back through
 * SetTaskCellSize, and only then do GetWidth and GetRowHeight fit the current texts. Painting uses
 * those stored sizes and leaves the expander boxes in the tasks' attribute bags, where the Gantt
 * painter's ClickExpander looks for them.
 */
#include "gui/painting/painters/CLQGanttTaskTable.h"

#include <algorithm>

#include "BD/IBDGanttTask.h"
#include "BD/IBDPropBag.h"
#include "GP/CGPTextFormat.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/text/LQText.h"
#include "gui/painting/painters/GanttChildren.h"
#include "gui/painting/painters/GanttTexts.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [task extents]
// A task's extents are its own span and name widened by those of its children while it is
// expanded; they are stored in its attribute bag ("min_begin_time", "max_end_time",
// "task_size", "visible_tasks") with "last_version", and read back while the task's version
// stays that one. The parent's version is what counts: a child that changed without its
// parent's version moving keeps the parent's stored extents.

namespace {

constexpr int32_t kExpanderBox = 10;

// Widens the totals by the extents, as note [task extents] says.
void AddInto(GanttExtents& totals, const GanttExtents& extents)
{
    // A begin of 0 or less counts as unset on both sides. Totals of 0 take a child's 500, a later
    // child's 300 lowers them to 300, and a child with 0 changes nothing.
    if (extents.minBegin > 0 && (totals.minBegin <= 0 || extents.minBegin < totals.minBegin))
        totals.minBegin = extents.minBegin;
    totals.maxEnd = std::max(totals.maxEnd, extents.maxEnd);
    totals.width = std::max(totals.width, extents.width);
    totals.height = std::max(totals.height, extents.height);
    totals.visible = NarrowToInt32(int64_t{totals.visible} + extents.visible);
}

bool ReadCached(IBDPropBag* bag, uint32_t version, GanttExtents& out)
{
    // The string lookup asks whether a version was stored at all, so an absent one is not read as
    // a number that could equal the task's version.
    if (bag == nullptr || bag->GetString("last_version") == nullptr ||
        bag->GetUInt("last_version") != version)
        return false;
    out.minBegin = bag->GetInt64("min_begin_time");
    out.maxEnd = bag->GetInt64("max_end_time");
    CGPPoint size;
    bag->GetSize("task_size", size);
    out.width = size.x;
    out.height = size.y;
    out.visible = bag->GetInt("visible_tasks");
    return true;
}

void StoreCached(IBDPropBag* bag, uint32_t version, const GanttExtents& extents)
{
    if (bag == nullptr)
        return;
    bag->SetInt64("min_begin_time", &extents.minBegin);
    bag->SetInt64("max_end_time", &extents.maxEnd);
    bag->SetSize("task_size", CGPPoint(extents.width, extents.height));
    bag->SetInt("visible_tasks", &extents.visible);
    bag->SetUInt("last_version", &version);
}

CGPTextFormat Format(CGPFont* font, int8_t horizontal, int8_t vertical)
{
    return CGPTextFormat{1, 0, 0, horizontal, vertical, font};
}

} // namespace

CLQGanttTaskTable::CLQGanttTaskTable()
    : m_levelColors{0xFF080808, 0xFF663399, 0xFFC6C000, 0xFF00C0C6, 0xFF660066,
                    0xFF8080FF, 0xFFCC6600, 0xFFFFCCCC, 0xFF800000, 0xFFFF00FF}
{
    SetHeader(Header::Percent, "Per-\ncent");
    SetHeader(Header::Task, "Task");
    SetHeader(Header::Time, "Time");
}

void CLQGanttTaskTable::SetHeader(Header header, const char* text)
{
    CopyBoundedText(m_headers[static_cast<int>(header)], kHeaderSize, text);
}

int32_t CLQGanttTaskTable::GetWidth() const
{
    // With a percent column of 40 and names up to 100 wide the table is 159 wide. DrawTexts ends
    // the names 17 pixels before the right edge, at 142, so the widest one starts at 42, clear of
    // the column.
    return NarrowToInt32(int64_t{m_percentWidth} + m_cellWidth + 19);
}

int32_t CLQGanttTaskTable::GetRowHeight() const
{
    return NarrowToInt32(int64_t{m_cellHeight} + 15);
}

void CLQGanttTaskTable::MeasurePercentColumn(IGPSurface& surface)
{
    // A hidden column has width 0, so GetWidth needs no test of its own. A changed m_showPercent
    // reaches the width only with the next measuring.
    m_percentWidth = 0;
    if (!m_showPercent)
        return;
    int size[2] = {0, 0};
    surface.MeasureText("100%", &m_font, size);
    m_percentWidth = NarrowToInt32(int64_t{size[0]} + 6);
}

void CLQGanttTaskTable::SetTaskCellSize(int32_t width, int32_t height)
{
    m_cellWidth = width;
    m_cellHeight = height;
}

// See note [task extents].
GanttExtents CLQGanttTaskTable::ComputeExtents(IGPSurface& surface, IBDGanttTask& task)
{
    IBDPropBag* bag = task.GetAttributes();
    const auto version = static_cast<uint32_t>(task.GetChangeCount());
    GanttExtents extents;
    // A match returns before "expanded" is read, so a flipped flag shows in the extents only once
    // the version differs; ClickExpander calls Touch after flipping it.
    if (ReadCached(bag, version, extents))
        return extents;
    extents.minBegin = task.GetBeginTime();
    const int64_t secondBegin = task.GetBeginTime2();
    if (secondBegin > 0 && secondBegin < extents.minBegin)
        extents.minBegin = secondBegin;
    extents.maxEnd = std::max(task.GetEndTime(), task.GetEndTime2());
    int size[2] = {0, 0};
    surface.MeasureText(task.GetName(), &m_font, size);
    extents.width = size[0];
    extents.height = size[1];
    // The task counts itself, so an expanded root with two leaf children gives 3;
    // AdjustPreferredSize takes one off because the root has no row.
    extents.visible = 1;
    if (bag != nullptr && bag->GetBool("expanded")) {
        ForEachGanttChild(task, [&](IBDGanttTask& child) {
            AddInto(extents, ComputeExtents(surface, child));
            return false;
        });
    }
    StoreCached(bag, version, extents);
    return extents;
}

void CLQGanttTaskTable::DrawHeader(IGPSurface& surface, const CGPRect& rect)
{
    CGPHandierFor handier(surface);
    handier->FillRect(rect, m_fillColor);
    CGPFont font(m_font);
    font.SetTextColor(0);
    const int32_t split = m_showPercent ? NarrowToInt32(int64_t{rect.left} + m_percentWidth) : rect.left;
    const int32_t middle = NarrowToInt32((int64_t{rect.top} + rect.bottom) / 2);
    if (m_showPercent) {
        CGPRect column(rect.left, rect.top, split, rect.bottom);
        column.DeflateSides(1, 2, 1, 1);
        CGPTextFormat centred = Format(&font, 2, 2);
        // The percent header may hold a line break, as the default text does.
        centred.singleLine = 0;
        surface.DrawText(&column, GetHeader(Header::Percent), &centred);
    }
    const CGPRect upper(split, rect.top, rect.right, middle);
    const CGPRect lower(split, middle, rect.right, rect.bottom);
    const CGPTextFormat right = Format(&font, 3, 2);
    const CGPTextFormat left = Format(&font, 1, 2);
    surface.DrawText(&upper, GetHeader(Header::Time), &right);
    surface.DrawText(&lower, GetHeader(Header::Task), &left);
    // The diagonal parts the cell between the two texts: the time header is right-aligned in the
    // upper half and the task header left-aligned in the lower one.
    handier->DrawLine(split, rect.top, rect.right, rect.bottom, m_lineColor);
    if (m_showPercent)
        handier->DrawLine(split, rect.top, split, rect.bottom, m_lineColor);
}

void CLQGanttTaskTable::DrawTexts(IGPSurface& surface, const CGPRect& row, IBDGanttTask& task, uint32_t color)
{
    CGPFont font(m_font);
    font.SetTextColor(color);
    if (m_showPercent) {
        const int32_t line = NarrowToInt32(int64_t{row.left} + m_percentWidth - 2);
        CGPHandierFor(surface)->DrawLine(line, row.top, line, row.bottom, m_lineColor);
        char percent[16];
        FormatString(percent, sizeof(percent), "%d%%", task.GetPercent());
        const CGPRect column(row.left, row.top, NarrowToInt32(int64_t{row.left} + m_percentWidth - 2),
                             row.bottom);
        const CGPTextFormat right = Format(&font, 3, 2);
        surface.DrawText(&column, percent, &right);
    }
    const CGPRect name(row.left, row.top, NarrowToInt32(int64_t{row.right} - 17), row.bottom);
    const CGPTextFormat right = Format(&font, 3, 2);
    surface.DrawText(&name, task.GetName(), &right);
}

void CLQGanttTaskTable::DrawExpander(IGPSurface& surface, const CGPRect& row, IBDGanttTask& task,
                                     uint32_t color)
{
    IBDPropBag* bag = task.GetAttributes();
    if (!task.HasChildren()) {
        // An empty rectangle replaces the box of a task that has lost its children, so a click at
        // the old place no longer finds it.
        if (bag != nullptr)
            bag->SetRect("expand_rect", CGPRect());
        return;
    }
    const int32_t left = NarrowToInt32(int64_t{row.right} - 14);
    const int32_t top = NarrowToInt32(row.top + (int64_t{row.Height()} - kExpanderBox) / 2);
    const CGPRect box(left, top, NarrowToInt32(int64_t{left} + kExpanderBox),
                      NarrowToInt32(int64_t{top} + kExpanderBox));
    CGPPen pen;
    pen.Set(1, 1, color, 0);
    surface.DrawRect(box.left, box.top, box.right, box.bottom, &pen);
    CGPHandierFor handier(surface);
    const int32_t middleX = NarrowToInt32(int64_t{left} + kExpanderBox / 2);
    const int32_t middleY = NarrowToInt32(int64_t{top} + kExpanderBox / 2);
    handier->DrawLine(NarrowToInt32(int64_t{left} + 2), middleY, NarrowToInt32(int64_t{box.right} - 2),
                      middleY, color);
    const bool expanded = bag != nullptr && bag->GetBool("expanded");
    // The upright stroke turns the minus into a plus for a collapsed task; a task without a bag
    // counts as collapsed.
    if (!expanded)
        handier->DrawLine(middleX, NarrowToInt32(int64_t{top} + 2), middleX,
                          NarrowToInt32(int64_t{box.bottom} - 2), color);
    // The box is in the coordinates of this drawing. A task hidden under a collapsed one keeps its
    // old box, but FindExpanderAt goes down only into expanded tasks and does not reach it.
    if (bag != nullptr)
        bag->SetRect("expand_rect", box);
}

void CLQGanttTaskTable::DrawRow(IGPSurface& surface, const CGPRect& row, int32_t chartRight,
                                IBDGanttTask& task, int depth)
{
    // The root's children have depth 0, and depth must not be negative. The ten colours repeat, so
    // depth 12 takes index 2.
    const uint32_t color = m_levelColors[depth % 10];
    CGPHandierFor handier(surface);
    const int32_t top = NarrowToInt32(int64_t{row.top} + 1);
    const int32_t bottom = NarrowToInt32(int64_t{row.bottom} - 1);
    // DrawRows draws the bar before this row, so the fill covers what reaches left into the table.
    // The strip, texts and expander must follow it to stay visible.
    handier->FillRect(row.left, top, row.right, bottom, m_fillColor);
    handier->FillRect(NarrowToInt32(int64_t{row.right} - kStripWidth), top, row.right, bottom, m_stripColor);
    DrawTexts(surface, row, task, color);
    if (m_rowLines) {
        CGPPen dotted;
        dotted.Set(3, 1, color, 0);
        // The dotted line leaves out the last 17 pixels of the table, where the expander stands,
        // and goes on from the table's right edge across the bars.
        surface.DrawLine(row.left, bottom, NarrowToInt32(int64_t{row.right} - 17), bottom, &dotted);
        surface.DrawLine(row.right, bottom, chartRight, bottom, &dotted);
    }
    DrawExpander(surface, row, task, color);
}
