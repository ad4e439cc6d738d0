#pragma once

#include "gui/graph/chart/CChartBase.h"

// Kind 7: the series as nested rings around one centre, the first innermost, with a disc
// in the back colour at the middle.
class CChartCirque final : public CChartBase
{
public:
    // The rings need no value scale.
    void ComputeScale(ChartLayout&) override {}
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;
};
