// The grid model on a 10,000 x 100 grid with 1,000 rows and 50 columns of their own sizes
// and 100,000 cell texts: cell lookups and offset lookups at random places, against a dense
// array of row arrays and a prefix-sum array searched with std::upper_bound; and the cost of
// a texter per cell, setting 100,000 texts against 100,000 plain string stores.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"

namespace {

constexpr int32_t kGridRows = 10000;
constexpr int32_t kGridColumns = 100;
constexpr int32_t kSizedRows = 1000;
constexpr int32_t kSizedColumns = 50;
constexpr int32_t kTexts = 100000;
constexpr int32_t kLookups = 1000000;

struct GridPlace
{
    int32_t row;
    int32_t column;
};

// The same places, sizes and texts for the grid and its yardsticks.
struct GridCorpus
{
    GridCorpus()
    {
        std::mt19937 random(41);
        for (int32_t i = 0; i < kSizedRows; ++i)
            rowSizes.push_back(
                {static_cast<int32_t>(random() % kGridRows), static_cast<int32_t>(5 + random() % 60)});
        for (int32_t i = 0; i < kSizedColumns; ++i)
            columnSizes.push_back(
                {static_cast<int32_t>(random() % kGridColumns), static_cast<int32_t>(20 + random() % 200)});
        for (int32_t i = 0; i < kTexts; ++i)
            texts.push_back(
                {static_cast<int32_t>(random() % kGridRows), static_cast<int32_t>(random() % kGridColumns)});
        for (int32_t i = 0; i < kLookups; ++i)
            lookups.push_back(
                {static_cast<int32_t>(random() % kGridRows), static_cast<int32_t>(random() % kGridColumns)});
        heights.assign(kGridRows, 17);
        for (const GridPlace& p : rowSizes)
            heights[static_cast<size_t>(p.row)] = p.column;
        int64_t total = 0;
        for (int32_t h : heights) {
            total += h;
            ends.push_back(total);
        }
        for (int32_t i = 0; i < kLookups; ++i)
            offsets.push_back(static_cast<int32_t>(random() % total));
    }

    std::vector<GridPlace> rowSizes;    // row, height
    std::vector<GridPlace> columnSizes; // column, width
    std::vector<GridPlace> texts;
    std::vector<GridPlace> lookups;
    std::vector<int32_t> heights;
    std::vector<int64_t> ends; // the end offset of every row
    std::vector<int32_t> offsets;
};

const GridCorpus& Corpus()
{
    static const GridCorpus corpus;
    return corpus;
}

std::unique_ptr<CExTable> MakeGrid()
{
    const GridCorpus& corpus = Corpus();
    auto grid = std::make_unique<CExTable>(kGridRows, kGridColumns);
    for (const GridPlace& p : corpus.rowSizes)
        grid->SetRowHeight(p.row, static_cast<uint16_t>(p.column));
    for (const GridPlace& p : corpus.columnSizes)
        grid->SetColumnWidth(p.row, static_cast<uint16_t>(p.column));
    for (const GridPlace& p : corpus.texts)
        grid->SetCellText(p.row, p.column, "cell");
    return grid;
}

CExTable& SharedGrid()
{
    static const std::unique_ptr<CExTable> grid = MakeGrid();
    return *grid;
}

void GridGetCell(benchmark::State& state)
{
    CExTable& grid = SharedGrid();
    const GridCorpus& corpus = Corpus();
    for (auto _ : state) {
        int64_t found = 0;
        for (const GridPlace& p : corpus.lookups)
            found += grid.GetCell(p.row, p.column, false) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(GridGetCell)->Unit(benchmark::kMillisecond);

// Yardstick: a dense array of row arrays of cell pointers.
void DenseGetCell(benchmark::State& state)
{
    const GridCorpus& corpus = Corpus();
    std::vector<std::vector<std::string*>> rows(kGridRows, std::vector<std::string*>(kGridColumns, nullptr));
    std::vector<std::unique_ptr<std::string>> cells;
    for (const GridPlace& p : corpus.texts) {
        std::string*& slot = rows[static_cast<size_t>(p.row)][static_cast<size_t>(p.column)];
        if (slot == nullptr) {
            cells.push_back(std::make_unique<std::string>("cell"));
            slot = cells.back().get();
        }
    }
    for (auto _ : state) {
        int64_t found = 0;
        for (const GridPlace& p : corpus.lookups)
            found += rows[static_cast<size_t>(p.row)][static_cast<size_t>(p.column)] != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(DenseGetCell)->Unit(benchmark::kMillisecond);

void GridIndexAt(benchmark::State& state)
{
    CExTable& grid = SharedGrid();
    const GridCorpus& corpus = Corpus();
    // Both must find the same rows before either is timed; an offset on a border may go to
    // either of its two rows (the grid keeps the row its walk reaches first).
    for (size_t i = 0; i < 1000; ++i) {
        const int32_t offset = corpus.offsets[i];
        int32_t end = 0;
        const auto expected =
            std::upper_bound(corpus.ends.begin(), corpus.ends.end(), offset - 1) - corpus.ends.begin();
        const int32_t found = grid.GetRows()->IndexAt(offset, &end, 0, 0);
        const bool onBorder = corpus.ends[static_cast<size_t>(expected)] == offset && found == expected + 1;
        if (found != expected && !onBorder) {
            state.SkipWithError("the grid and the prefix sums disagree");
            return;
        }
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (const int32_t offset : corpus.offsets) {
            int32_t end = 0;
            sum += grid.GetRows()->IndexAt(offset, &end, 0, 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(GridIndexAt)->Unit(benchmark::kMillisecond);

// Yardstick: the row whose end is the first at or past the offset, by binary search.
void PrefixIndexAt(benchmark::State& state)
{
    const GridCorpus& corpus = Corpus();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const int32_t offset : corpus.offsets)
            sum += std::upper_bound(corpus.ends.begin(), corpus.ends.end(), offset - 1) - corpus.ends.begin();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(PrefixIndexAt)->Unit(benchmark::kMillisecond);

void GridSetTexts(benchmark::State& state)
{
    const GridCorpus& corpus = Corpus();
    for (auto _ : state) {
        auto grid = std::make_unique<CExTable>(kGridRows, kGridColumns);
        for (const GridPlace& p : corpus.texts)
            grid->SetCellText(p.row, p.column, "cell");
        benchmark::DoNotOptimize(grid->GetCell(0, 0, false));
        state.PauseTiming(); // the grid's destruction is not the stores' cost
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(GridSetTexts)->Unit(benchmark::kMillisecond);

// Yardstick: the same texts stored as plain strings in a dense array.
void PlainTextStores(benchmark::State& state)
{
    const GridCorpus& corpus = Corpus();
    for (auto _ : state) {
        auto cells =
            std::make_unique<std::vector<std::string>>(static_cast<size_t>(kGridRows) * kGridColumns);
        for (const GridPlace& p : corpus.texts)
            (*cells)[static_cast<size_t>(p.row) * kGridColumns + static_cast<size_t>(p.column)] += "cell";
        benchmark::DoNotOptimize(cells->data());
        state.PauseTiming();
        cells.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(PlainTextStores)->Unit(benchmark::kMillisecond);

} // namespace
