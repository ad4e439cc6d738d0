#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPFader.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/layouts/animator/CLQAnimator.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/painting/surface/CGPHandierFor.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Window ticks of 100 animator widgets, each playing an endless fader every 100 ms over a
// leaf that fills its rectangle, on the manual clock of a window whose surface is a memory
// surface: every tick the window's timer list runs each widget's frame (the fader's step,
// the piece's background restored and saved anew, the leaf's fill, the piece presented).
// Beside it the yardstick: the same 100 rectangles filled straight onto the same surface
// through the surface's conveniences (IGPSurfaceHandier::FillRect). The rectangles are of
// irregular sizes, ten rows of ten, the same for both. One iteration is one animation frame:
// two 60-ms window ticks, in which every widget draws its frame once (the other tick finds
// no timer due), against one round of the 100 fills.

namespace {

constexpr int kAnimatorRows = 10;
constexpr int kAnimatorsPerRow = 10;
constexpr uint16_t kAnimatorInterval = 100;
// The window's timer ticks every 60 ms; a timer runs at the first tick more than its
// interval after the last run, so a 100-ms animator draws at every second tick.
constexpr uint64_t kAnimatorWindowTick = 60;
constexpr uint32_t kAnimatorBackground = 0xFF202020;

// A leaf of a fixed size that fills the rectangle it is drawn in.
class AnimatorBenchLeaf final : public CLQWidgetRect
{
public:
    AnimatorBenchLeaf(int32_t width, int32_t height, uint32_t color)
        : CLQWidgetRect(1), m_width(width), m_height(height), m_color(color)
    {
    }

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
        return true;
    }
    bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        CGPHandierFor handier(*surface);
        handier->FillRect(*rect, m_color);
        ++fills;
        pixels += static_cast<int64_t>(rect->Width()) * rect->Height();
        return true;
    }

    int64_t fills = 0;
    int64_t pixels = 0;

private:
    int32_t m_width;
    int32_t m_height;
    uint32_t m_color;
};

// The window: its surface and a timer publisher on the manual clock.
class AnimatorBenchWindow final : public NullWindow
{
public:
    explicit AnimatorBenchWindow(IGPSurface* surface) : m_surface(surface) {}
    IGPSurface* GetSurface() override { return m_surface; }
    IEVPublisher* GetPublisher() override { return &publisher; }

    TestTimerPublisher publisher;

private:
    IGPSurface* m_surface; // the benchmark's
};

struct AnimatorCell
{
    int32_t width;
    int32_t height;
    uint32_t color;
};

// Ten rows of ten cells, 8 to 60 pixels wide and 8 to 40 high; the same for every run.
std::vector<AnimatorCell> MakeAnimatorCells()
{
    std::mt19937 random(20261213u);
    std::uniform_int_distribution<int32_t> width(8, 60);
    std::uniform_int_distribution<int32_t> height(8, 40);
    std::vector<AnimatorCell> cells;
    for (int i = 0; i < kAnimatorRows * kAnimatorsPerRow; ++i)
        cells.push_back({width(random), height(random), 0xFF000000u | static_cast<uint32_t>(random())});
    return cells;
}

// The rows' rectangles as the boxes place them: each row as high as its highest cell, the
// cells side by side from the left, each as high as itself (top-aligned).
std::vector<CGPRect> AnimatorCellRects(const std::vector<AnimatorCell>& cells)
{
    std::vector<CGPRect> rects;
    int32_t top = 0;
    for (int row = 0; row < kAnimatorRows; ++row) {
        int32_t left = 0;
        int32_t rowHeight = 0;
        for (int i = 0; i < kAnimatorsPerRow; ++i) {
            const AnimatorCell& cell = cells[static_cast<size_t>(row * kAnimatorsPerRow + i)];
            rects.emplace_back(left, top, left + cell.width, top + cell.height);
            left += cell.width;
            rowHeight = std::max(rowHeight, cell.height);
        }
        top += rowHeight;
    }
    return rects;
}

void BM_AnimatorWindowTick(benchmark::State& state)
{
    const std::vector<AnimatorCell> cells = MakeAnimatorCells();
    MemorySurface surface(kAnimatorsPerRow * 60, kAnimatorRows * 40, kAnimatorBackground);
    AnimatorBenchWindow window(&surface);
    CGPAnimatorFactory factory;
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    std::vector<RefPtr<AnimatorBenchLeaf>> leaves;
    for (int row = 0; row < kAnimatorRows; ++row) {
        RefPtr<CLKLayoutBox> line = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
        for (int i = 0; i < kAnimatorsPerRow; ++i) {
            const AnimatorCell& cell = cells[static_cast<size_t>(row * kAnimatorsPerRow + i)];
            leaves.push_back(MakeRef<AnimatorBenchLeaf>(cell.width, cell.height, cell.color));
            RefPtr<CLQAnimator> animator = MakeRef<CLQAnimator>(leaves.back().Get(), 1u);
            auto fader = RefPtr<IGPFader>::Adopt(factory.CreateFader(0, 0));
            fader->SetFrameCount(10);
            fader->SetRepeatCount(0xFFFF);
            animator->SetAnimator(fader.Get());
            animator->SetInterval(kAnimatorInterval);
            IGPWidgetSeatImpl* seat = line->InsertChild(animator.Get(), false);
            seat->SetAlign(false, 1);
        }
        column->InsertChild(line.Get(), false);
    }
    auto root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(column.Get(), nullptr, nullptr));
    root->SetGPWindow(&window);
    const CGPRect all(0, 0, surface.GetWidth(), surface.GetHeight());
    root->Arrange(&surface, &all);
    // The first paint draws nothing of a playing widget and starts its timer.
    root->Draw(&surface, &all);
    uint64_t now = 1000;
    window.publisher.Tick(now);
    for (auto _ : state) {
        for (int tick = 0; tick < 2; ++tick) {
            now += kAnimatorWindowTick;
            window.publisher.Tick(now);
        }
        benchmark::ClobberMemory();
    }
    int64_t fills = 0;
    int64_t pixels = 0;
    for (const RefPtr<AnimatorBenchLeaf>& leaf : leaves) {
        fills += leaf->fills;
        pixels += leaf->pixels;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["fills_per_frame"] = static_cast<double>(fills) / iterations;
    state.counters["pixels_per_frame"] = static_cast<double>(pixels) / iterations;
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    root->Close();
    root = nullptr;
    column = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_AnimatorWindowTick)->Unit(benchmark::kMicrosecond);

void BM_AnimatorDirectFills(benchmark::State& state)
{
    const std::vector<AnimatorCell> cells = MakeAnimatorCells();
    const std::vector<CGPRect> rects = AnimatorCellRects(cells);
    MemorySurface surface(kAnimatorsPerRow * 60, kAnimatorRows * 40, kAnimatorBackground);
    for (auto _ : state) {
        CGPHandierFor handier(surface);
        for (size_t i = 0; i < rects.size(); ++i)
            handier->FillRect(rects[i], cells[i].color);
        benchmark::ClobberMemory();
    }
    int64_t pixels = 0;
    for (const CGPRect& rect : rects)
        pixels += static_cast<int64_t>(rect.Width()) * rect.Height();
    state.counters["pixels_per_frame"] = static_cast<double>(pixels);
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorDirectFills)->Unit(benchmark::kMicrosecond);

} // namespace
