#include <cstdint>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceTransformer.h"
#include "QUI/IQuiModular.h"
#include "QUI/IQuiSitter.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/controls/composite/LibraryTextCreators.h"
#include "gui/controls/elements/CQuiModular.h"
#include "gui/controls/elements/CQuiSitter.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/painting/support/MirroringSurface.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// The element controls beside yardsticks in plain C++ of the same work. The modular
// counter: 10,000 of the library's "modular" counters (its own text engine) stepped 100
// times each through their timer's entry, as the clock's ticks step them (each step
// rebuilds the text), against 10,000 x 100 "%d" of the same numbers into a buffer. The
// sitter: a 1,000-row list mirrored into two half-size sitter-ins, drawn 1,000 times (the
// list once with the recording, each sitter-in replaying it), against the list drawn three
// times per frame, twice through the sitter-ins' zoom. Both sides of a pair draw onto the
// same surface kind, which maps every call and keeps no log, and reach the list and the
// surface through their interfaces.

namespace {

constexpr int kModularCounters = 10000;
constexpr int kModularSteps = 100;
constexpr int kListRows = 1000;
constexpr int kSitterFrames = 1000;

using LibraryModular = CQuiModular<CLQWidgetTexter>;

void BM_ModularSteps(benchmark::State& state)
{
    std::vector<RefPtr<IQuiControl>> controls;
    controls.reserve(kModularCounters);
    for (int i = 0; i < kModularCounters; ++i) {
        controls.push_back(RefPtr<IQuiControl>::Adopt(CreateLibraryModular(nullptr)));
        auto* modular = dynamic_cast<IQuiModular*>(controls.back().Get());
        modular->SetModular(1000 + i);
        modular->Start(true, true, 100);
    }
    for (auto _ : state) {
        for (const RefPtr<IQuiControl>& control : controls) {
            auto* counter = static_cast<LibraryModular::Counter*>(WidgetFromControl(control.Get()));
            for (int step = 0; step < kModularSteps; ++step)
                counter->OnTimer(kModularTimer, 0);
        }
        benchmark::DoNotOptimize(controls.data());
    }
}
BENCHMARK(BM_ModularSteps)->Unit(benchmark::kMillisecond);

void BM_ModularStepsYardstick(benchmark::State& state)
{
    std::vector<int32_t> values(kModularCounters, 0);
    char text[16];
    for (auto _ : state) {
        for (int i = 0; i < kModularCounters; ++i) {
            const int32_t modulus = 1000 + i;
            for (int step = 0; step < kModularSteps; ++step) {
                values[i] = values[i] + 1 == modulus ? 0 : values[i] + 1;
                (void)std::snprintf(text, sizeof text, "%d", values[i] % modulus + 1);
                benchmark::DoNotOptimize(text);
            }
        }
    }
}
BENCHMARK(BM_ModularStepsYardstick)->Unit(benchmark::kMillisecond);

// A list of rows, each a filled bar and a line, in its seat's rectangle.
class RowList final : public CLQWidgetRect
{
public:
    RowList() : CLQWidgetRect(1) {}
    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool Draw(IGPSurface* surface, WidgetDrawContext*) override
    {
        for (int row = 0; row < kListRows; ++row) {
            surface->FillRect(0, row * 4, 100, row * 4 + 3, nullptr);
            surface->DrawLine(0, row * 4 + 3, 100, row * 4 + 3, nullptr);
        }
        return true;
    }
};

const CGPRect kListArea(0, 0, 100, kListRows * 4);

WidgetDrawContext FrameContext(const CGPRect& area)
{
    WidgetDrawContext context;
    context.clip = area;
    context.rect = area;
    context.seatRect = area;
    return context;
}

void BM_SitterMirrorsAList(benchmark::State& state)
{
    auto sitterControl = RefPtr<IQuiControl>::Adopt(CQuiSitter::Create(nullptr));
    auto list = RefPtr<RowList>::Adopt(new RowList());
    WidgetFromControl(sitterControl.Get())->SetWrappedWidget(list.Get());
    auto* sitter = dynamic_cast<IQuiSitter*>(sitterControl.Get());
    RefPtr<IQuiControl> mirrors[2] = {RefPtr<IQuiControl>::Adopt(CQuiSitterIn::Create(nullptr)),
                                      RefPtr<IQuiControl>::Adopt(CQuiSitterIn::Create(nullptr))};
    for (const RefPtr<IQuiControl>& mirror : mirrors)
        sitter->AddSitterIn(dynamic_cast<IQuiSitterIn*>(mirror.Get())->GetSitterIn());
    IGPWidgetImpl* sitterWidget = WidgetFromControl(sitterControl.Get());
    IGPWidgetImpl* mirrorWidgets[2] = {WidgetFromControl(mirrors[0].Get()),
                                       WidgetFromControl(mirrors[1].Get())};
    MirroringSurface surface{false};
    const CGPRect half(0, 0, 50, kListRows * 2);
    for (auto _ : state) {
        for (int frame = 0; frame < kSitterFrames; ++frame) {
            WidgetDrawContext context = FrameContext(kListArea);
            (void)sitterWidget->Draw(&surface, &context);
            for (IGPWidgetImpl* mirror : mirrorWidgets) {
                WidgetDrawContext shown = FrameContext(half);
                (void)mirror->OnDrawChildren(&surface, &half, &shown);
            }
        }
        benchmark::DoNotOptimize(&surface);
    }
    // The same in both: the same calls reach the surface, mapped the same way.
    state.counters["checksum per frame"] =
        static_cast<double>(surface.checksum) / static_cast<double>(state.iterations() * kSitterFrames);
}
BENCHMARK(BM_SitterMirrorsAList)->Unit(benchmark::kMillisecond);

void BM_SitterMirrorsAListYardstick(benchmark::State& state)
{
    auto list = RefPtr<RowList>::Adopt(new RowList());
    MirroringSurface surface{false};
    // A window draws a widget through the widget interface onto a surface it knows only by
    // its interface (the platform's, in another library), as the sitter side does: hidden
    // from the optimiser here, which would otherwise inline the test surface into the
    // list's loop and work out the mapping once for all rows.
    IGPWidgetImpl* widget = list.Get();
    IGPSurface* target = &surface;
    IGPSurfaceTransformer* transformer = surface.GetTransformer();
    benchmark::DoNotOptimize(widget);
    benchmark::DoNotOptimize(target);
    benchmark::DoNotOptimize(transformer);
    for (auto _ : state) {
        for (int frame = 0; frame < kSitterFrames; ++frame) {
            WidgetDrawContext context = FrameContext(kListArea);
            (void)widget->Draw(target, &context);
            // The mirrors' copies at half size, zoomed about the list's corner as a
            // sitter-in zooms its replay.
            for (int copy = 0; copy < 2; ++copy) {
                transformer->SetScaleCentre(kListArea.left, kListArea.top);
                transformer->PushZoom(50, 50);
                WidgetDrawContext shown = FrameContext(kListArea);
                (void)widget->Draw(target, &shown);
                transformer->PopZoom();
            }
        }
        benchmark::DoNotOptimize(&surface);
    }
    state.counters["checksum per frame"] =
        static_cast<double>(surface.checksum) / static_cast<double>(state.iterations() * kSitterFrames);
}
BENCHMARK(BM_SitterMirrorsAListYardstick)->Unit(benchmark::kMillisecond);

} // namespace
