#include "gui/graph/chart/CChartCirque.h"

#include <algorithm>

#include "BD/IBDRecordData.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/PieSlices.h"

// A ring is f = min(width, height) / (2 (R + 1)) wide; series n is a full pie of radius
// (n + 2) f, drawn from the last series in, so each inner pie covers the middle of the one
// outside it. The centre sits (R + 1) f above the plot's bottom.
void CChartCirque::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    const int ring = std::min(layout.plot.Width(), layout.plot.Height()) / ((layout.series + 1) * 2);
    const int centerX = layout.plot.left + layout.plot.Width() / 2;
    const int centerY = layout.plot.bottom - (layout.series + 1) * ring;
    for (int n = layout.series - 1; n >= 0; --n) {
        if (IBDRecordData* record = Series(table, n))
            FillSeriesPie(*handier, *record, layout, centerX, centerY, static_cast<double>(n + 2) * ring);
    }
    const CGPRect disc(centerX - ring, centerY - ring, centerX + ring, centerY + ring);
    handier->FillEllipse(disc, layout.backColor);
    CGPPen outline;
    outline.Set(1, 1, layout.lineColor, 0);
    handier->DrawEllipse(disc, &outline);
}
