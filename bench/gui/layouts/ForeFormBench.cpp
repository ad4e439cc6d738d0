/*
 * Times two widget layouts and, for each, a plain vector loop that serves as its yardstick.
 * Generators with fixed seeds make the inputs, so a layout and its yardstick run at the same count
 * work on identical turns or lengths. Leaves of preset size fill the layouts, which keeps
 * measuring cheap. Setup stays out of the measured time: before the loop for the activations and
 * both yardsticks, in paused stretches for the form.
 */
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/form/CLKLayoutForm.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// The fore and form layouts beside yardsticks in plain C++ of the same work:
// - 10,000 exclusive activations cycling in an irregular order through N shown fore seats
//   (100 and 1,000), against moving the element to the front of a std::vector of N
//   pointers and clearing an array of N flags for each;
// - a cold two-pass arrangement of a fresh form of N rows (1,000 and 10,000) of two cells
//   of irregular widths, against two prefix sums over std::vector<int> of the same lengths.

namespace {

constexpr int kActivations = 10000;

// A leaf with a fixed content size.
class BenchForeFormLeaf final : public CLQWidgetRect
{
public:
    BenchForeFormLeaf(int32_t width, int32_t height) : CLQWidgetRect(1), m_size{width, height} {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
        return true;
    }

private:
    int32_t m_size[2];
};

// kActivations indexes below count in no order, the same for every run.
std::vector<int32_t> IrregularTurns(int32_t count)
{
    std::mt19937 random(20261213u);
    // Both ends are inclusive, so count must be at least 1: a count of 0 would give the invalid
    // range 0 to -1.
    std::uniform_int_distribution<int32_t> index(0, count - 1);
    std::vector<int32_t> turns(kActivations);
    for (int32_t& turn : turns)
        turn = index(random);
    return turns;
}

// Lengths from 1 to 40; the seed selects the sequence. The form benchmarks both pass 7 for widths
// and 11 for heights, which keeps their data equal.
std::vector<int32_t> IrregularLengths(int64_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> length(1, 40);
    std::vector<int32_t> lengths(static_cast<size_t>(count));
    for (int32_t& value : lengths)
        value = length(random);
    return lengths;
}

void BM_ForeExclusiveActivations(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    const std::vector<int32_t> turns = IrregularTurns(count);
    RefPtr<CLKLayoutFore> fore = MakeRef<CLKLayoutFore>();
    // Bare pointers that own nothing: fore has to outlive their use in the loop.
    std::vector<IGPWidgetSeatImpl*> seats;
    for (int32_t index = 0; index < count; ++index) {
        seats.push_back(fore->InsertChild(MakeRef<BenchForeFormLeaf>(10, 10).Get(), false));
        fore->ShowSeat(seats.back(), true, true);
    }
    for (auto _ : state)
        for (int32_t turn : turns)
            fore->ActivateSeat(seats[static_cast<size_t>(turn)], true, true);
    state.SetItemsProcessed(state.iterations() * kActivations);
}
BENCHMARK(BM_ForeExclusiveActivations)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_VectorMoveToFront(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    const std::vector<int32_t> turns = IrregularTurns(count);
    std::vector<int32_t> values(static_cast<size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    // Holds addresses into values, so values must not grow or be reallocated from here on.
    std::vector<const int32_t*> order;
    for (const int32_t& value : values)
        order.push_back(&value);
    std::vector<uint8_t> flags(static_cast<size_t>(count));
    // The order is not reset between iterations; each starts from what the previous one left.
    for (auto _ : state) {
        for (int32_t turn : turns) {
            const int32_t* wanted = &values[static_cast<size_t>(turn)];
            // Always found, since order stays a permutation of the addresses in values; the search
            // costs more the further back the element lies.
            auto found = std::find(order.begin(), order.end(), wanted);
            // Shifts the elements before found back by one and keeps their order: 0 1 2 3 with
            // turn 2 becomes 2 0 1 3.
            std::rotate(order.begin(), found, found + 1);
            // Clearing every flag before setting one leaves exactly one set, the exclusive part of
            // the work.
            std::fill(flags.begin(), flags.end(), uint8_t{0});
            flags[static_cast<size_t>(turn)] = 1;
        }
        benchmark::DoNotOptimize(order.data());
        benchmark::DoNotOptimize(flags.data());
    }
    state.SetItemsProcessed(state.iterations() * kActivations);
}
BENCHMARK(BM_VectorMoveToFront)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Needs two widths per height: row 3 takes widths[6] and widths[7]. Both cells and the row's own
// leaf share the row's height.
RefPtr<CLKLayoutForm> MakeForm(const std::vector<int32_t>& widths, const std::vector<int32_t>& heights)
{
    RefPtr<CLKLayoutForm> form = MakeRef<CLKLayoutForm>(1u);
    for (size_t row = 0; row < heights.size(); ++row) {
        IGPWidgetSeatImpl* seat = form->InsertChild(MakeRef<BenchForeFormLeaf>(4, heights[row]).Get(), false);
        for (size_t cell = 0; cell < 2; ++cell)
            (void)form->AddCell(seat, MakeRef<BenchForeFormLeaf>(widths[row * 2 + cell], heights[row]).Get(),
                                false);
    }
    return form;
}

void BM_FormColdArrangement(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularLengths(state.range(0) * 2, 7u);
    const std::vector<int32_t> heights = IrregularLengths(state.range(0), 11u);
    // Tall enough for the leaves' heights: 10,000 rows of at most 40 come to 400,000.
    const CGPRect area(0, 0, 400, 1 << 30);
    for (auto _ : state) {
        state.PauseTiming();
        // Built anew each time, because a form already arranged would no longer be a cold start.
        RefPtr<CLKLayoutForm> form = MakeForm(widths, heights);
        state.ResumeTiming();
        ArrangeWidget(form.Get(), &area, 0, nullptr);
        state.PauseTiming();
        // Released while the clock is stopped; left to the end of the scope, the teardown would be
        // timed.
        form = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormColdArrangement)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FormPrefixSums(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularLengths(state.range(0) * 2, 7u);
    const std::vector<int32_t> heights = IrregularLengths(state.range(0), 11u);
    std::vector<int32_t> lefts(widths.size());
    std::vector<int32_t> tops(heights.size());
    for (auto _ : state) {
        // Each entry gets the sum of those before it: 5, 7, 3 gives 0, 5, 12. The widths run on as
        // one sequence across all rows.
        std::exclusive_scan(widths.begin(), widths.end(), lefts.begin(), 0);
        std::exclusive_scan(heights.begin(), heights.end(), tops.begin(), 0);
        benchmark::DoNotOptimize(lefts.data());
        benchmark::DoNotOptimize(tops.data());
    }
    // Counts rows, not cells, as the form benchmark does, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormPrefixSums)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
