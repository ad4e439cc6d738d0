#include <benchmark/benchmark.h>

#include "DecoratedLeaves.h"
#include "gui/painting/surface/CGPHandierFor.h"

// 10 000 leaves of irregular sizes, each wrapped in a background and a border, drawn by the
// default painters onto a memory surface; beside it the yardstick: the same 20 000
// rectangles (each border's and each background's) filled straight onto the same surface
// through its conveniences (IGPSurfaceHandier::FillRect).

namespace {

void DrawBorderedLeaves(benchmark::State& state)
{
    DrawBorderedLeavesBody(state);
}
BENCHMARK(DrawBorderedLeaves)->Unit(benchmark::kMillisecond);

void FillTheirRectanglesDirectly(benchmark::State& state)
{
    DecoratedLeaves leaves;
    ClippingMemorySurface surface;
    CGPHandierFor handier(surface);
    for (auto _ : state) {
        for (size_t i = 0; i < leaves.rects.size(); ++i) {
            CGPRect outer = leaves.rects[i];
            outer.Offset(leaves.origins[i].x, leaves.origins[i].y);
            handier->FillRect(outer, 0x000000u);
            handier->FillRect(leaves.inners[i], 0xFFFFFFu);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kDecoratedLeaves);
    ReportFills(state, surface);
}
BENCHMARK(FillTheirRectanglesDirectly)->Unit(benchmark::kMillisecond);

} // namespace
