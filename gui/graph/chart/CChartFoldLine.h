#pragma once

#include "gui/graph/chart/CChartBase.h"

// Kind 1: each series as a line through its points in the line colour, with a square in
// the series colour at every point.
class CChartFoldLine final : public CChartBase
{
public:
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;
};
