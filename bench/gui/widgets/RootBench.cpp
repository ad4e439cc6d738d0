#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPWindow.h"
#include "bench/gui/widgets/BenchSeats.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A window of 100 rows of 100 leaves (10,000 widgets, 10 x 10 pixels each) under the window
// root, recorded on a surface buffer. Pointer moves across the 1,000 tracked leaves of the
// first ten rows (each move: the root's input, the leaf's deferred redraw merged while the
// input holds the redraw lock, drawn at unlock and presented) against one full draw of the
// window; one root tick flushing 1,000 pending arrange targets against arranging each of
// them directly.

namespace {

constexpr int kRootRows = 100;
constexpr int kRootColumns = 100;
constexpr int kRootCell = 10;
constexpr int kTrackedRows = 10;

// A platform window that answers its surface, visible, active and enabled.
class BenchWindow final : public NullWindow
{
public:
    IGPSurface* GetSurface() override { return surface; }
    bool IsVisible() override { return true; }
    bool IsActiveAndEnabled() override { return true; }

    IGPSurface* surface = nullptr; // borrowed
};

// A leaf that fills its rectangle; a tracked one asks a deferred redraw of itself on
// pointer input, as a hover change of level 1 does.
class RootLeaf final : public IGPWidgetImpl
{
public:
    explicit RootLeaf(bool tracked) : IGPWidgetImpl(1), m_tracked(tracked) {}

    bool IsRequestTarget() override { return true; }
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override
    {
        const CGPRect& rect = context->seatRect;
        surface->FillRect(context->origin.x + rect.left, context->origin.y + rect.top,
                          context->origin.x + rect.right, context->origin.y + rect.bottom, &m_brush);
        return true;
    }
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        if (m_tracked && event->kind == kInputPointer)
            RedrawLater();
        return m_tracked;
    }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override { m_width = context->rect.Width(); }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override
    {
        m_height = context->rect.Height();
    }

private:
    bool m_tracked;
    CGPBrush m_brush;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// Holds its children in seats at fixed rectangles; draws them and routes pointer input to
// the one under the point.
class RootBox final : public IGPWidgetImpl
{
public:
    RootBox() : IGPWidgetImpl(1) {}

    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override
    {
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats.Seats())
            seat->Draw(surface, &context->clip, context, false);
        return true;
    }
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event) override
    {
        const CGPPoint origin = event->origin;
        const CGPRect rect = event->rect;
        bool handled = false;
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats.Seats()) {
            if (seat->HitTest(point, event, nullptr)) {
                handled = seat->GetWidget()->OnMouse(point, slot, event);
                break;
            }
        }
        event->origin = origin;
        event->rect = rect;
        return handled;
    }
    void Add(IGPWidgetImpl* child, const CGPRect& rect) { m_seats.Add(this, child, rect); }

private:
    ~RootBox() override = default;

    BenchSeatList m_seats;
};

struct Window
{
    Window()
    {
        RefPtr<RootBox> top = MakeRef<RootBox>();
        for (int row = 0; row < kRootRows; ++row) {
            RefPtr<RootBox> line = MakeRef<RootBox>();
            top->Add(line.Get(),
                     CGPRect(0, row * kRootCell, kRootColumns * kRootCell, (row + 1) * kRootCell));
            for (int column = 0; column < kRootColumns; ++column) {
                RefPtr<RootLeaf> leaf = MakeRef<RootLeaf>(row < kTrackedRows);
                line->Add(leaf.Get(), CGPRect(column * kRootCell, 0, (column + 1) * kRootCell, kRootCell));
                leaves.push_back(leaf);
                rects.emplace_back(column * kRootCell, 0, (column + 1) * kRootCell, kRootCell);
            }
        }
        window.surface = &buffer;
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), nullptr, nullptr));
        root->SetGPWindow(&window);
        root->Arrange(&buffer, &whole);
        root->Draw(&buffer, &whole);
    }
    ~Window()
    {
        root->Close();
        root = nullptr;
        leaves.clear();
        FreeWidgetRegistry();
    }

    const CGPRect whole{0, 0, kRootColumns* kRootCell, kRootRows* kRootCell};
    IGPSurfaceBuffer buffer;
    BenchWindow window;
    RefPtr<CLKLayoutRooter> root;
    std::vector<RefPtr<RootLeaf>> leaves;
    std::vector<CGPRect> rects; // each leaf's rectangle in its row
};

void PointerMovesAcrossTrackedLeaves(benchmark::State& state)
{
    Window w;
    int index = 0;
    for (auto _ : state) {
        if (index % 64 == 0)
            w.buffer.Clear();
        const int leaf = index++ % (kTrackedRows * kRootColumns);
        const CGPPoint point((leaf % kRootColumns) * kRootCell + kRootCell / 2,
                             (leaf / kRootColumns) * kRootCell + kRootCell / 2);
        CRootInputEvent record(kInputPointer, 0, 1, 0, 0);
        benchmark::DoNotOptimize(w.root->OnInput(&w.window, &point, &record));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PointerMovesAcrossTrackedLeaves);

// The yardstick: the whole window drawn once.
void FullDrawOfTheWindow(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        w.buffer.Clear();
        w.root->Draw(&w.buffer, &w.whole);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FullDrawOfTheWindow);

// The tick's deferred redraw of the common ancestor is left out (no surface): the flush
// alone is measured.
void TickFlushingThousandArrangeTargets(benchmark::State& state)
{
    Window w;
    w.window.surface = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i)
            (void)w.leaves[static_cast<size_t>(i) * 10]->RequestArrange();
        state.ResumeTiming();
        w.root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TickFlushingThousandArrangeTargets)->Unit(benchmark::kMicrosecond);

// The yardstick: the same 1,000 leaves arranged directly, each in its seat's rectangle.
void ArrangeThousandWidgetsDirectly(benchmark::State& state)
{
    Window w;
    WindowWidgetContext* context = w.root->GetWindowContext();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const size_t leaf = static_cast<size_t>(i) * 10;
            ArrangeWidget(w.leaves[leaf].Get(), &w.rects[leaf], 0, context);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ArrangeThousandWidgetsDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
