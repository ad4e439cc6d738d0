// The drop shadow darkens pixel by pixel through the surface's GetPixel and SetPixel: 1,000
// shadows of a 200 x 100 rectangle on the tests' memory surface, against a plain loop that
// darkens the same pixels in the same order straight in the pixel buffer. The ratio is the
// cost of going through the surface interface for each pixel.

#include <algorithm>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQDropShadow.h"
#include "gui/painting/support/MemorySurface.h"

namespace {

constexpr int kShadows = 1000;
constexpr int kWidth = 240;
constexpr int kHeight = 140;
const CGPRect kRect(20, 20, 220, 120);
constexpr int kShadowDepth = 3;
// The drop shadow's default factors of rings 0-2: red, green, blue.
constexpr uint32_t kFactors[kShadowDepth][3] = {{217, 225, 249}, {226, 232, 251}, {236, 240, 252}};

void DarkenPixel(uint32_t& pixel, int ring)
{
    // Pixels carry blue in bits 0-7 and red in bits 16-23.
    const uint32_t blue = (pixel & 0xFF) * kFactors[ring][2] >> 8;
    const uint32_t green = (pixel >> 8 & 0xFF) * kFactors[ring][1] >> 8;
    const uint32_t red = (pixel >> 16 & 0xFF) * kFactors[ring][0] >> 8;
    pixel = 0xFF000000 | red << 16 | green << 8 | blue;
}

// The drop shadow's loops (see note [drop shadow]) on the buffer itself.
void DarkenDirectly(MemorySurface& surface, const CGPRect& rect)
{
    const int d = kShadowDepth;
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    for (int j = 0; j < d; ++j)
        for (int x = l + d + 3; x <= r - d - 1; ++x)
            DarkenPixel(surface.At(x, b - d + j), j);
    for (int j = 0; j < d; ++j)
        for (int y = t + d + 3; y <= b - d - 1; ++y)
            DarkenPixel(surface.At(r - d + j, y), j);
    for (int j = 0; j < d; ++j) {
        for (int k = 0; j + k < d; ++k) {
            DarkenPixel(surface.At(r - d + j, b - d + k), std::max(j, k));
            DarkenPixel(surface.At(r - d + j, t + 2 + d - k), j);
            DarkenPixel(surface.At(l + d + 2 - j, b - d + k), k);
        }
    }
}

void BM_DropShadowThroughTheSurface(benchmark::State& state)
{
    MemorySurface surface(kWidth, kHeight, 0xFFFFFFFF);
    const CLQDropShadow shadow(kShadowDepth);
    for (auto _ : state) {
        for (int i = 0; i < kShadows; ++i)
            shadow.Darken(surface, kRect);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kShadows);
}
BENCHMARK(BM_DropShadowThroughTheSurface)->Unit(benchmark::kMicrosecond);

void BM_DropShadowPlainLoop(benchmark::State& state)
{
    MemorySurface surface(kWidth, kHeight, 0xFFFFFFFF);
    for (auto _ : state) {
        for (int i = 0; i < kShadows; ++i)
            DarkenDirectly(surface, kRect);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kShadows);
}
BENCHMARK(BM_DropShadowPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
