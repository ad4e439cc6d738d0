#include "gui/graph/chart/CChartPie.h"

#include <algorithm>
#include <cmath>

#include "BD/IBDRecordData.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"
#include "gui/graph/chart/PieSlices.h"

// The grid has ceil(sqrt(R)) columns and as many rows as the series need, exchanged when
// the plot is narrower than tall. Cells are plot width / columns wide as a float (right
// edges truncated) and a whole fraction of the height high. Without series there is no grid
// (and no division by a column count of 0).
void CChartPie::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr || layout.series <= 0)
        return;
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(layout.series))));
    int rows = (layout.series + columns - 1) / columns;
    if (layout.plot.Width() < layout.plot.Height())
        std::swap(rows, columns);
    const float cellWidth = static_cast<float>(layout.plot.Width()) / static_cast<float>(columns);
    const int cellHeight = layout.plot.Height() / rows;
    for (int n = 0; n < layout.series; ++n) {
        IBDRecordData* record = Series(table, n);
        if (record == nullptr)
            continue;
        const int row = n / columns;
        const int column = n % columns;
        const int left =
            layout.plot.left + SaturatingInt(static_cast<double>(cellWidth * static_cast<float>(column)));
        const int right =
            layout.plot.left + SaturatingInt(static_cast<double>(cellWidth * static_cast<float>(column + 1)));
        const int top = layout.plot.top + row * cellHeight;
        const int width = right - left;
        const double radius = std::min(width, cellHeight) / 2.0;
        FillSeriesPie(*handier, *record, layout, left + width / 2, top + cellHeight / 2, radius);
    }
}
