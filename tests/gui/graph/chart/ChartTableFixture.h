#pragma once

#include <string>
#include <vector>

#include "BD/IBDTableData.h"
#include "GP/PainterContext.h"
#include "common/object/RefPtr.h"
#include "gui/graph/chart/CExChartPainterImpl.h"
#include "gui/painting/support/SpySurface.h"

// A chart table as the chart control lays it out: colour, label, then one double column per
// category; every series gets the automatic colour.
RefPtr<IBDTableData> MakeChartTable(const std::vector<std::string>& categories,
                                    const std::vector<std::vector<double>>& series);

// The calls of one draw of the painter over the table into the rectangle.
SpySurface::Calls DrawChart(CExChartPainterImpl& painter, IBDTableData* table, const CGPRect& rect);

// The calls starting with the prefix, in order.
SpySurface::Calls CallsStartingWith(const SpySurface::Calls& calls, const std::string& prefix);

// The texts of the DrawText calls, in order.
std::vector<std::string> DrawnTexts(const SpySurface::Calls& calls);
