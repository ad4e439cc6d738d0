#pragma once

#include "gui/graph/chart/CChartBase.h"

// Kind 3: horizontal bars, one band per category from the top down, filled only.
class CChartBar final : public CChartBase
{
public:
    // Plot width over the range (over 100 for an empty range).
    void ComputeScale(ChartLayout& layout) override;
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;
};
