/*
 * Registers two pairs of Google Benchmark cases, each pair timing a control and then a yardstick
 * that does the same work on the data objects. Every iteration builds its whole object graph anew
 * and drops it when the RefPtr leaves scope, so creation and teardown fall inside the measured
 * time and nothing carries over to the next iteration. The cases share only the size constants, so
 * a pair stays comparable as long as both loops keep the same shape.
 */
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BD/IBDFieldList.h"
#include "BD/IBDGanttTask.h"
#include "BD/IBDRecordData.h"
#include "QUI/IQuiChart.h"
#include "QUI/IQuiGantt.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQTableData.h"
#include "gui/controls/dataviews/CQuiChart.h"
#include "gui/controls/dataviews/CQuiGantt.h"
#include "gui/controls/dataviews/DataViewMakers.h"

// The data-view controls beside the same work done on their data directly. The chart: a
// table of 100 series x 10,000 rows filled through IQuiChart::AddRow and SetValue, against
// CLQTableData filled through its own operations. The Gantt view: a tree of 10,000 tasks
// (100 under each of 100 top-level tasks) built through IQuiGantt::AddTask, against the
// same tree of the graph data's tasks built directly. The controls stand outside any window.

namespace {

// Together with the row count this gives 100 x 10,000 = 1,000,000 values set per iteration.
constexpr int kChartSeries = 100;
constexpr int kChartRows = 10000;
constexpr int kGanttBranches = 100;
// A branch counts as a task itself: 1 + 99 leaves makes 100, and 100 branches make 10,000.
constexpr int kGanttLeaves = 99;

void BM_ChartFilledThroughTheControl(benchmark::State& state)
{
    for (auto _ : state) {
        auto control = RefPtr<IQuiControl>::Adopt(CQuiChart::Create(nullptr));
        // Borrowed from the reference above, which must outlive every use of it.
        auto* chart = dynamic_cast<IQuiChart*>(control.Get());
        for (int series = 0; series < kChartSeries; ++series)
            chart->AddSeries("s");
        for (int row = 0; row < kChartRows; ++row) {
            const int32_t index = chart->AddRow("row");
            // Series columns start at 2, so series 5 of row 3 puts 8 into column 7.
            for (int series = 0; series < kChartSeries; ++series)
                chart->SetValue(index, 2 + series, static_cast<float>(row + series), 2);
        }
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_ChartFilledThroughTheControl)->Unit(benchmark::kMillisecond);

void BM_ChartFilledThroughTheControlYardstick(benchmark::State& state)
{
    for (auto _ : state) {
        auto table = RefPtr<IBDTableData>::Adopt(new CLQTableData("", 1));
        IBDFieldList* fields = table->GetFieldList();
        // These two leading fields take columns 0 and 1, which puts the first series at column 2
        // as on the control's side.
        fields->AddField("", BDFieldKind::Int, BDFieldNames::Any);
        fields->AddField("", BDFieldKind::Text, BDFieldNames::Any);
        for (int series = 0; series < kChartSeries; ++series) {
            fields->AddField("s", BDFieldKind::Double, BDFieldNames::Any);
            // Called once per field, not once for all 100, since the series are added one at a
            // time.
            table->OnFieldsAdded(1);
        }
        for (int row = 0; row < kChartRows; ++row) {
            const int index = table->AddRecord(nullptr);
            IBDRecordData* record = table->GetRecord(index);
            record->SetInt(0, 0x01010001);
            record->SetText(1, "row");
            // The largest sum, 9999 + 99 = 10098, is exact in a float, so the cast loses nothing.
            for (int series = 0; series < kChartSeries; ++series)
                record->SetDouble(2 + series, static_cast<float>(row + series), 2);
        }
        benchmark::DoNotOptimize(table.Get());
    }
}
BENCHMARK(BM_ChartFilledThroughTheControlYardstick)->Unit(benchmark::kMillisecond);

void BM_GanttTreeBuiltThroughTheControl(benchmark::State& state)
{
    for (auto _ : state) {
        auto control = RefPtr<IQuiControl>::Adopt(CQuiGantt::Create(nullptr));
        auto* view = dynamic_cast<IQuiGantt*>(control.Get());
        for (int branch = 0; branch < kGanttBranches; ++branch) {
            // A null parent makes a top-level task; the returned pointer then takes the leaves.
            IBDGanttTask* parent = view->AddTask("branch", nullptr);
            for (int leaf = 0; leaf < kGanttLeaves; ++leaf)
                view->AddTask("leaf", parent);
        }
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_GanttTreeBuiltThroughTheControl)->Unit(benchmark::kMillisecond);

void BM_GanttTreeBuiltThroughTheControlYardstick(benchmark::State& state)
{
    for (auto _ : state) {
        // The Gantt kind's own root task.
        auto made = RefPtr<IQXVObject>::Adopt(GetDataViewMakers().makeGanttTask());
        // The root comes on top of the 10,000 tasks; the branches hang from it.
        auto* root = dynamic_cast<IBDGanttTask*>(made.Get());
        for (int branch = 0; branch < kGanttBranches; ++branch) {
            IBDGanttTask* parent = root->AddChild("branch");
            for (int leaf = 0; leaf < kGanttLeaves; ++leaf)
                parent->AddChild("leaf");
        }
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_GanttTreeBuiltThroughTheControlYardstick)->Unit(benchmark::kMillisecond);

} // namespace
