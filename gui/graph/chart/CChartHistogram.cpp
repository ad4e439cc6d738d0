#include "gui/graph/chart/CChartHistogram.h"

#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

// Bars sit F = W / (R + 2) wide after a gap of F in their slot. A value that truncates to
// 0 draws nothing; a positive bar ends one pixel above the zero line unless the axis is
// shown (the axis line covers it), a negative one starts on it. With one series the bars
// take the palette in turn, moving on after each bar drawn.
void CChartHistogram::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    const ChartSlots slots = CategorySlots(layout);
    const int barWidth = slots.width / (layout.series + 2);
    const int zeroY = ChartZeroY(layout);
    CGPPen outline;
    outline.Set(1, 1, layout.lineColor, 0);
    const bool oneSeries = layout.series == 1;
    uint32_t singleColor = ChartPaletteColor(0);
    int slotLeft = layout.plot.left;
    for (int j = 0; j < layout.categories; ++j) {
        const int x = slotLeft + barWidth;
        for (int i = 0; i < layout.series; ++i) {
            IBDRecordData* record = Series(table, i);
            const double value = ChartValue(record, kChartFirstValueColumn + j);
            if (record == nullptr || SaturatingInt(value) == 0)
                continue;
            const int offset = ScaledOffset(value, layout.scale);
            const CGPRect bar =
                value > 0 ? CGPRect(x + i * barWidth, zeroY - offset, x + (i + 1) * barWidth,
                                    layout.axisShown != 0 ? zeroY : zeroY - 1)
                          : CGPRect(x + i * barWidth, zeroY, x + (i + 1) * barWidth, zeroY - offset - 1);
            handier->FillRect(bar, oneSeries ? singleColor : SeriesColor(record, i));
            handier->DrawRect(bar, &outline);
            if (oneSeries)
                singleColor = ChartPaletteColor(j + 1);
        }
        slotLeft += slots.width + (j < slots.remainder ? 1 : 0);
    }
}
