#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// The table's costs on irregular cells, each beside a yardstick in plain C++ of the same
// work:
// - 10,000 AddRow calls on a 5-column table, each followed by GetCell of the new row, against
//   the grow-and-copy of a cell array in plain std::vectors (a new array per row, the old
//   cells copied, the new row's cells made);
// - a cold two-pass arrangement of a fresh table of N rows x 10 columns of leaves of mixed
//   sizes, at 1,000 and 10,000 rows (linear in the rows), against the same row heights and
//   column widths by two prefix sums over std::vector<int>;
// - the arrangement again with nothing changed, the table seated in a column as in a
//   window's tree.

namespace {

constexpr int32_t kTableColumns = 10;

// A leaf with a fixed content size.
class BenchTableLeaf final : public CLQWidgetRect
{
public:
    BenchTableLeaf(int32_t width, int32_t height) : CLQWidgetRect(1), m_size{width, height} {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
        return true;
    }

private:
    int32_t m_size[2];
};

// Sizes of 1 to 40 pixels in no order, the same for every run: width then height per cell.
std::vector<int32_t> IrregularCellSizes(int64_t cells)
{
    std::mt19937 random(20240607u);
    std::uniform_int_distribution<int32_t> size(1, 40);
    std::vector<int32_t> sizes(static_cast<size_t>(cells) * 2);
    for (int32_t& value : sizes)
        value = size(random);
    return sizes;
}

RefPtr<CLKLayoutTable> MakeGrid(int32_t rows, const std::vector<int32_t>& sizes)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(rows, kTableColumns, false, false, 1u);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < kTableColumns; ++column) {
            const size_t cell = static_cast<size_t>(row) * kTableColumns + column;
            table->SetCellWidget(row, column,
                                 MakeRef<BenchTableLeaf>(sizes[cell * 2], sizes[cell * 2 + 1]).Get());
        }
    }
    return table;
}

void BM_TableAddRowAndGetCell(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(0, 5, false, false, 1u);
        state.ResumeTiming();
        for (int32_t row = 0; row < rows; ++row) {
            table->AddRow();
            benchmark::DoNotOptimize(table->GetCell(row, 4, false));
        }
        state.PauseTiming();
        table = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FreeWidgetRegistry();
}
BENCHMARK(BM_TableAddRowAndGetCell)->Arg(10000)->Unit(benchmark::kMillisecond);

// The yardstick: a cell array in a std::vector grown by one row of five new cells at a
// time, each growth a new array with the old cells copied.
struct BenchPlainCell
{
    int32_t index = 0;
    int32_t rest[15] = {};
};

void BM_VectorGrowAndCopyCells(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<BenchPlainCell>> cells;
        for (int32_t row = 0; row < rows; ++row) {
            std::vector<std::unique_ptr<BenchPlainCell>> grown(static_cast<size_t>(row + 1) * 5);
            std::move(cells.begin(), cells.end(), grown.begin());
            for (size_t index = static_cast<size_t>(row) * 5; index < grown.size(); ++index) {
                grown[index] = std::make_unique<BenchPlainCell>();
                grown[index]->index = static_cast<int32_t>(index);
            }
            cells.swap(grown);
            benchmark::DoNotOptimize(cells[static_cast<size_t>(row) * 5 + 4].get());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VectorGrowAndCopyCells)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TableColdArrangement(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    const std::vector<int32_t> sizes = IrregularCellSizes(static_cast<int64_t>(rows) * kTableColumns);
    const CGPRect area(0, 0, 500, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<CLKLayoutTable> table = MakeGrid(rows, sizes);
        state.ResumeTiming();
        ArrangeWidget(table.Get(), &area, 0, nullptr);
        state.PauseTiming();
        table = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FreeWidgetRegistry();
}
BENCHMARK(BM_TableColdArrangement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The yardstick: the column widths (the widest cell) and row heights (the tallest cell), and
// each column's and row's start by a prefix sum.
void BM_GridPrefixSums(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    const std::vector<int32_t> sizes = IrregularCellSizes(static_cast<int64_t>(rows) * kTableColumns);
    std::vector<int> widths(kTableColumns);
    std::vector<int> heights(static_cast<size_t>(rows));
    std::vector<int> columnStarts(kTableColumns);
    std::vector<int> rowStarts(static_cast<size_t>(rows));
    for (auto _ : state) {
        std::fill(widths.begin(), widths.end(), 0);
        for (int32_t row = 0; row < rows; ++row) {
            int tallest = 0;
            for (int32_t column = 0; column < kTableColumns; ++column) {
                const size_t cell = static_cast<size_t>(row) * kTableColumns + column;
                widths[column] = std::max(widths[column], sizes[cell * 2]);
                tallest = std::max(tallest, sizes[cell * 2 + 1]);
            }
            heights[row] = tallest;
        }
        int position = 0;
        for (int32_t column = 0; column < kTableColumns; ++column) {
            columnStarts[column] = position;
            position += widths[column];
        }
        position = 0;
        for (int32_t row = 0; row < rows; ++row) {
            rowStarts[row] = position;
            position += heights[row];
        }
        benchmark::DoNotOptimize(columnStarts.data());
        benchmark::DoNotOptimize(rowStarts.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GridPrefixSums)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The 1,000-row table seated in a column, arranged again with nothing changed: its seat
// need not run.
void BM_TableUnchangedArrangement(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    const std::vector<int32_t> sizes = IrregularCellSizes(static_cast<int64_t>(rows) * kTableColumns);
    const CGPRect area(0, 0, 500, 1000);
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    column->InsertChild(MakeGrid(rows, sizes).Get(), false);
    ArrangeWidget(column.Get(), &area, 0, nullptr);
    for (auto _ : state)
        ArrangeWidget(column.Get(), &area, 0, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    column = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_TableUnchangedArrangement)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
