#pragma once

#include <vector>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"

struct ChartLayout;

// The base of the eight chart kinds: measures the value range from the series that changed
// since the last draw (by their change counts) and lets the kind scale and draw.
class CChartBase
{
public:
    CChartBase() = default;
    virtual ~CChartBase() = default;
    CChartBase(const CChartBase&) = delete;
    CChartBase& operator=(const CChartBase&) = delete;

    // When a series' change count moved, or the series or categories are others than at
    // the last measure, the range is measured afresh from 0 over every value, so it
    // narrows when the data does; then it is rounded.
    virtual void Measure(IBDTableData& table, ChartLayout& layout);
    // The vertical kinds: plot height over the range (over 100 for an empty range).
    virtual void ComputeScale(ChartLayout& layout);
    virtual void Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout) = 0;
    virtual void AfterDraw(ChartLayout&) {}

protected:
    // The series' records in order; null records are skipped by the callers.
    static IBDRecordData* Series(IBDTableData& table, int index);
    // The series' points of the fold line, dot and curve charts: the first at plot.left +
    // W / 2, then W apart (one more pixel after each of the first slots), each value
    // above the zero line.
    static void SlotPoints(IBDRecordData* record, const ChartLayout& layout, std::vector<CGPPoint>& points);

private:
    // Records the series' change counts and the shape of the table; whether any moved.
    bool SeriesChanged(IBDTableData& table, const ChartLayout& layout);

    std::vector<int> m_seenChangeCounts; // per series at the last measure; 0 for a null record
    int m_seenCategories = -1;           // -1 before the first measure
};
