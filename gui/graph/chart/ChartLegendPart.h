#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"

class CChartBase;
struct ChartLayout;

// The legend: a box of 16-pixel entries right of the plot, centred on the painted
// rectangle's height.
class ChartLegendPart
{
public:
    // 72 pixels off the plot's right when shown.
    void ApplyMargins(ChartLayout& layout) const;
    // Categories for one series or the pie and ring charts, series otherwise; the pie and
    // ring charts with two series or more list both, series first.
    void Draw(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout);

    CChartBase* chart = nullptr; // the kind in use, set on each draw; borrowed
    uint8_t shown = 1;
    uint32_t color = 0xFF000000;
    CGPFont font; // the default size

private:
    struct Box;
    void DrawSeries(IGPSurface& surface, IBDTableData& table, const Box& box, int first, bool numbered);
    void DrawCategories(IGPSurface& surface, IBDTableData& table, const Box& box, int first, int count);
    void DrawEntry(IGPSurface& surface, const Box& box, int row, const char* text, uint32_t swatch,
                   const char* number);
};
