#include "gui/graph/chart/CChartArea.h"

#include <cstddef>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

void CChartArea::Measure(IBDTableData& table, ChartLayout& layout)
{
    if (layout.series < 2)
        return;
    m_savedMax = layout.max;
    m_savedMin = layout.min;
    // The stacked sums alone set the range, measured afresh on every draw.
    layout.max = 0;
    layout.min = 0;
    for (int j = 0; j < layout.categories; ++j) {
        double sum = 0.0;
        for (int i = 0; i < layout.series; ++i) {
            sum += ChartValue(Series(table, i), kChartFirstValueColumn + j);
            WidenChartRange(layout, SaturatingInt(sum));
        }
    }
    RoundChartRange(layout);
    m_saved = true;
}

// Every series has one point per category at its slot (x from plot.left, W apart), zero
// values included, so each layer lies on the one below category by category. The area of
// a series runs along its line and back along the previous line (the zero line for the
// first series).
void CChartArea::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr || !m_saved)
        return;
    const ChartSlots slots = CategorySlots(layout);
    const int zeroY = ChartZeroY(layout);
    const size_t count = static_cast<size_t>(layout.categories);
    m_previousLine.clear();
    for (size_t j = 0; j < count; ++j)
        m_previousLine.emplace_back(layout.plot.left + static_cast<int>(j) * slots.width, zeroY);
    std::vector<double> sums(count, 0.0);
    std::vector<CGPPoint> polygon;
    for (int i = 0; i < layout.series; ++i) {
        IBDRecordData* record = Series(table, i);
        if (record == nullptr)
            continue;
        polygon.clear();
        for (size_t j = 0; j < count; ++j) {
            sums[j] += ChartValue(record, kChartFirstValueColumn + static_cast<int>(j));
            polygon.emplace_back(m_previousLine[j].x, zeroY - ScaledOffset(sums[j], layout.scale));
        }
        for (size_t j = count; j-- > 0;)
            polygon.push_back(m_previousLine[j]);
        const uint32_t color = SeriesColor(record, i);
        handier->FillPolygon(polygon.data(), static_cast<int>(polygon.size()), color);
        polygon.push_back(polygon.front());
        handier->DrawPolyline(polygon.data(), static_cast<int>(polygon.size()), color);
        for (size_t j = 0; j < count; ++j)
            m_previousLine[j] = polygon[j];
    }
}

void CChartArea::AfterDraw(ChartLayout& layout)
{
    if (!m_saved)
        return;
    layout.max = m_savedMax;
    layout.min = m_savedMin;
    m_saved = false;
}
