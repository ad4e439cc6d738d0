/*
 * Draws each series as a connected line with a square on each point. The base class supplies the
 * points from the scaled layout; the surface draws the lines with one shared pen, and its handier
 * fills the squares.
 */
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
    // Stays selected for all series, as the line calls take no pen.
    surface.SelectPen(&pen);
    std::vector<CGPPoint> points;
    for (int i = 0; i < layout.series; ++i) {
        IBDRecordData* record = Series(table, i);
        if (record == nullptr)
            continue;
        SlotPoints(record, layout, points);
        const uint32_t color = SeriesColor(record, i);
        // The lines through the points after the first, in one call rather than a LineTo each.
        if (!points.empty()) {
            surface.MoveTo(points[0].x, points[0].y);
            if (points.size() > 1)
                surface.PolylineTo(points.data() + 1, static_cast<int>(points.size() - 1));
        }
        // Filled after the line, so the squares lie over it.
        for (const CGPPoint& point : points)
            handier->FillRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3, color);
    }
    // Pairs with SelectPen, before the local pen is destroyed.
    surface.RevertPen();
}
