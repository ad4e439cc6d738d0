#pragma once

#include <vector>

#include "gui/graph/chart/CChartBase.h"

// Kind 5: each series as a smooth curve through its points, with optional markers.
class CChartCurve final : public CChartBase
{
public:
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;

    // The polyline of the smooth curve through the points (see note [curve through points]);
    // empty for fewer than two points.
    static std::vector<CGPPoint> SmoothCurve(const std::vector<CGPPoint>& points);
};
