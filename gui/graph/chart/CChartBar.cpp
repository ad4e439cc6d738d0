#include "gui/graph/chart/CChartBar.h"

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

void CChartBar::ComputeScale(ChartLayout& layout)
{
    const double range = static_cast<double>(layout.max) - static_cast<double>(layout.min);
    layout.scale = static_cast<float>(layout.plot.Width()) / static_cast<float>(range != 0.0 ? range : 100.0);
}

// A band is H = plot height / C high; the bar of series i lies F = H / (R + 2) high at
// (i + 1) F into its band. A value that truncates to 0 leaves its place empty.
void CChartBar::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    const int bandHeight = layout.plot.Height() / layout.categories;
    const int barHeight = bandHeight / (layout.series + 2);
    const int zeroX = ChartZeroX(layout);
    // One series takes the palette in turn, as the histogram's bars do.
    uint32_t singleColor = ChartPaletteColor(0);
    for (int j = 0; j < layout.categories; ++j) {
        const int bandTop = layout.plot.top + j * bandHeight;
        for (int i = 0; i < layout.series; ++i) {
            IBDRecordData* record = Series(table, i);
            const double value = ChartValue(record, kChartFirstValueColumn + j);
            if (record == nullptr || SaturatingInt(value) == 0)
                continue;
            const int offset = ScaledOffset(value, layout.scale);
            const int top = bandTop + (i + 1) * barHeight;
            const int bottom = bandTop + (i + 2) * barHeight;
            const uint32_t color = layout.series == 1 ? singleColor : SeriesColor(record, i);
            if (value > 0)
                handier->FillRect(zeroX, top, zeroX + offset, bottom, color);
            else
                handier->FillRect(zeroX + offset, top, zeroX + 1, bottom, color);
            if (layout.series == 1)
                singleColor = ChartPaletteColor(j + 1);
        }
    }
}
