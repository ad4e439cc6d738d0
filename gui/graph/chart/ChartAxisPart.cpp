/*
 * Draws the chart's value axis with its ticks, numeric labels and category names. ApplyMargins
 * derives the plot rectangle afresh from the painted rectangle, so it has to run before the legend
 * and table parts, which subtract from that plot. Draw needs a layout whose range, step and scale
 * are settled, and picks the vertical or horizontal variant by kind. Both variants take their tick
 * values from ForEachAxisValue and differ in how they turn an offset into a position.
 */
#include "gui/graph/chart/ChartAxisPart.h"

#include <cstdint>
#include <cstdio>

#include "BD/IBDFieldList.h"
#include "BD/IBDTableData.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartText.h"
#include "gui/graph/chart/ChartValues.h"

namespace {

constexpr int kChartMargin = 6;
constexpr int kAxisLabelHeight = 16;
constexpr int kAxisLabelWidth = 46;
constexpr int kChartKindBar = 3;

// Kind 3 is absent because its value axis lies horizontally and Draw tests for it separately;
// kinds 2 and 7 match neither test and draw nothing.
bool HasValueAxis(int kind)
{
    return kind == 0 || kind == 1 || kind == 4 || kind == 5 || kind == 6;
}

// The name of category j (1-based): the field name of column j + 1; "" when none.
const char* CategoryName(IBDTableData& table, int category)
{
    IBDFieldList* fields = table.GetFieldList();
    const char* name = fields != nullptr ? fields->GetName(category + 1) : nullptr;
    return name != nullptr ? name : "";
}

// Calls label(offset, text) for 0, step, ... up to max, then for -step, -2 step, ... down to
// min when min is below 0; offsets are trunc(v * scale) from the zero line.
template <typename Label> void ForEachAxisValue(const ChartLayout& layout, Label label)
{
    // A layout that was never rounded still has step 0, which would keep the loops below from
    // ending.
    const int64_t step = layout.step > 0 ? layout.step : 1;
    char text[32];
    // The 64-bit counter can step past a max near the int limit without overflowing.
    for (int64_t v = 0; v <= layout.max; v += step) {
        (void)std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
        label(ScaledOffset(static_cast<double>(v), layout.scale), text);
    }
    if (layout.min == 0)
        return;
    // Starts at step so that zero is not labelled twice. With min -20 and step 10, v runs 10, 20
    // and the labels read -10, -20. Widening min before negating it keeps INT_MIN from
    // overflowing.
    for (int64_t v = step; v <= -int64_t{layout.min}; v += step) {
        (void)std::snprintf(text, sizeof text, "-%lld", static_cast<long long>(v));
        label(-ScaledOffset(static_cast<double>(v), layout.scale), text);
    }
}

} // namespace

ChartAxisPart::ChartAxisPart()
{
    font.SetSize(9);
}

void ChartAxisPart::ApplyMargins(ChartLayout& layout) const
{
    layout.plot.top = layout.rect.top + kChartMargin;
    // With the axis shown, a rectangle from 0 to 200 gives a plot bottom of 200 - 6 - 16 = 178
    // and, from a left edge of 0, a plot left of 52.
    layout.plot.bottom = layout.rect.bottom - kChartMargin - (shown != 0 ? kAxisLabelHeight : 0);
    layout.plot.left = layout.rect.left + kChartMargin + (shown != 0 ? kAxisLabelWidth : 0);
    layout.plot.right = layout.rect.right - kChartMargin;
}

void ChartAxisPart::Draw(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout)
{
    if (shown == 0)
        return;
    if (HasValueAxis(layout.kind))
        DrawVertical(surface, table, layout);
    else if (layout.kind == kChartKindBar)
        DrawHorizontal(surface, table, layout);
}

void ChartAxisPart::DrawVertical(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    const CGPRect& plot = layout.plot;
    handier->DrawLine(plot.left, plot.top, plot.left, plot.bottom, color);
    // With min -20, scale 2 and plot bottom 178 the zero line lies at 178 - 40 = 138.
    const int zeroY = ChartZeroY(layout);
    ForEachAxisValue(layout, [&](int offset, const char* text) {
        // Surface y grows downward, so a positive offset is subtracted to move up.
        const int y = zeroY - offset;
        handier->DrawLine(plot.left, y, plot.left + 2, y, color);
        DrawChartText(surface, CGPRect(plot.left - kAxisLabelWidth, y - 8, plot.left - 2, y + 8), text, font,
                      3, 1);
    });
    handier->DrawLine(plot.left, zeroY, plot.right, zeroY, color);
    // CategorySlots counts zero categories as one, so the division is defined even when the loop
    // below has nothing to draw.
    const int slotWidth = CategorySlots(layout).width;
    int x = plot.left;
    for (int j = 1; j <= layout.categories; ++j, x += slotWidth) {
        handier->DrawLine(x, zeroY - 2, x, zeroY, color);
        const char* name = CategoryName(table, j);
        // When the data table is shown, its header row already carries these names directly below
        // the plot.
        if (layout.tableShown == 0 && name[0] != '\0')
            DrawChartText(surface, CGPRect(x, zeroY + 2, x + slotWidth, zeroY + 16), name, font, 2, 1);
    }
}

// The bar chart's axis runs along the bottom; its category names stand left of the zero
// line in the order of the bands, top down.
void ChartAxisPart::DrawHorizontal(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    const CGPRect& plot = layout.plot;
    handier->DrawLine(plot.left, plot.bottom, plot.right, plot.bottom, color);
    const int zeroX = ChartZeroX(layout);
    ForEachAxisValue(layout, [&](int offset, const char* text) {
        const int x = zeroX + offset;
        handier->DrawLine(x, plot.bottom, x, plot.bottom - 2, color);
        // The box reaches 23 pixels to each side of the tick, which centres the number on it.
        DrawChartText(surface, CGPRect(x - 23, plot.bottom + 2, x + 23, plot.bottom + 16), text, font, 2, 1);
    });
    handier->DrawLine(zeroX, plot.top, zeroX, plot.bottom, color);
    const int bandHeight = plot.Height() / layout.categories;
    for (int j = 1; j <= layout.categories; ++j) {
        const int y = plot.top + (j - 1) * bandHeight;
        handier->DrawLine(zeroX, y, zeroX + 2, y, color);
        const char* name = CategoryName(table, j);
        // With plot top 6 and bands of 40, band 2 starts at 46 and its middle is 66, so the name
        // box spans 58 to 74.
        const int middle = y + bandHeight / 2;
        if (name[0] != '\0')
            DrawChartText(surface, CGPRect(zeroX - 48, middle - 8, zeroX - 2, middle + 8), name, font, 3, 2);
    }
}
