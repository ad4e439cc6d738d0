#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "DecoratedLeaves.h"
#include "gui/widgets/fold/CLWFold.h"

// The bordered leaves of the decoration benchmark, each wrapped in a fold with two closed
// folds across it (rows of irregular starts and lengths, no fold widgets), so that every
// leaf draws in three bands; beside it the yardstick: the same leaves drawn without folds.

namespace {

struct FoldedLeaves
{
    FoldedLeaves()
    {
        std::mt19937 random(211);
        for (size_t i = 0; i < leaves.borders.size(); ++i) {
            RefPtr<CLWFold> fold = MakeRef<CLWFold>(leaves.borders[i].Get(), 1u);
            const int32_t height = leaves.rects[i].Height();
            // Both ranges lie inside the leaf: leaves are at least 16 high.
            std::uniform_int_distribution<int32_t> first(1, height / 3);
            std::uniform_int_distribution<int32_t> length(1, 4);
            const auto start = static_cast<uint32_t>(first(random));
            const auto firstLength = static_cast<uint32_t>(length(random));
            std::uniform_int_distribution<int32_t> after(static_cast<int32_t>(start + firstLength) + 1,
                                                         height - 5);
            const auto second = static_cast<uint32_t>(after(random));
            const auto secondLength = static_cast<uint32_t>(length(random));
            (void)fold->AddFold(kFoldAlongY, start, firstLength, nullptr, false);
            (void)fold->AddFold(kFoldAlongY, second, secondLength, nullptr, false);
            // The empty leaves measure nothing of their own: the fold shows its leaf's
            // rectangle less the folded rows.
            leaves.rects[i].bottom -= static_cast<int32_t>(firstLength + secondLength);
            ArrangeWidget(fold.Get(), &leaves.rects[i], 0, nullptr);
            folds.push_back(fold);
        }
    }
    ~FoldedLeaves() { folds.clear(); }

    DecoratedLeaves leaves;
    std::vector<RefPtr<CLWFold>> folds;
};

void DrawFoldedLeaves(benchmark::State& state)
{
    FoldedLeaves folded;
    ClippingMemorySurface surface;
    for (auto _ : state) {
        folded.leaves.DrawAll(surface, folded.folds);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDecoratedLeaves);
    ReportFills(state, surface);
}
BENCHMARK(DrawFoldedLeaves)->Unit(benchmark::kMillisecond);

void DrawTheSameLeavesWithoutFolds(benchmark::State& state)
{
    DrawBorderedLeavesBody(state);
}
BENCHMARK(DrawTheSameLeavesWithoutFolds)->Unit(benchmark::kMillisecond);

} // namespace
