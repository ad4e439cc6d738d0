// The style-sheet stack applying five stacked mouse brush styles (each with a state and a
// default variant set) against the ten brush merges it comes down to, made directly; and
// background-painter draws of a 64 x 64 rectangle onto the tests' memory surface against a
// plain loop writing the same pixels (and the memory surface's own fill, to tell the
// painter's part from the surface's). Each benchmark runs its whole workload per iteration,
// so the times compare directly.

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/painting/support/MemorySurface.h"

namespace {

constexpr int kApplies = 1000000;
constexpr int kStyleDraws = 100000;
constexpr int kDepth = 5;
constexpr int kSide = 64;

// Five mouse brush styles, each with its hover variant and its default set.
struct FiveStyles
{
    FiveStyles()
    {
        for (int i = 0; i < kDepth; ++i) {
            auto style = RefPtr<CGPMouseBrushStyle>::Adopt(new CGPMouseBrushStyle(false, false));
            style->GetBrush(1)->SetColor(0xFF000000u + static_cast<uint32_t>(i));
            style->GetBrush(0)->SetColor(0xFF000100u + static_cast<uint32_t>(i));
            styles.push_back(style);
        }
    }
    std::vector<RefPtr<CGPMouseBrushStyle>> styles;
};

void BM_ApplyBrushStylesOfAFiveDeepStack(benchmark::State& state)
{
    FiveStyles five;
    CGPStyleSheetStack stack;
    for (const RefPtr<CGPMouseBrushStyle>& style : five.styles) {
        if (!stack.PushBrushStyle(style.Get()))
            state.SkipWithError("no memory for the stack");
    }
    WidgetStateRecord record;
    record.mouseState = 1;
    for (auto _ : state) {
        for (int i = 0; i < kApplies; ++i) {
            CGPBrush brush;
            brush.SetKind(0);
            stack.ApplyBrushStyles(&record, &brush, nullptr);
            benchmark::DoNotOptimize(brush);
        }
    }
    for (int i = 0; i < kDepth; ++i)
        stack.PopBrushStyle(true);
    state.SetItemsProcessed(state.iterations() * kApplies);
}

// The yardstick: the state variant and the default of each style merged in, in the order
// the stack merges them.
void BM_TenBrushMergesDirectly(benchmark::State& state)
{
    FiveStyles five;
    std::vector<const CGPBrush*> merged;
    for (int i = kDepth - 1; i >= 0; --i)
        merged.push_back(five.styles[static_cast<size_t>(i)]->GetBrush(1));
    for (int i = kDepth - 1; i >= 0; --i)
        merged.push_back(five.styles[static_cast<size_t>(i)]->GetBrush(0));
    for (auto _ : state) {
        for (int i = 0; i < kApplies; ++i) {
            CGPBrush brush;
            brush.SetKind(0);
            for (const CGPBrush* variant : merged)
                variant->MergeInto(brush);
            benchmark::DoNotOptimize(brush);
        }
    }
    state.SetItemsProcessed(state.iterations() * kApplies);
}

void BM_BackgroundPainterDraws64x64(benchmark::State& state)
{
    MemorySurface surface(kSide, kSide, 0);
    CLQBackgroundPainterDefault painter;
    WidgetStateRecord record;
    PainterContext context{0, nullptr, &record, nullptr, nullptr};
    const CGPRect rect(0, 0, kSide, kSide);
    for (auto _ : state) {
        for (int i = 0; i < kStyleDraws; ++i)
            painter.Draw(&surface, &rect, &context);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kStyleDraws);
}

// What the surface's own fill costs of the painter's draw: the same rectangle filled on it
// directly.
void BM_MemorySurfaceFills64x64(benchmark::State& state)
{
    MemorySurface surface(kSide, kSide, 0);
    const CGPBrush white(0xFFFFFFFF);
    for (auto _ : state) {
        for (int i = 0; i < kStyleDraws; ++i)
            surface.FillRect(0, 0, kSide, kSide, &white);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kStyleDraws);
}

// The yardstick: the same pixels written by a plain loop.
void BM_PlainLoopWrites64x64(benchmark::State& state)
{
    std::vector<uint32_t> pixels(kSide * kSide, 0);
    for (auto _ : state) {
        for (int i = 0; i < kStyleDraws; ++i) {
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    pixels[static_cast<size_t>(y) * kSide + x] = 0xFFFFFFFFu;
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kStyleDraws);
}

} // namespace

BENCHMARK(BM_ApplyBrushStylesOfAFiveDeepStack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenBrushMergesDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundPainterDraws64x64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemorySurfaceFills64x64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopWrites64x64)->Unit(benchmark::kMillisecond);
