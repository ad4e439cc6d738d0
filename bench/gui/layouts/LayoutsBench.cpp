#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/lists/CLQWidgetArray.h"
#include "gui/layouts/lists/CLQWidgetList.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// The layouts' costs on irregular rows, each beside a yardstick in plain C++ of the same
// work on the same lengths:
// - a cold two-pass arrangement of a fresh horizontal box of N leaves of mixed widths, at
//   1,000 and 10,000 leaves (linear in the leaves), against the same widths laid out by
//   prefix sums over a std::vector<int>;
// - the arrangement again with nothing changed, counting the seat passes that still run:
//   the box arranged alone (its own row is walked again) and seated in a column as in a
//   window's tree (its seat need not run);
// - GetSeatAt(i) for every i of a 10,000-seat list, walked from the front each time;
// - 10,000 insertions at position 0 of a widget array, against std::vector::insert at the
//   front.

namespace {

constexpr int16_t kSpacing = 3;

// Counts every widget pass entry the leaves run.
int64_t g_leafPasses = 0;

// A leaf with a fixed content size that counts its passes.
class BenchBoxLeaf final : public CLQWidgetRect
{
public:
    BenchBoxLeaf(int32_t width, int32_t height) : CLQWidgetRect(1), m_size{width, height} {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
        return true;
    }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        ++g_leafPasses;
        CLQWidgetRect::DoHorzArrange(context, parent);
    }
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        ++g_leafPasses;
        CLQWidgetRect::DoVertArrange(context, parent);
    }

private:
    int32_t m_size[2];
};

// Widths of 1 to 40 pixels in no order, the same for every run.
std::vector<int32_t> IrregularWidths(int64_t count)
{
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<int32_t> width(1, 40);
    std::vector<int32_t> widths(static_cast<size_t>(count));
    for (int32_t& value : widths)
        value = width(random);
    return widths;
}

RefPtr<CLKLayoutBox> MakeRow(const std::vector<int32_t>& widths)
{
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    box->SetSpacing(kSpacing);
    for (int32_t width : widths)
        box->InsertChild(MakeRef<BenchBoxLeaf>(width, 9).Get(), false);
    return box;
}

int32_t RowLength(const std::vector<int32_t>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0) + kSpacing * static_cast<int32_t>(widths.size());
}

void BM_BoxColdArrangement(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularWidths(state.range(0));
    const CGPRect area(0, 0, RowLength(widths), 20);
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<CLKLayoutBox> box = MakeRow(widths);
        state.ResumeTiming();
        ArrangeWidget(box.Get(), &area, 0, nullptr);
        state.PauseTiming();
        box = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FreeWidgetRegistry();
}
BENCHMARK(BM_BoxColdArrangement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The yardstick: each leaf's start from the prefix sums of the widths and the spacing.
void BM_PrefixSumLayout(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularWidths(state.range(0));
    std::vector<int32_t> starts(widths.size());
    for (auto _ : state) {
        int32_t position = 0;
        for (size_t index = 0; index < widths.size(); ++index) {
            starts[index] = position;
            position += widths[index] + kSpacing;
        }
        benchmark::DoNotOptimize(starts.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefixSumLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BoxUnchangedArrangement(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularWidths(state.range(0));
    const CGPRect area(0, 0, RowLength(widths), 20);
    RefPtr<CLKLayoutBox> box = MakeRow(widths);
    ArrangeWidget(box.Get(), &area, 0, nullptr);
    g_leafPasses = 0;
    for (auto _ : state)
        ArrangeWidget(box.Get(), &area, 0, nullptr);
    state.counters["seat_passes_per_run"] =
        benchmark::Counter(static_cast<double>(g_leafPasses) / static_cast<double>(state.iterations()));
    box = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_BoxUnchangedArrangement)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same row seated in a column, as a window's tree holds it: arranging the column again
// with nothing changed, the row's seat need not run, so the row's flow is not walked.
void BM_SeatedBoxUnchangedArrangement(benchmark::State& state)
{
    const std::vector<int32_t> widths = IrregularWidths(state.range(0));
    const CGPRect area(0, 0, RowLength(widths), 20);
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    column->InsertChild(MakeRow(widths).Get(), false);
    ArrangeWidget(column.Get(), &area, 0, nullptr);
    g_leafPasses = 0;
    for (auto _ : state)
        ArrangeWidget(column.Get(), &area, 0, nullptr);
    state.counters["seat_passes_per_run"] =
        benchmark::Counter(static_cast<double>(g_leafPasses) / static_cast<double>(state.iterations()));
    column = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_SeatedBoxUnchangedArrangement)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every position of a 10,000-seat list in turn: each walk starts at the front.
void BM_ListSeatAtEveryPosition(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    RefPtr<CLQWidgetList> list = MakeRef<CLQWidgetList>(1u);
    for (int32_t index = 0; index < count; ++index)
        list->InsertChild(MakeRef<BenchBoxLeaf>(1, 1).Get(), false);
    for (auto _ : state) {
        for (int32_t index = 0; index < count; ++index)
            benchmark::DoNotOptimize(list->GetSeatAt(index));
    }
    state.SetItemsProcessed(state.iterations() * count);
    list = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_ListSeatAtEveryPosition)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ArrayInsertAtFront(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    std::vector<RefPtr<BenchBoxLeaf>> leaves;
    for (int32_t index = 0; index < count; ++index)
        leaves.push_back(MakeRef<BenchBoxLeaf>(1, 1));
    for (auto _ : state) {
        RefPtr<CLQWidgetArray> array = MakeRef<CLQWidgetArray>(1u);
        for (const RefPtr<BenchBoxLeaf>& leaf : leaves)
            benchmark::DoNotOptimize(array->InsertChildAt(0, leaf.Get(), false));
        state.PauseTiming();
        array = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    leaves.clear();
    FreeWidgetRegistry();
}
BENCHMARK(BM_ArrayInsertAtFront)->Arg(10000)->Unit(benchmark::kMillisecond);

// The yardstick: the same number of pointers inserted at the front of a vector.
void BM_VectorInsertAtFront(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    std::vector<RefPtr<BenchBoxLeaf>> leaves;
    for (int32_t index = 0; index < count; ++index)
        leaves.push_back(MakeRef<BenchBoxLeaf>(1, 1));
    for (auto _ : state) {
        std::vector<BenchBoxLeaf*> front;
        for (const RefPtr<BenchBoxLeaf>& leaf : leaves)
            front.insert(front.begin(), leaf.Get());
        benchmark::DoNotOptimize(front.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    leaves.clear();
    FreeWidgetRegistry();
}
BENCHMARK(BM_VectorInsertAtFront)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
