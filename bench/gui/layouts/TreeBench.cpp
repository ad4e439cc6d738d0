/*
 * Measures how long a two-level tree widget takes to arrange, first from scratch and then after a
 * single leaf is altered, and sets a plain stack-based walk beside it. One vector of seeded random
 * heights feeds both sides in the same order, each branch's own height followed by those of its
 * leaves, so the widget tree and the index vectors describe the same rows. Trees are built outside
 * the timed part, and they are released before the widget registry is freed.
 */
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// A tree of B open branches of 100 leaves each, rows of irregular heights, beside a
// depth-first walk of the same shape over child index vectors giving each row its top:
// - a cold arrangement at 100 and 1,000 branches (10,100 and 101,000 nodes);
// - the 1,000-branch tree arranged again after one leaf changed its height.

namespace {

constexpr int kBranchSize = 100;

class BenchTreeLeaf final : public CLQWidgetRect
{
public:
    explicit BenchTreeLeaf(int32_t height) : CLQWidgetRect(1), m_height(height) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 40;
        *height = m_height;
        return true;
    }
    // Only stores the number; the caller has to mark the leaf's node dirty as well, as
    // BM_TreeOneNodeChanged does.
    void SetHeight(int32_t height) { m_height = height; }

private:
    int32_t m_height;
};

std::vector<int32_t> IrregularHeights(int64_t count)
{
    std::mt19937 random(20261213u);
    std::uniform_int_distribution<int32_t> height(8, 24);
    std::vector<int32_t> heights(static_cast<size_t>(count));
    for (int32_t& value : heights)
        value = height(random);
    return heights;
}

// The two vectors run in parallel: entry i of each belongs to the same leaf. Their pointers are
// borrowed and hold no reference, so they must not be used once the tree is released.
struct BenchTree
{
    RefPtr<CLKLayoutTree> tree;
    std::vector<CWidgetSeatTreeNode*> leaves;
    std::vector<BenchTreeLeaf*> leafWidgets;
};

// Needs at least branches * 101 heights, as the index is not checked. Branch 2, for example, takes
// heights[202] for itself and 203 to 302 for its leaves.
BenchTree MakeTree(int64_t branches, const std::vector<int32_t>& heights)
{
    BenchTree made{MakeRef<CLKLayoutTree>(1u), {}, {}};
    size_t next = 0;
    for (int64_t branch = 0; branch < branches; ++branch) {
        CWidgetSeatTreeNode* top =
            made.tree->AddNode(MakeRef<BenchTreeLeaf>(heights[next++]).Get(), nullptr, INT32_MAX);
        top->SetFoldOpen(true);
        for (int index = 0; index < kBranchSize; ++index) {
            auto leaf = MakeRef<BenchTreeLeaf>(heights[next++]);
            made.leaves.push_back(made.tree->AddNode(leaf.Get(), top, INT32_MAX));
            made.leafWidgets.push_back(leaf.Get());
        }
    }
    return made;
}

void BM_TreeColdArrangement(benchmark::State& state)
{
    const std::vector<int32_t> heights = IrregularHeights(state.range(0) * (kBranchSize + 1));
    // Tall enough for the largest case: 101,000 rows of at most 24 pixels come to 2,424,000.
    const CGPRect area(0, 0, 400, 3000000);
    for (auto _ : state) {
        state.PauseTiming();
        BenchTree made = MakeTree(state.range(0), heights);
        state.ResumeTiming();
        ArrangeWidget(made.tree.Get(), &area, 0, nullptr);
        state.PauseTiming();
        // Dropped while the clock is paused, so that tearing the tree down is not counted as
        // arrangement.
        made.tree = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * (kBranchSize + 1));
    FreeWidgetRegistry();
}
BENCHMARK(BM_TreeColdArrangement)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TreeOneNodeChanged(benchmark::State& state)
{
    const std::vector<int32_t> heights = IrregularHeights(state.range(0) * (kBranchSize + 1));
    const CGPRect area(0, 0, 400, 3000000);
    BenchTree made = MakeTree(state.range(0), heights);
    // The first, full arrangement is done before the loop, so the timed passes start from a tree
    // already laid out.
    ArrangeWidget(made.tree.Get(), &area, 0, nullptr);
    // With 1,000 branches this is leaf 50,000 of 100,000, the first leaf of branch 500 counting
    // from 0.
    const size_t middle = made.leaves.size() / 2;
    int32_t height = 10;
    for (auto _ : state) {
        // Alternates 11, 10, 11 and so on, so each pass after the first differs from the one
        // before by a pixel.
        height = height == 10 ? 11 : 10;
        made.leafWidgets[middle]->SetHeight(height);
        made.leaves[middle]->MarkDirty(true);
        ArrangeWidget(made.tree.Get(), &area, 0, nullptr);
    }
    // Released by hand because the local would otherwise outlive the registry call below.
    made.tree = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_TreeOneNodeChanged)->Arg(1000)->Unit(benchmark::kMillisecond);

// The yardstick: each row's top from a depth-first walk over child index vectors.
void BM_VectorTreeWalk(benchmark::State& state)
{
    const int64_t branches = state.range(0);
    const std::vector<int32_t> heights = IrregularHeights(branches * (kBranchSize + 1));
    // Node 0 is a root without a row, hence the extra entry; node n has its height at heights[n -
    // 1]. Branch 0 is node 1 with leaves 2 to 101, and branch 1 is node 102.
    std::vector<std::vector<int32_t>> children(heights.size() + 1);
    int32_t next = 1;
    for (int64_t branch = 0; branch < branches; ++branch) {
        const int32_t top = next++;
        children[0].push_back(top);
        for (int index = 0; index < kBranchSize; ++index)
            children[static_cast<size_t>(top)].push_back(next++);
    }
    std::vector<int32_t> tops(children.size());
    std::vector<int32_t> pending;
    for (auto _ : state) {
        int32_t y = 0;
        // The stack is popped from the back, so children go on in reverse to come off in their own
        // order.
        pending.assign(children[0].rbegin(), children[0].rend());
        while (!pending.empty()) {
            const int32_t node = pending.back();
            pending.pop_back();
            tops[static_cast<size_t>(node)] = y;
            y += heights[static_cast<size_t>(node - 1)];
            const std::vector<int32_t>& below = children[static_cast<size_t>(node)];
            // A node's leaves land above the remaining branches and are thus visited before the
            // next branch. Heights 10, 12 and 9 for a branch and its first two leaves give tops 0,
            // 10 and 22.
            pending.insert(pending.end(), below.rbegin(), below.rend());
        }
        benchmark::DoNotOptimize(tops.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * branches * (kBranchSize + 1));
}
BENCHMARK(BM_VectorTreeWalk)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
