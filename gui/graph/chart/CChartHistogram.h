#pragma once

#include "gui/graph/chart/CChartBase.h"

// Kind 0: one upright bar per series in each category slot, outlined in the line colour.
class CChartHistogram final : public CChartBase
{
public:
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;
};
