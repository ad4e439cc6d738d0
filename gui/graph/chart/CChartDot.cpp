/*
 * Marks the values of each series with filled squares in the series' colour, at the points the
 * base class computes from the measured and scaled layout.
 */
#include "gui/graph/chart/CChartDot.h"

#include <vector>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

void CChartDot::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    std::vector<CGPPoint> points;
    for (int i = 0; i < layout.series; ++i) {
        IBDRecordData* record = Series(table, i);
        if (record == nullptr)
            continue;
        SlotPoints(record, layout, points);
        const uint32_t color = SeriesColor(record, i);
        // A point at (50, 80) fills from (47, 77) to (53, 83).
        for (const CGPPoint& point : points)
            handier->FillRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3, color);
    }
}
