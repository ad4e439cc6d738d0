/*
 * Fills one record's values as adjoining pie slices, each taking the share of the full turn that
 * its value has in the sum.
 */
#include "gui/graph/chart/PieSlices.h"

#include <cmath>

#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

namespace {

constexpr double kFullTurn = 6.2831853071796;
constexpr double kZeroSum = 1e-9;

} // namespace

void FillSeriesPie(IGPSurfaceHandier& handier, IBDRecordData& record, const ChartLayout& layout, int centerX,
                   int centerY, double radius)
{
    double sum = 0.0;
    for (int j = 0; j < layout.categories; ++j)
        sum += ChartValue(&record, kChartFirstValueColumn + j);
    // Values can cancel out, as 5 and -5 do, and the sum is a divisor below.
    if (std::fabs(sum) <= kZeroSum || !std::isfinite(sum))
        return;
    const int half = SaturatingInt(radius);
    const CGPRect square(centerX - half, centerY - half, centerX + half, centerY + half);
    CGPPoint previous(centerX, centerY - SaturatingInt(radius));
    double angle = 0.0;
    for (int j = 0; j < layout.categories; ++j) {
        // The angle accumulates: values 1 and 3 give a quarter turn, ending at 3 o'clock, then a
        // full turn back to the top.
        angle += ChartValue(&record, kChartFirstValueColumn + j) / sum * kFullTurn;
        const CGPPoint next(centerX + SaturatingInt(std::sin(angle) * radius),
                            centerY - SaturatingInt(std::cos(angle) * radius));
        handier.FillPie(square, next, previous, ChartPaletteColor(j));
        // Reusing the end point makes neighbouring slices meet exactly.
        previous = next;
    }
}
