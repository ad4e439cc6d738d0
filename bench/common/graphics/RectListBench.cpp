#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRectList.h"

namespace {

// Disjoint 10x10 tiles, 50 to a row: the shape of a window's collected dirty areas.
std::vector<CGPRect> Tiles(int count)
{
    std::vector<CGPRect> tiles;
    for (int i = 0; i < count; ++i) {
        int x = (i % 50) * 10;
        int y = (i / 50) * 10;
        tiles.emplace_back(x, y, x + 10, y + 10);
    }
    return tiles;
}

void FillList(CGPRectList& list, const std::vector<CGPRect>& rects)
{
    for (const CGPRect& r : rects)
        list.AddUnique(r);
}

void AddUniqueBuild(benchmark::State& state)
{
    std::vector<CGPRect> tiles = Tiles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CGPRectList list;
        FillList(list, tiles);
        benchmark::DoNotOptimize(list.GetHead());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AddUniqueDuplicate(benchmark::State& state)
{
    std::vector<CGPRect> tiles = Tiles(static_cast<int>(state.range(0)));
    CGPRectList list;
    FillList(list, tiles);
    const CGPRect oldest = tiles.front(); // the last node: a walk would visit every node
    for (auto _ : state) {
        list.AddUnique(oldest);
        benchmark::DoNotOptimize(list.GetCount());
    }
}

// Subtracting a rectangle that cuts through a tenth of the tiles, each into up to four parts.
void SubtractSplitting(benchmark::State& state)
{
    int count = static_cast<int>(state.range(0));
    std::vector<CGPRect> tiles = Tiles(count);
    int rows = count / 50;
    const CGPRect cut(5, 5, 495, 5 + rows);
    for (auto _ : state) {
        state.PauseTiming();
        CGPRectList list;
        FillList(list, tiles);
        state.ResumeTiming();
        list.Subtract(cut);
        benchmark::DoNotOptimize(list.GetCount());
    }
}

// Subtracting a rectangle that misses: the cost of the walk alone.
void SubtractMissing(benchmark::State& state)
{
    CGPRectList list;
    FillList(list, Tiles(static_cast<int>(state.range(0))));
    const CGPRect outside(-100, -100, -50, -50);
    for (auto _ : state) {
        list.Subtract(outside);
        benchmark::DoNotOptimize(list.GetCount());
    }
}

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

// Random areas of 4 to 60 pixels a side over a window.
std::vector<CGPRect> RandomAreas(int count, int width = kWindowWidth, int height = kWindowHeight)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> x(0, width - 20);
    std::uniform_int_distribution<int> y(0, height - 20);
    std::uniform_int_distribution<int> size(4, 60);
    std::vector<CGPRect> areas;
    for (int i = 0; i < count; ++i) {
        int left = x(random);
        int top = y(random);
        areas.emplace_back(left, top, left + size(random), top + size(random));
    }
    return areas;
}

void SetPerArea(benchmark::State& state)
{
    state.counters["ns_per_area"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The invalidation path: every new area is subtracted from the region and then added,
// so the region stays a disjoint union.
void Invalidate(benchmark::State& state, const std::vector<CGPRect>& areas)
{
    int64_t nodes = 0;
    for (auto _ : state) {
        CGPRectList region;
        for (const CGPRect& area : areas) {
            region.Subtract(area);
            region.AddRect(area);
        }
        nodes = region.GetCount();
        benchmark::DoNotOptimize(region.GetHead());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    SetPerArea(state);
}

void InvalidateRandomAreas(benchmark::State& state)
{
    Invalidate(state, RandomAreas(static_cast<int>(state.range(0))));
}

// The same with a window that grows with the count, 800x600 for 500 areas: the region's
// density stays, so the cost of an area should too, however long the list.
void InvalidateSpreadAreas(benchmark::State& state)
{
    const double scale = std::sqrt(static_cast<double>(state.range(0)) / 500);
    Invalidate(state, RandomAreas(static_cast<int>(state.range(0)), static_cast<int>(kWindowWidth * scale),
                                  static_cast<int>(kWindowHeight * scale)));
}

// The yardstick: the same areas marked in a window-sized byte mask, one byte per pixel.
void InvalidatePixelMask(benchmark::State& state)
{
    const std::vector<CGPRect> areas = RandomAreas(static_cast<int>(state.range(0)));
    std::vector<uint8_t> mask(static_cast<size_t>(kWindowWidth) * kWindowHeight);
    for (auto _ : state) {
        std::fill(mask.begin(), mask.end(), 0);
        for (const CGPRect& area : areas) {
            const int right = std::min(area.right, kWindowWidth);
            const int bottom = std::min(area.bottom, kWindowHeight);
            for (int y = area.top; y < bottom; ++y)
                std::fill(&mask[static_cast<size_t>(y) * kWindowWidth + area.left],
                          &mask[static_cast<size_t>(y) * kWindowWidth + right], 1);
        }
        benchmark::DoNotOptimize(mask.data());
    }
    SetPerArea(state);
}

BENCHMARK(AddUniqueBuild)->Arg(500)->Arg(1000)->Arg(2000);
BENCHMARK(AddUniqueDuplicate)->Arg(500)->Arg(1000)->Arg(2000);
BENCHMARK(SubtractSplitting)->Arg(500)->Arg(1000)->Arg(2000);
BENCHMARK(SubtractMissing)->Arg(500)->Arg(1000)->Arg(2000);
BENCHMARK(InvalidateRandomAreas)->Arg(500)->Arg(2000)->Arg(8000);
BENCHMARK(InvalidatePixelMask)->Arg(500)->Arg(2000)->Arg(8000);
BENCHMARK(InvalidateSpreadAreas)->Arg(500)->Arg(2000)->Arg(8000);

} // namespace
