#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPSurfaceHandier.h"
#include "common/object/RefPtr.h"
#include "gui/graph/limner/IGPShapeLimnerImpl.h"
#include "gui/graph/shapes/CLimnerObjPolyline.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/painting/surface/CGPSurfaceHandier.h"

// The shape limner beside its yardstick: 10,000 recorded commands (moves and lines, filled
// rectangles, small and large dots, one inclusion) replayed, against the same 10,000 calls
// made directly on the surface; and a 100,000-point stroke resized by a corner handle,
// against a plain loop scaling the same points by the same rule. The surface draws
// nothing, so the figures are the limner's and the stroke's own work.

namespace {

constexpr int kLimnerBenchCommands = 10000;
constexpr int kStrokeBenchPoints = 100000;

class LimnerBenchHandier final : public CGPSurfaceHandier
{
public:
    using CGPSurfaceHandier::CGPSurfaceHandier;
    void BeginRecording() override {}
    void EndRecording() override {}
    void ReplayRecording() override {}
};

class LimnerBenchSurface final : public NullSurface
{
public:
    IGPSurfaceHandier* GetHandier() override { return &m_handier; }

private:
    LimnerBenchHandier m_handier{*this};
};

// Command i of the mix: kind by i mod 5.
void RecordLimnerBenchCommand(IGPShapeLimnerImpl* limner, int i)
{
    const int32_t x = i % 640;
    const int32_t y = i / 640;
    switch (i % 5) {
    case 0:
        limner->MoveTo(x, y);
        break;
    case 1:
        limner->LineTo(x + 10, y + 5);
        break;
    case 2:
        limner->FillRect(x, y, x + 8, y + 8, 0xFF336699);
        break;
    case 3:
        limner->Dot(x, y, 1, 0xFF000000);
        break;
    default:
        limner->Dot(x, y, 3, 0xFF990000);
        break;
    }
}

void DrawLimnerBenchCommand(IGPSurface& surface, int i)
{
    const int32_t x = i % 640;
    const int32_t y = i / 640;
    switch (i % 5) {
    case 0:
        surface.MoveTo(x, y);
        break;
    case 1:
        surface.LineTo(x + 10, y + 5);
        break;
    case 2:
        surface.GetHandier()->FillRect(CGPRect(x, y, x + 8, y + 8), 0xFF336699);
        break;
    case 3:
        surface.SetPixel(x, y, 0xFF000000);
        break;
    default:
        surface.GetHandier()->FillEllipse(CGPRect(x - 3, y - 3, x + 3, y + 3), 0xFF990000);
        break;
    }
}

void BM_LimnerReplay(benchmark::State& state)
{
    auto limner = RefPtr<IGPShapeLimnerImpl>::Adopt(new IGPShapeLimnerImpl);
    auto part = RefPtr<IGPShapeLimnerImpl>::Adopt(new IGPShapeLimnerImpl);
    part->MoveTo(0, 0);
    for (int i = 0; i < kLimnerBenchCommands - 1; ++i)
        RecordLimnerBenchCommand(limner.Get(), i);
    limner->IncludeLimner(5, 5, part.Get());
    LimnerBenchSurface surface;
    const CGPRect origin(0, 0, 640, 480);
    for (auto _ : state) {
        limner->Replay(&surface, &origin, 1.0f, 1.0f);
        limner->ResetVisits();
    }
    limner->Clear();
    state.SetItemsProcessed(state.iterations() * kLimnerBenchCommands);
}
BENCHMARK(BM_LimnerReplay);

void BM_LimnerDirectCalls(benchmark::State& state)
{
    LimnerBenchSurface surface;
    // Through the interface, as the limner calls it: the compiler may not see the sink.
    IGPSurface* target = &surface;
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        for (int i = 0; i < kLimnerBenchCommands - 1; ++i)
            DrawLimnerBenchCommand(*target, i);
        target->MoveTo(5, 5);
    }
    state.SetItemsProcessed(state.iterations() * kLimnerBenchCommands);
}
BENCHMARK(BM_LimnerDirectCalls);

RefPtr<CLimnerObjPolyline> MakeBenchStroke()
{
    auto stroke = RefPtr<CLimnerObjPolyline>::Adopt(new CLimnerObjPolyline);
    for (int i = 0; i < kStrokeBenchPoints; ++i)
        (void)stroke->AppendPoint(CGPPoint(i % 1000, i / 100));
    return stroke;
}

// Grow alternates the bounds between (0, 0, 999, 999) and half that, so every pass scales.
void BM_StrokeResize(benchmark::State& state)
{
    RefPtr<CLimnerObjPolyline> stroke = MakeBenchStroke();
    const int32_t growth[2] = {-500, 500};
    int turn = 0;
    for (auto _ : state) {
        stroke->Grow(growth[turn], growth[turn]);
        turn ^= 1;
        benchmark::DoNotOptimize(stroke->GetPoints());
    }
    state.SetItemsProcessed(state.iterations() * kStrokeBenchPoints);
}
BENCHMARK(BM_StrokeResize);

void BM_StrokePlainScale(benchmark::State& state)
{
    std::vector<CGPPoint> points;
    for (int i = 0; i < kStrokeBenchPoints; ++i)
        points.emplace_back(i % 1000, i / 100);
    const int32_t sizes[2] = {499, 999};
    int turn = 0;
    for (auto _ : state) {
        int32_t right = points[0].x;
        int32_t bottom = points[0].y;
        for (const CGPPoint& point : points) {
            right = point.x > right ? point.x : right;
            bottom = point.y > bottom ? point.y : bottom;
        }
        const double sx = static_cast<double>(sizes[turn]) / right;
        const double sy = static_cast<double>(sizes[turn]) / bottom;
        for (CGPPoint& point : points)
            point.Set(static_cast<int32_t>(sx * point.x + 0.5), static_cast<int32_t>(sy * point.y + 0.5));
        turn ^= 1;
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * kStrokeBenchPoints);
}
BENCHMARK(BM_StrokePlainScale);

} // namespace
