#include <cstdint>
#include <new>

#include <benchmark/benchmark.h>

#include "QUI/IQuiRichTable.h"
#include "common/containers/CLQObjectList3.h"
#include "common/object/RefPtr.h"
#include "gui/controls/table/CQuiRichTable.h"
#include "gui/controls/table/CQuiRichTableRange.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/toolkit/controls/ControlLinks.h"

// The rich table control beside the grid it fronts. Cell texts: 100,000 texts into new
// cells through IQuiRichTable::SetCellText, against CExTable::SetCellText on a grid of its
// own. Merges: MergeRanges of 1,000 and 10,000 distinct ranges, which refuses a merge equal
// to one held, against appending copies of the ranges to a plain list without that check.
// Each run starts from an empty grid (set up outside the timing).

namespace {

constexpr int kRichTableBenchCells = 100000;
constexpr int kRichTableBenchColumns = 100;

void BM_RichTableCellTextThroughControl(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto control = RefPtr<IQuiControl>::Adopt(CQuiRichTable::Create(nullptr));
        auto* table = dynamic_cast<IQuiRichTable*>(control.Get());
        state.ResumeTiming();
        for (int i = 0; i < kRichTableBenchCells; ++i)
            table->SetCellText(i / kRichTableBenchColumns, i % kRichTableBenchColumns, "cell");
        state.PauseTiming();
        control.Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RichTableCellTextThroughControl)->Unit(benchmark::kMillisecond);

void BM_RichTableCellTextYardstick(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto* grid = new CExTable(-1, -1);
        state.ResumeTiming();
        for (int i = 0; i < kRichTableBenchCells; ++i)
            grid->SetCellText(i / kRichTableBenchColumns, i % kRichTableBenchColumns, "cell");
        state.PauseTiming();
        delete grid;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RichTableCellTextYardstick)->Unit(benchmark::kMillisecond);

// n distinct single-cell ranges down a diagonal band.
CQuiRichTableRangeImpl* DistinctRanges(int count)
{
    CQuiRichTableRangeImpl* ranges = CQuiRichTableRangeImpl::NewOwning();
    for (int i = 0; i < count; ++i)
        (void)ranges->AddCells(i, i % 7, i, i % 7, false);
    return ranges;
}

void BM_RichTableMergeRanges(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto control = RefPtr<IQuiControl>::Adopt(CQuiRichTable::Create(nullptr));
    auto* table = dynamic_cast<IQuiRichTable*>(control.Get());
    CQuiRichTableRangeImpl* ranges = DistinctRanges(count);
    for (auto _ : state)
        table->MergeRanges(ranges, true);
    ranges->Release();
}
BENCHMARK(BM_RichTableMergeRanges)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RichTableMergeRangesYardstick(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CQuiRichTableRangeImpl* ranges = DistinctRanges(count);
    const CExTableRanges* list = CQuiRichTableRangeImpl::RangesOf(ranges);
    CLQObjectList3 merges;
    for (auto _ : state) {
        merges.RemoveAll();
        for (const CExTableRange* range = list->First(); range != nullptr; range = list->Next(range))
            merges.AddTail(new (std::nothrow) CExTableRangeMerge(*range, 0));
    }
    ranges->Release();
}
BENCHMARK(BM_RichTableMergeRangesYardstick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
