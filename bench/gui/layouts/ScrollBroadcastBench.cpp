/*
 * Times a scroll controller passing each step on to the scrollers added to it, and a plain loop
 * that adds and clamps the same steps. Both benchmarks draw ranges and steps from the same
 * fixed-seed generators, so they work through identical input. The controller benchmark builds new
 * scrollers with the clock paused in each iteration, while the plain loop starts again from a
 * vector of zeros.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"
#include "gui/widgets/scrolling/IGPScrollerImpl.h"

// 100 000 ScrollBy broadcasts through one controller to 100 scrollers of irregular ranges,
// with irregular signed steps; the yardstick does the same clamped additions over a plain
// vector of floats.

namespace {

constexpr int kBroadcastScrollers = 100;
constexpr int kBroadcasts = 100000;

class BenchScroller final : public IGPScrollerImpl
{
public:
    explicit BenchScroller(int32_t range) { SetRange(nullptr, 0, range, 0); }
};

std::vector<int32_t> MakeBroadcastRanges()
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int32_t> range(50, 5000);
    std::vector<int32_t> ranges(kBroadcastScrollers);
    for (int32_t& value : ranges)
        value = range(random);
    return ranges;
}

std::vector<float> MakeBroadcastSteps()
{
    std::mt19937 random(29);
    // The bounds average +5 a step, so positions drift towards the upper end, yet the negative
    // steps still pull them back.
    std::uniform_real_distribution<float> step(-120.0f, 130.0f);
    std::vector<float> steps(kBroadcasts);
    for (float& value : steps)
        value = step(random);
    return steps;
}

void BM_ScrollByBroadcasts(benchmark::State& state)
{
    const std::vector<int32_t> ranges = MakeBroadcastRanges();
    const std::vector<float> steps = MakeBroadcastSteps();
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the controller so that it is destroyed after it: the controller is
        // handed raw pointers, and this vector owns the scrollers.
        std::vector<std::unique_ptr<BenchScroller>> scrollers;
        IGPScrollControllerImpl controller;
        controller.SetProportional(true, 0);
        for (int32_t range : ranges) {
            scrollers.push_back(std::make_unique<BenchScroller>(range));
            controller.AddScroller(true, scrollers.back().get());
        }
        state.ResumeTiming();
        for (float step : steps)
            controller.BroadcastScrollBy(nullptr, 0, step, false);
        benchmark::DoNotOptimize(scrollers.front()->GetPosition(0));
    }
}
BENCHMARK(BM_ScrollByBroadcasts)->Unit(benchmark::kMillisecond);

void BM_ScrollByYardstick(benchmark::State& state)
{
    const std::vector<int32_t> ranges = MakeBroadcastRanges();
    const std::vector<float> steps = MakeBroadcastSteps();
    for (auto _ : state) {
        std::vector<float> positions(ranges.size(), 0.0f);
        for (float step : steps) {
            // With range 50, a position of 40 and a step of 120 stops at 50, and a following step
            // of -70 stops at 0.
            for (size_t i = 0; i < positions.size(); ++i)
                positions[i] = std::clamp(positions[i] + step, 0.0f, static_cast<float>(ranges[i]));
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(positions.front());
    }
}
BENCHMARK(BM_ScrollByYardstick)->Unit(benchmark::kMillisecond);

} // namespace
