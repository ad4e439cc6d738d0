#pragma once

#include "gui/graph/chart/CChartBase.h"

// Kind 2: one pie per series in a grid of cells filled row by row.
class CChartPie final : public CChartBase
{
public:
    // The pie needs no value scale.
    void ComputeScale(ChartLayout&) override {}
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;
};
