/*
 * Draws the chart's data table under the plot. ApplyMargins shortens the plot by the rows the
 * table needs, which depends on layout.series being set beforehand, and Draw works back from the
 * resulting plot bottom to find the table's top. DrawGrid and DrawCells both start from that top
 * and use the same slot width, so lines and texts stay aligned.
 */
#include "gui/graph/chart/ChartTablePart.h"

#include <algorithm>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartText.h"
#include "gui/graph/chart/ChartValues.h"

namespace {

constexpr int kTableRow = 16;
constexpr int kLabelColumn = 46;

// For the other kinds the header row uses the 16 pixels the axis part reserves below the plot when
// shown. The bar chart needs that band for its value labels, so its table starts one row lower.
bool TableHasOwnHeaderRow(int kind)
{
    return kind == 2 || kind == 3 || kind == 7;
}

} // namespace

ChartTablePart::ChartTablePart()
{
    font.SetSize(9);
}

void ChartTablePart::ApplyMargins(ChartLayout& layout) const
{
    if (shown == 0)
        return;
    if (TableHasOwnHeaderRow(layout.kind))
        layout.plot.bottom -= kTableRow;
    layout.plot.bottom -= kTableRow * layout.series;
}

void ChartTablePart::Draw(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (shown == 0 || handier == nullptr)
        return;
    // With the axis shown, a rectangle bottom of 200 and 2 series, kind 0 has its plot bottom at
    // 178 - 32 = 146 and kind 3 at 130. Both tables then run from 146 to 194, which leaves the 6
    // pixel margin free.
    const int top = layout.plot.bottom + (TableHasOwnHeaderRow(layout.kind) ? kTableRow : 0);
    const int bottom = top + kTableRow * (layout.series + 1);
    DrawGrid(*handier, layout, top, bottom);
    DrawCells(surface, table, layout, top);
}

// The top and right lines, the bottom line, the left line from the bottom up to the header
// row, a line under each row and one left of each category column.
void ChartTablePart::DrawGrid(IGPSurfaceHandier& handier, const ChartLayout& layout, int top,
                              int bottom) const
{
    const CGPRect& plot = layout.plot;
    // The label column is as wide as the room the axis part keeps left of the plot when shown.
    const int left = plot.left - kLabelColumn;
    handier.DrawLine(plot.left, top, plot.right, top, color);
    handier.DrawLine(plot.right, top, plot.right, bottom, color);
    handier.DrawLine(left, bottom, plot.right, bottom, color);
    // The left line stops below the header row because the corner above the series labels stays
    // empty.
    handier.DrawLine(left, bottom, left, top + kTableRow, color);
    // Ends before bottom, whose line is already drawn.
    for (int y = top + kTableRow; y < bottom; y += kTableRow)
        handier.DrawLine(left, y, plot.right, y, color);
    const int slotWidth = CategorySlots(layout).width;
    for (int j = 0, x = plot.left; j < layout.categories; ++j, x += slotWidth)
        handier.DrawLine(x, top, x, bottom, color);
}

void ChartTablePart::DrawCells(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout, int top)
{
    const CGPRect& plot = layout.plot;
    const int slotWidth = CategorySlots(layout).width;
    IBDFieldList* fields = table.GetFieldList();
    for (int j = 0; j < layout.categories; ++j) {
        const char* name = fields != nullptr ? fields->GetName(kChartFirstValueColumn + j) : nullptr;
        const int x = plot.left + j * slotWidth;
        DrawChartText(surface, CGPRect(x, top, x + slotWidth, top + kTableRow), name != nullptr ? name : "",
                      font, 2, 3);
    }
    // One buffer serves every cell, so each text is drawn before the next FormatDouble call can
    // overwrite it.
    char value[64];
    for (int i = 0; i < layout.series; ++i) {
        IBDRecordData* record = table.GetRecord(i);
        // The row position comes from i, so a missing record leaves its row blank without moving
        // the rows after it.
        if (record == nullptr)
            continue;
        const int y = top + kTableRow * (i + 1);
        const char* label = record->GetText(1);
        DrawChartText(surface, CGPRect(plot.left - kLabelColumn, y, plot.left, y + kTableRow),
                      label != nullptr ? label : "", font, 1, 2);
        for (int j = 0; j < layout.categories; ++j) {
            const int x = plot.left + j * slotWidth;
            // The record formats its own value, so the clamping that ChartValue applies to plotted
            // numbers does not show here.
            const char* text = record->FormatDouble(kChartFirstValueColumn + j, value, sizeof value);
            DrawChartText(surface, CGPRect(x, y, x + slotWidth, y + kTableRow), text != nullptr ? text : "",
                          font, 2, 2);
        }
    }
}
