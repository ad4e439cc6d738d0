#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// The flip layout beside a yardstick in plain C++ of the same work: 100,000 steps forward
// or back in an irregular order (wrapping at the ends) over a flip of 1,000 pages outside
// any window (so no events), against a modular index over a std::vector of 1,000 pointers,
// reading the element each step.

namespace {

constexpr int32_t kFlipBenchPages = 1000;
constexpr int kFlipBenchSteps = 100000;

class BenchFlipPage final : public CLQWidgetRect
{
public:
    BenchFlipPage() : CLQWidgetRect(1) {}
};

// true steps forward, false back; the same for every run.
std::vector<bool> IrregularDirections()
{
    std::mt19937 random(20261213u);
    std::bernoulli_distribution forward(0.7);
    std::vector<bool> steps(kFlipBenchSteps);
    for (size_t index = 0; index < steps.size(); ++index)
        steps[index] = forward(random);
    return steps;
}

void BM_FlipSteps(benchmark::State& state)
{
    const std::vector<bool> steps = IrregularDirections();
    RefPtr<CLKLayoutFlip> flip = MakeRef<CLKLayoutFlip>(false, false, 1u);
    for (int32_t index = 0; index < kFlipBenchPages; ++index)
        (void)flip->InsertChild(MakeRef<BenchFlipPage>().Get(), false);
    for (auto _ : state) {
        for (bool forward : steps)
            benchmark::DoNotOptimize(forward ? flip->Next(true, false) : flip->Previous(true, false));
    }
    state.SetItemsProcessed(state.iterations() * kFlipBenchSteps);
}
BENCHMARK(BM_FlipSteps)->Unit(benchmark::kMicrosecond);

void BM_FlipStepsYardstick(benchmark::State& state)
{
    const std::vector<bool> steps = IrregularDirections();
    std::vector<RefPtr<BenchFlipPage>> pages;
    for (int32_t index = 0; index < kFlipBenchPages; ++index)
        pages.push_back(MakeRef<BenchFlipPage>());
    const auto count = static_cast<int32_t>(pages.size());
    int32_t current = 0;
    for (auto _ : state) {
        for (bool forward : steps) {
            const int32_t old = current;
            current = forward ? (current + 1) % count : (current + count - 1) % count;
            benchmark::DoNotOptimize(pages[static_cast<size_t>(current)].Get());
            benchmark::DoNotOptimize(old);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFlipBenchSteps);
}
BENCHMARK(BM_FlipStepsYardstick)->Unit(benchmark::kMicrosecond);

} // namespace
