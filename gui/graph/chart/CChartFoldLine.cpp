#include "gui/graph/chart/CChartFoldLine.h"

#include <cstddef>

#include <vector>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

void CChartFoldLine::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    CGPPen pen;
    pen.Set(1, 1, layout.lineColor, 0);
    surface.SelectPen(&pen);
    std::vector<CGPPoint> points;
    for (int i = 0; i < layout.series; ++i) {
        IBDRecordData* record = Series(table, i);
        if (record == nullptr)
            continue;
        SlotPoints(record, layout, points);
        const uint32_t color = SeriesColor(record, i);
        for (size_t k = 0; k < points.size(); ++k) {
            if (k == 0)
                surface.MoveTo(points[k].x, points[k].y);
            else
                surface.LineTo(points[k].x, points[k].y);
        }
        for (const CGPPoint& point : points)
            handier->FillRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3, color);
    }
    surface.RevertPen();
}
