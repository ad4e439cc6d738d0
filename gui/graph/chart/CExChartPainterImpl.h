#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPPainterExChart.h"
#include "gui/graph/chart/CChartBase.h"
#include "gui/graph/chart/ChartAxisPart.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartLegendPart.h"
#include "gui/graph/chart/ChartTablePart.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The chart painter. The context's item is the chart table (IBDTableData): one record per
// series (column 0 its colour, 0x01010001 for automatic; column 1 its label; then one
// double per category, named by the field names). Owned, not counted, like every painter.
class CExChartPainterImpl final : public CLQPainterImpl<IGPPainterExChart>
{
public:
    static constexpr int32_t kPainterKind = 8002;

    CExChartPainterImpl();

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

    int32_t GetKind() override { return kPainterKind; }
    int32_t GetChartKind() override { return m_layout.kind; }
    void SetChartKind(int32_t kind) override;
    bool HideValueAxis(bool hide) override { return StoreShown(m_axis.shown, hide); }
    bool IsValueAxisShown() override { return m_axis.shown != 0; }
    bool HideLegend(bool hide) override { return StoreShown(m_legend.shown, hide); }
    bool IsLegendShown() override { return m_legend.shown != 0; }
    bool HideDataTable(bool hide) override { return StoreShown(m_table.shown, hide); }
    bool IsDataTableShown() override { return m_table.shown != 0; }
    bool HideMarkers(bool hide) override { return StoreShown(m_layout.markers, hide); }
    bool AreMarkersShown() override { return m_layout.markers != 0; }
    uint32_t GetBackColor() override { return m_layout.backColor; }
    void SetBackColor(uint32_t color) override { m_layout.backColor = color; }

    // The working record, for inspection.
    const ChartLayout& GetLayout() const { return m_layout; }

private:
    static bool StoreShown(uint8_t& flag, bool hide);
    // The kind object matching the layout's kind, made anew when the kind changed.
    CChartBase* ChartForKind();

    int32_t m_chartKind = -1; // the kind of m_chart
    std::unique_ptr<CChartBase> m_chart;
    ChartLayout m_layout;
    ChartAxisPart m_axis;
    ChartLegendPart m_legend;
    ChartTablePart m_table;
};
