#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDCalendar.h"
#include "common/object/RefPtr.h"
#include "common/text/LQCalendar.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/widgets/support/QuietTextEngine.h"

// The calendar beside a yardstick in plain C++ of the same work: 1,000 month changes, each
// a step to the month before or after chosen in an irregular order, and each refilling the
// 42 day texts; against laying out the same page and formatting its 42 day numbers into a
// std::vector<std::string> once per change. The calendar stands outside any window.

namespace {

constexpr int kCalendarBenchChanges = 1000;
constexpr int32_t kCalendarBenchCells = 42;

IGPWidgetImpl* MakeBenchDayText()
{
    return new CLQStatic<QuietTextEngine>(0, nullptr, 1);
}

// Steps back (false) or forward (true); the same order for every run.
std::vector<bool> IrregularMonthSteps()
{
    std::mt19937 random(20261214u);
    std::bernoulli_distribution forward(0.5);
    std::vector<bool> steps(kCalendarBenchChanges);
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = forward(random);
    return steps;
}

void StepMonth(bool forward, int* year, int* month)
{
    if (forward)
        NextMonth(year, month);
    else
        PrevMonth(year, month);
}

void BM_CalendarMonthChanges(benchmark::State& state)
{
    const std::vector<bool> steps = IrregularMonthSteps();
    auto calendar = RefPtr<CLQCalendar>::Adopt(new CLQCalendar(&MakeBenchDayText, 1));
    IBDCalendar* model = calendar->GetCalendar();
    for (auto _ : state) {
        for (bool forward : steps) {
            int year = model->GetYear(), month = model->GetMonth();
            StepMonth(forward, &year, &month);
            model->SetYear(year);
            model->SetMonth(month);
            model->SelectDay(1); // the read that recomputes the grid and refills the texts
        }
        benchmark::DoNotOptimize(calendar->GetDayWidget(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kCalendarBenchChanges);
}
BENCHMARK(BM_CalendarMonthChanges)->Unit(benchmark::kMicrosecond);

void BM_CalendarMonthChangesYardstick(benchmark::State& state)
{
    const std::vector<bool> steps = IrregularMonthSteps();
    std::vector<std::string> texts(kCalendarBenchCells);
    char digits[16];
    int year = 2026, month = 12;
    for (auto _ : state) {
        for (bool forward : steps) {
            StepMonth(forward, &year, &month);
            int before = year, beforeMonth = month;
            PrevMonth(&before, &beforeMonth);
            const int leading = DayOfWeek(year, month, 1) + 1;
            const int days = DaysInMonth(year, month);
            const int daysBefore = DaysInMonth(before, beforeMonth);
            for (int32_t i = 0; i < kCalendarBenchCells; ++i) {
                const int day = i < leading ? daysBefore - leading + 1 + i
                                            : (i < leading + days ? i - leading + 1 : i - leading - days + 1);
                (void)std::snprintf(digits, sizeof digits, "%d", day);
                texts[static_cast<size_t>(i)] = digits;
            }
            benchmark::DoNotOptimize(texts.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalendarBenchChanges);
}
BENCHMARK(BM_CalendarMonthChangesYardstick)->Unit(benchmark::kMicrosecond);

} // namespace
