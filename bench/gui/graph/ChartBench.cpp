#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "GP/PainterContext.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQTableData.h"
#include "gui/graph/chart/CExChartPainterImpl.h"
#include "gui/graph/chart/ChartValues.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/painting/surface/CGPSurfaceHandier.h"

// The chart painter beside a yardstick: a fold-line chart of 100 series x 1,000 categories
// redrawn with no series changed (the change counts spare the range scan), against the same
// polylines and point squares drawn directly through the handier from the table's values;
// and the first draw, which scans every series. The surface draws nothing, so the figures
// are the painter's own work.

namespace {

constexpr int kChartBenchSeries = 100;
constexpr int kChartBenchCategories = 1000;
const CGPRect kChartBenchRect(0, 0, 1600, 900);

// The front's handier without a recording to keep.
class SinkHandier final : public CGPSurfaceHandier
{
public:
    using CGPSurfaceHandier::CGPSurfaceHandier;
    void BeginRecording() override {}
    void EndRecording() override {}
    void ReplayRecording() override {}
};

// A surface that takes every call and draws nothing, with the front's handier over it.
class SinkSurface final : public NullSurface
{
public:
    IGPSurfaceHandier* GetHandier() override { return &m_handier; }

private:
    SinkHandier m_handier{*this};
};

RefPtr<IBDTableData> MakeBenchTable()
{
    auto table = RefPtr<IBDTableData>::Adopt(new CLQTableData("", 1));
    IBDFieldList* fields = table->GetFieldList();
    fields->AddField("", BDFieldKind::Int, BDFieldNames::Any);
    fields->AddField("", BDFieldKind::Text, BDFieldNames::Any);
    for (int j = 0; j < kChartBenchCategories; ++j)
        fields->AddField("c", BDFieldKind::Double, BDFieldNames::Any);
    for (int i = 0; i < kChartBenchSeries; ++i) {
        IBDRecordData* record = table->GetRecord(table->AddRecord(nullptr));
        record->SetInt(0, static_cast<int32_t>(kChartAutomaticColor));
        for (int j = 0; j < kChartBenchCategories; ++j)
            record->SetDouble(j + 2, static_cast<double>((i * 7 + j * 13) % 97), 0);
    }
    return table;
}

void BM_ChartFoldLineFirstDraw(benchmark::State& state)
{
    RefPtr<IBDTableData> table = MakeBenchTable();
    SinkSurface surface;
    for (auto _ : state) {
        CExChartPainterImpl painter;
        painter.SetChartKind(1);
        PainterContext context{0, nullptr, nullptr, table.Get(), nullptr};
        painter.Draw(&surface, &kChartBenchRect, &context);
    }
}
BENCHMARK(BM_ChartFoldLineFirstDraw)->Unit(benchmark::kMillisecond);

void BM_ChartFoldLineRedraw(benchmark::State& state)
{
    RefPtr<IBDTableData> table = MakeBenchTable();
    SinkSurface surface;
    CExChartPainterImpl painter;
    painter.SetChartKind(1);
    PainterContext context{0, nullptr, nullptr, table.Get(), nullptr};
    painter.Draw(&surface, &kChartBenchRect, &context);
    for (auto _ : state)
        painter.Draw(&surface, &kChartBenchRect, &context);
}
BENCHMARK(BM_ChartFoldLineRedraw)->Unit(benchmark::kMillisecond);

void BM_ChartFoldLineYardstick(benchmark::State& state)
{
    RefPtr<IBDTableData> table = MakeBenchTable();
    SinkSurface surface;
    IGPSurfaceHandier* handier = surface.GetHandier();
    const int width = kChartBenchRect.Width() - 130;
    const int slot = width / kChartBenchCategories;
    const float scale = static_cast<float>(kChartBenchRect.Height() - 28) / 100.0f;
    std::vector<CGPPoint> points(kChartBenchCategories);
    for (auto _ : state) {
        for (int i = 0; i < kChartBenchSeries; ++i) {
            IBDRecordData* record = table->GetRecord(i);
            const uint32_t color = SeriesColor(record, i);
            for (int j = 0; j < kChartBenchCategories; ++j) {
                const double value = record->GetDouble(j + 2, nullptr);
                points[static_cast<size_t>(j)] = CGPPoint(
                    52 + slot / 2 + j * slot, 872 - static_cast<int>(static_cast<float>(value) * scale));
            }
            handier->DrawPolyline(points.data(), kChartBenchCategories, 0xFF000000);
            for (const CGPPoint& point : points)
                handier->FillRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3, color);
        }
    }
}
BENCHMARK(BM_ChartFoldLineYardstick)->Unit(benchmark::kMillisecond);

} // namespace
