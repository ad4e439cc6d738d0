// A plain face drawn inside a ten-deep nest of decoration controls made by kind name
// (shadow, border, background, gray and style sheet in turn), against the face drawn alone:
// the ratio is the cost of the layers, ideally one plain draw each (11x at most). Both are
// drawn onto the software buffer surface a program draws on, and onto the tests' spy
// surface, whose printing of every call weighs on the nest's eleven calls more than on the
// face's one. And an empty tip over a list of 1,000 faces arranged again and again, against
// the list alone (1.1x at most).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPDrawer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiEmptyTip.h"
#include "bench/gui/toolkit/support/BenchControls.h"
#include "bench/gui/toolkit/support/BenchFace.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "painter/surface/CGPSurfaceDrawer.h"

namespace {

constexpr int kDraws = 10000;
constexpr int kNestDepth = 10;
constexpr int kListItems = 1000;
constexpr int kArrangements = 1000;
const CGPRect kBenchRect{0, 0, 200, 100};

struct ReleaseBenchDrawer
{
    void operator()(IGPDrawer* drawer) const { drawer->Release(); }
};

void DrawOnce(IGPWidgetImpl* widget, IGPSurface* surface, const CGPRect& seatRect = kBenchRect)
{
    WidgetDrawContext context;
    context.clip = kBenchRect;
    context.seatRect = seatRect;
    context.state.enabled = 1;
    benchmark::DoNotOptimize(widget->Draw(surface, &context));
}

// Draws the widget the number of times onto a spy whose record is emptied between draws.
void DrawTimesOnSpy(IGPWidgetImpl* widget, int times)
{
    SpySurface spy;
    for (int i = 0; i < times; ++i) {
        DrawOnce(widget, &spy);
        spy.calls.clear();
    }
}

// Draws the widget the number of times, in the seat rectangle, onto one white software
// surface of the benchmark rectangle's size.
void DrawTimesOnBufferAt(IGPWidgetImpl* widget, int times, const CGPRect& seatRect)
{
    const std::unique_ptr<IGPDrawer, ReleaseBenchDrawer> drawer(
        CGPSurfaceDrawer::Create(kBenchRect.right, kBenchRect.bottom, 0xFFFFFFFF));
    for (int i = 0; i < times; ++i)
        DrawOnce(widget, drawer->GetSurface(), seatRect);
}

void DrawTimesOnBuffer(IGPWidgetImpl* widget, int times)
{
    DrawTimesOnBufferAt(widget, times, kBenchRect);
}

using DrawTimes = void (*)(IGPWidgetImpl*, int);

void FaceAlone(benchmark::State& state, DrawTimes drawTimes)
{
    RefPtr<BenchFace> face = RefPtr<BenchFace>::Adopt(new BenchFace());
    ArrangeWidget(face.Get(), &kBenchRect, 0, nullptr);
    for (auto _ : state)
        drawTimes(face.Get(), kDraws);
    FreeWidgetRegistry();
}

void FaceInTenDecorations(benchmark::State& state, DrawTimes drawTimes)
{
    const char* const kKinds[] = {"shadow", "border", "background", "gray", "style_sheet"};
    std::vector<RefPtr<IQuiControl>> nest;
    for (int level = 0; level < kNestDepth; ++level) {
        nest.push_back(MakeBenchControl(kKinds[level % 5]));
        if (level > 0)
            WidgetFromControl(nest[level - 1].Get())->SetWrappedWidget(WidgetFromControl(nest[level].Get()));
    }
    RefPtr<BenchFace> face = RefPtr<BenchFace>::Adopt(new BenchFace());
    WidgetFromControl(nest.back().Get())->SetWrappedWidget(face.Get());
    IGPWidgetImpl* outer = WidgetFromControl(nest.front().Get());
    ArrangeWidget(outer, &kBenchRect, 0, nullptr);
    for (auto _ : state)
        drawTimes(outer, kDraws);
    nest.clear();
    face = nullptr;
    FreeWidgetRegistry();
}

void BM_FaceAlone(benchmark::State& state)
{
    FaceAlone(state, DrawTimesOnBuffer);
}
BENCHMARK(BM_FaceAlone)->Unit(benchmark::kMillisecond);

void BM_FaceInTenDecorations(benchmark::State& state)
{
    FaceInTenDecorations(state, DrawTimesOnBuffer);
}
BENCHMARK(BM_FaceInTenDecorations)->Unit(benchmark::kMillisecond);

// Inside the nest the face is drawn at its own 10 x 10 size, alone over the whole rectangle:
// on a pixel surface this one compares the layers with a face of the same size.
void BM_FaceAloneAtNestedSize(benchmark::State& state)
{
    RefPtr<BenchFace> face = RefPtr<BenchFace>::Adopt(new BenchFace());
    const CGPRect nested{4, 4, 14, 14};
    ArrangeWidget(face.Get(), &nested, 0, nullptr);
    for (auto _ : state)
        DrawTimesOnBufferAt(face.Get(), kDraws, nested);
    FreeWidgetRegistry();
}
BENCHMARK(BM_FaceAloneAtNestedSize)->Unit(benchmark::kMillisecond);

void BM_FaceAloneOnSpy(benchmark::State& state)
{
    FaceAlone(state, DrawTimesOnSpy);
}
BENCHMARK(BM_FaceAloneOnSpy)->Unit(benchmark::kMillisecond);

void BM_FaceInTenDecorationsOnSpy(benchmark::State& state)
{
    FaceInTenDecorations(state, DrawTimesOnSpy);
}
BENCHMARK(BM_FaceInTenDecorationsOnSpy)->Unit(benchmark::kMillisecond);

RefPtr<CLKLayoutBox> MakeList()
{
    RefPtr<CLKLayoutBox> box = RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{1}, 1u));
    for (int i = 0; i < kListItems; ++i) {
        RefPtr<BenchFace> face = RefPtr<BenchFace>::Adopt(new BenchFace());
        box->InsertChild(face.Get(), false);
    }
    return box;
}

void ArrangeTimes(IGPWidgetImpl* widget, int times)
{
    for (int i = 0; i < times; ++i) {
        widget->SetSizeCached(false);
        ArrangeWidget(widget, &kBenchRect, 0, nullptr);
    }
}

void BM_ListAlone(benchmark::State& state)
{
    RefPtr<CLKLayoutBox> list = MakeList();
    for (auto _ : state)
        ArrangeTimes(list.Get(), kArrangements);
    list = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_ListAlone)->Unit(benchmark::kMillisecond);

void BM_ListUnderEmptyTip(benchmark::State& state)
{
    RefPtr<CLKLayoutBox> list = MakeList();
    RefPtr<IQuiControl> tip = MakeBenchControl("empty_tip");
    SeatImplOf(dynamic_cast<IQuiEmptyTip*>(tip.Get())->GetContentSeat())->SetWidget(list.Get());
    IGPWidgetImpl* layer = WidgetFromControl(tip.Get());
    for (auto _ : state)
        ArrangeTimes(layer, kArrangements);
    tip = nullptr;
    list = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_ListUnderEmptyTip)->Unit(benchmark::kMillisecond);

} // namespace
