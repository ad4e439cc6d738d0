#include <cstdint>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "QUI/IQuiDate.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQCalendar.h"
#include "gui/controls/composite/CDTMultiEdit.h"
#include "gui/controls/composite/CQuiDate.h"
#include "gui/controls/composite/CQuiTime.h"
#include "gui/layouts/composites/DateTimeTextsOver.h"
#include "gui/layouts/spin/CLQSpin.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/support/QuietTextEngine.h"

// The date and time controls beside yardsticks in plain C++ of the same work. The date:
// 100,000 SetDate/GetDate round trips through the three field texts, against 100,000
// TimeToDate/DateTimeToTime round trips. The time: 10,000 steps through the spin (the
// path of its buttons), against 10,000 integer steps with "%02d" into a buffer. The
// controls stand outside any window, over the tests' engine without its call log.

namespace {

constexpr int kDateBenchTrips = 100000;
constexpr int kTimeBenchSteps = 10000;
constexpr int64_t kDateBenchStart = 1700000000; // 2023-11-14
constexpr int64_t kDateBenchDay = 86400;

const DateTimeTexts& QuietTexts()
{
    return DateTimeTextsOver<QuietTextEngine>();
}

void BM_DateFieldRoundTrips(benchmark::State& state)
{
    auto control = RefPtr<IQuiControl>::Adopt(CQuiDate::Create(nullptr, QuietTexts()));
    auto* date = dynamic_cast<IQuiDate*>(control.Get());
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < kDateBenchTrips; ++i) {
            date->SetDate(kDateBenchStart + (i % 4000) * kDateBenchDay);
            sum += date->GetDate();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DateFieldRoundTrips)->Unit(benchmark::kMillisecond);

void BM_DateFieldRoundTripsYardstick(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < kDateBenchTrips; ++i) {
            int year = 0;
            int month = 0;
            int day = 0;
            (void)TimeToDate(kDateBenchStart + (i % 4000) * kDateBenchDay, &year, &month, &day, false);
            sum += DateTimeToTime(year, month, day, 0, 0, 1, false);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DateFieldRoundTripsYardstick)->Unit(benchmark::kMillisecond);

void BM_TimeSpinSteps(benchmark::State& state)
{
    auto control = RefPtr<IQuiControl>::Adopt(CQuiTime::Create(nullptr, QuietTexts()));
    auto* spin = dynamic_cast<CLQSpin*>(WidgetFromControl(control.Get()));
    for (auto _ : state) {
        for (int i = 0; i < kTimeBenchSteps; ++i)
            spin->Step((i & 1) == 0 || (i % 7) == 0);
        benchmark::DoNotOptimize(spin);
    }
}
BENCHMARK(BM_TimeSpinSteps)->Unit(benchmark::kMillisecond);

void BM_TimeSpinStepsYardstick(benchmark::State& state)
{
    char buffer[16];
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTimeBenchSteps; ++i) {
            const bool up = (i & 1) == 0 || (i % 7) == 0;
            value = up ? (value + 1 == 60 ? 0 : value + 1) : (value == 0 ? 59 : value - 1);
            (void)std::snprintf(buffer, sizeof buffer, "%02d", value);
            benchmark::DoNotOptimize(buffer);
        }
    }
}
BENCHMARK(BM_TimeSpinStepsYardstick)->Unit(benchmark::kMillisecond);

} // namespace
