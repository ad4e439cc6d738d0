#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/RefPtr.h"
#include "gui/layouts/composites/CBDCalendarMonth.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/widgets/support/QuietTextEngine.h"

// The calendar beside a yardstick in plain C++ of the same work: 1,000 month changes, each
// the selection of a day of the month before or after chosen in an irregular order, and
// each refilling the 42 day texts; against formatting the same 42 day numbers into a
// std::vector<std::string> once per change. The calendar stands outside any window.

namespace {

constexpr int kCalendarBenchChanges = 1000;
constexpr int32_t kCalendarBenchCells = 42;

IGPWidgetImpl* MakeBenchDayText()
{
    return new CLQStatic<QuietTextEngine>(0, nullptr, 1);
}

// Cells of the other months (0-4 and 36-41); the same order for every run.
std::vector<int32_t> IrregularOtherMonthCells()
{
    std::mt19937 random(20261214u);
    const int32_t others[] = {0, 1, 2, 3, 4, 36, 37, 38, 39, 40, 41};
    std::uniform_int_distribution<size_t> pick(0, std::size(others) - 1);
    std::vector<int32_t> cells(kCalendarBenchChanges);
    for (int32_t& cell : cells)
        cell = others[pick(random)];
    return cells;
}

void BM_CalendarMonthChanges(benchmark::State& state)
{
    const std::vector<int32_t> cells = IrregularOtherMonthCells();
    auto calendar = RefPtr<CLQCalendar>::Adopt(new CLQCalendar(&MakeBenchDayText, 1));
    CBDCalendar* model = calendar->GetCalendar();
    for (auto _ : state) {
        for (int32_t cell : cells)
            model->SelectCell(cell);
        benchmark::DoNotOptimize(calendar->GetDayWidget(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kCalendarBenchChanges);
}
BENCHMARK(BM_CalendarMonthChanges)->Unit(benchmark::kMicrosecond);

void BM_CalendarMonthChangesYardstick(benchmark::State& state)
{
    const std::vector<int32_t> cells = IrregularOtherMonthCells();
    CBDCalendarMonth model(1);
    std::vector<std::string> texts(kCalendarBenchCells);
    char digits[16];
    for (auto _ : state) {
        for (int32_t cell : cells) {
            model.SelectCell(cell);
            for (int32_t i = 0; i < kCalendarBenchCells; ++i) {
                (void)std::snprintf(digits, sizeof digits, "%d", static_cast<int>(model.GetDayNumber(i)));
                texts[static_cast<size_t>(i)] = digits;
            }
            benchmark::DoNotOptimize(texts.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalendarBenchChanges);
}
BENCHMARK(BM_CalendarMonthChangesYardstick)->Unit(benchmark::kMicrosecond);

} // namespace
