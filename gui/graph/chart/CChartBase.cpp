/*
 * Keeps a chart's value range in step with its table and turns values into pixels for the derived
 * kinds. Measure widens the layout's range only when change counts or the table's shape moved;
 * ComputeScale then divides the plot height by that range, and SlotPoints uses the scale, so it
 * has to run last.
 */
#include "gui/graph/chart/CChartBase.h"

#include <cstddef>

#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

void CChartBase::Measure(IBDTableData& table, ChartLayout& layout)
{
    if (SeriesChanged(table, layout)) {
        layout.max = 0;
        layout.min = 0;
        for (int i = 0; i < layout.series; ++i) {
            IBDRecordData* record = Series(table, i);
            if (record == nullptr)
                continue;
            for (int j = 0; j < layout.categories; ++j)
                WidenChartRange(layout, SaturatingInt(ChartValue(record, kChartFirstValueColumn + j)));
        }
    }
    RoundChartRange(layout);
}

bool CChartBase::SeriesChanged(IBDTableData& table, const ChartLayout& layout)
{
    // Both tests must come before the resize and the store below, which would make them false.
    bool changed = m_seenChangeCounts.size() != static_cast<size_t>(layout.series) ||
                   m_seenCategories != layout.categories;
    m_seenChangeCounts.resize(static_cast<size_t>(layout.series), 0);
    m_seenCategories = layout.categories;
    // Runs to the end even once a change is found, so that each count is stored for the next draw.
    for (int i = 0; i < layout.series; ++i) {
        IBDRecordData* record = Series(table, i);
        const int changeCount = record != nullptr ? record->GetChangeCount() : 0;
        int& seen = m_seenChangeCounts[static_cast<size_t>(i)];
        changed = changed || changeCount != seen;
        seen = changeCount;
    }
    return changed;
}

void CChartBase::ComputeScale(ChartLayout& layout)
{
    // Subtracts as doubles, since max - min could overflow an int. A height of 200 over a range of
    // 0 to 50 gives a scale of 4.
    const double range = static_cast<double>(layout.max) - static_cast<double>(layout.min);
    layout.scale =
        static_cast<float>(layout.plot.Height()) / static_cast<float>(range != 0.0 ? range : 100.0);
}

IBDRecordData* CChartBase::Series(IBDTableData& table, int index)
{
    return table.GetRecord(index);
}

void CChartBase::SlotPoints(IBDRecordData* record, const ChartLayout& layout, std::vector<CGPPoint>& points)
{
    points.resize(static_cast<size_t>(layout.categories > 0 ? layout.categories : 0));
    const ChartSlots slots = CategorySlots(layout);
    const int zeroY = ChartZeroY(layout);
    const float scale = layout.scale;
    // With plot.left 0, width 33 and remainder 1, x runs 16, 50, 83.
    int x = layout.plot.left + slots.width / 2;
    CGPPoint* point = points.data();
    for (int j = 0; j < layout.categories; ++j, ++point) {
        point->x = x;
        point->y = zeroY - ScaledOffset(ChartValue(record, kChartFirstValueColumn + j), scale);
        x += slots.width + (j < slots.remainder ? 1 : 0);
    }
}
