#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The chart painter ("exchart", kind 8002): draws the chart control's table (one record per
// series: colour, label, then one value per category) as one of eight chart kinds, with a
// value axis, a legend right of the plot and an optional data table below it. The painter
// keeps its settings and its value range between draws. User-interface thread only.
class IGPPainterExChart : public IGPPainter
{
public:
    // 8002.
    virtual int32_t GetKind() = 0;
    // 0 histogram, 1 fold line, 2 pie, 3 bar, 4 dot, 5 curve, 6 stacked area, 7 rings.
    virtual int32_t GetChartKind() = 0;
    // Clamped to 0..7.
    virtual void SetChartKind(int32_t kind) = 0;
    // Each Hide stores the negation of its argument and answers what it stored; the matching
    // getter answers the stored flag.
    virtual bool HideValueAxis(bool hide) = 0;
    virtual bool IsValueAxisShown() = 0;
    virtual bool HideLegend(bool hide) = 0;
    virtual bool IsLegendShown() = 0;
    virtual bool HideDataTable(bool hide) = 0;
    virtual bool IsDataTableShown() = 0;
    // The point markers of the curve chart.
    virtual bool HideMarkers(bool hide) = 0;
    virtual bool AreMarkersShown() = 0;
    // ARGB of the plot background and the ring chart's centre.
    virtual uint32_t GetBackColor() = 0;
    virtual void SetBackColor(uint32_t color) = 0;

protected:
    virtual ~IGPPainterExChart() = default;
};
