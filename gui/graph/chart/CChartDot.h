#pragma once

#include "gui/graph/chart/CChartBase.h"

// Kind 4: the fold line's squares without its lines.
class CChartDot final : public CChartBase
{
public:
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;
};
