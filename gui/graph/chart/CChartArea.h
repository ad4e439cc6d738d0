#pragma once

#include <vector>

#include "gui/graph/chart/CChartBase.h"

// Kind 6: the series stacked on each other as filled areas, the first on the zero line.
// Its range is that of the running sums, for one draw only: AfterDraw puts the range
// measured before back.
class CChartArea final : public CChartBase
{
public:
    // Needs two series or more; with fewer it changes nothing and nothing is drawn.
    void Measure(IBDTableData& table, ChartLayout& layout) override;
    void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) override;
    void AfterDraw(ChartLayout& layout) override;

private:
    int m_savedMax = 0;
    int m_savedMin = 0;
    bool m_saved = false;
    std::vector<CGPPoint> m_previousLine; // the top line of the last stacked series
};
