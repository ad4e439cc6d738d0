#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"

// Animation frames on a 1024 x 768 memory surface: n overlapping 96 x 64 pieces, each
// moved by one pixel per frame (a timer of 100 ms would step them; the timer is not timed),
// drawn through the window's piece manager (prepare, draw, present), against the same
// frame drawn by a full-window redraw (the whole background, then every piece's content).
// One iteration is one frame.

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kBackground = 0xFF202020;

// Paints the rectangle it is given in one pixel value.
class FillWidget final : public IGPWidgetImpl
{
public:
    explicit FillWidget(uint32_t pixel) : IGPWidgetImpl(1), m_pixel(pixel) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        auto* memory = static_cast<MemorySurface*>(surface);
        memory->ink = m_pixel;
        memory->FillRect(rect->left, rect->top, rect->right, rect->bottom, nullptr);
        return true;
    }

private:
    uint32_t m_pixel;
};

// Piece i of the frame: the pieces lie in a diagonal run, each overlapping the next.
CGPRect PieceRect(int index, int frame)
{
    const int x = 200 + index * 24 + frame % 32;
    const int y = 150 + index * 16 + frame % 24;
    return CGPRect(x, y, x + 96, y + 64);
}

std::vector<RefPtr<FillWidget>> MakeWidgets(int count)
{
    std::vector<RefPtr<FillWidget>> widgets;
    for (int i = 0; i < count; ++i)
        widgets.push_back(MakeRef<FillWidget>(0xFF000000u | static_cast<uint32_t>(i * 0x0B0907)));
    return widgets;
}

void BM_PiecesFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    MemorySurface surface(kWidth, kHeight, kBackground);
    CWidgetPieceManager manager;
    std::vector<RefPtr<FillWidget>> widgets = MakeWidgets(count);
    std::vector<std::unique_ptr<CWidgetPiece>> slots(count);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const CGPRect rect = PieceRect(i, frame);
            WidgetPieceRecord record(widgets[i].Get(), rect, rect, rect);
            manager.PreparePiece(&surface, slots[i], record);
            WidgetDrawContext context;
            widgets[i]->DrawInRect(&surface, &rect, &context);
            manager.Present(&surface, &rect);
        }
        ++frame;
        benchmark::ClobberMemory();
    }
    for (std::unique_ptr<CWidgetPiece>& slot : slots)
        manager.UpdatePiece(&surface, slot.get(), PieceRestore::Background);
}
BENCHMARK(BM_PiecesFrame)->Arg(1)->Arg(5)->Arg(20);

void BM_FullRedrawFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    MemorySurface surface(kWidth, kHeight, kBackground);
    std::vector<RefPtr<FillWidget>> widgets = MakeWidgets(count);
    const CGPRect window(0, 0, kWidth, kHeight);
    int frame = 0;
    for (auto _ : state) {
        surface.ink = kBackground;
        surface.FillRect(0, 0, kWidth, kHeight, nullptr);
        for (int i = 0; i < count; ++i) {
            const CGPRect rect = PieceRect(i, frame);
            WidgetDrawContext context;
            widgets[i]->DrawInRect(&surface, &rect, &context);
        }
        surface.Flush(&window, true);
        ++frame;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedrawFrame)->Arg(1)->Arg(5)->Arg(20);

} // namespace
