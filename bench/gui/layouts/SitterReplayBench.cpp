#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/elements/CLQSitter.h"
#include "gui/layouts/elements/CLQSitterIn.h"
#include "gui/painting/support/MirroringSurface.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// A sitter records 10,000 irregular drawing calls (fills, lines, outlines and pixels of
// random places and sizes over a 1024 x 768 area) into 100 sitter-ins; each sitter-in then
// shows the recording at its own size, from 20% to 218% of the recorded area on each axis
// separately. The surface maps every call it receives through its transformer and sums the
// mapped coordinates, and draws nothing else, so that the figures compare the way the calls
// reach it and not a back end.
// - SitterInReplay: the 100 sitter-ins drawing (clip, transformer set-up, replay of the
//   recording); yardstick SitterDirectCalls, the same calls made directly on the surface
//   under the same 100 mappings.
// - SitterInReplayOntoSpy and SitterDirectOntoSpy: the same pair onto the tests' spy
//   surface, which formats every call it receives (and every transformer call) as a line of
//   text, as the surface buffer's own benchmark compares a replay with the direct calls.
// - SitterRecord: the sitter drawing once with its 100 recorders attached, for scale.

namespace {

constexpr int kSitterCalls = 10000;
constexpr int kSitterIns = 100;
const CGPRect kRecordedArea(0, 0, 1024, 768);

struct BenchCall
{
    uint8_t kind; // 0 fill, 1 line, 2 outline, 3 pixel
    int32_t a;
    int32_t b;
    int32_t c;
    int32_t d;
};

const std::vector<BenchCall>& SitterCalls()
{
    static const std::vector<BenchCall> calls = [] {
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> x(0, 1023);
        std::uniform_int_distribution<int> y(0, 767);
        std::uniform_int_distribution<int> size(1, 200);
        std::vector<BenchCall> made;
        made.reserve(kSitterCalls);
        for (int i = 0; i < kSitterCalls; ++i) {
            // Fills and lines most, as painters make them.
            const int k = kind(random);
            const auto drawn = static_cast<uint8_t>(k < 4 ? 0 : k < 7 ? 1 : k < 9 ? 2 : 3);
            const int left = x(random);
            const int top = y(random);
            made.push_back({drawn, left, top, left + size(random), top + size(random)});
        }
        return made;
    }();
    return calls;
}

void MakeSitterCalls(IGPSurface* surface)
{
    for (const BenchCall& call : SitterCalls()) {
        switch (call.kind) {
        case 0:
            surface->FillRect(call.a, call.b, call.c, call.d, nullptr);
            break;
        case 1:
            surface->DrawLine(call.a, call.b, call.c, call.d, nullptr);
            break;
        case 2:
            surface->DrawRect(call.a, call.b, call.c, call.d, nullptr);
            break;
        default:
            surface->SetPixel(call.a, call.b, static_cast<uint32_t>(call.c));
            break;
        }
    }
}

// The sitter's inner widget: it makes the calls wherever it is drawn.
class CallsWidget final : public CLQWidgetRect
{
public:
    CallsWidget() : CLQWidgetRect(1) {}
    bool Draw(IGPSurface* surface, WidgetDrawContext*) override
    {
        MakeSitterCalls(surface);
        return true;
    }
};

// The place of sitter-in i: irregular sizes, each axis on its own.
CGPRect SitterInRect(int i)
{
    const int width = 205 + (i * 37) % 100 * 20;
    const int height = 154 + (i * 61) % 100 * 15;
    return CGPRect(i, 2 * i, i + width, 2 * i + height);
}

struct SitterScene
{
    SitterScene()
    {
        for (RefPtr<CLQSitterIn>& shown : sitterIns) {
            shown = RefPtr<CLQSitterIn>::Adopt(new CLQSitterIn());
            sitter->AddSitterIn(shown->GetRecorder());
        }
    }
    void Record()
    {
        WidgetDrawContext context;
        context.clip = kRecordedArea;
        context.rect = kRecordedArea;
        (void)sitter->Draw(&surface, &context);
    }

    MirroringSurface surface{false};
    RefPtr<CallsWidget> inner = RefPtr<CallsWidget>::Adopt(new CallsWidget);
    RefPtr<CLQSitter> sitter = RefPtr<CLQSitter>::Adopt(new CLQSitter(inner.Get(), 1));
    RefPtr<CLQSitterIn> sitterIns[kSitterIns];
};

void SetSitterItems(benchmark::State& state, int64_t perIteration)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * perIteration);
}

void BM_SitterInReplay(benchmark::State& state)
{
    SitterScene scene;
    scene.Record();
    for (auto _ : state) {
        for (int i = 0; i < kSitterIns; ++i) {
            WidgetDrawContext context;
            context.clip = CGPRect(0, 0, 4096, 4096);
            context.rect = context.clip;
            const CGPRect rect = SitterInRect(i);
            (void)scene.sitterIns[i]->OnDrawChildren(&scene.surface, &rect, &context);
        }
    }
    benchmark::DoNotOptimize(scene.surface.checksum);
    SetSitterItems(state, int64_t{kSitterCalls} * kSitterIns);
}
BENCHMARK(BM_SitterInReplay)->Unit(benchmark::kMillisecond);

// The yardstick: the mapping the sitter-in sets up, then the calls themselves.
void BM_SitterDirectCalls(benchmark::State& state)
{
    MirroringSurface surface(false);
    for (auto _ : state) {
        for (int i = 0; i < kSitterIns; ++i) {
            const CGPRect rect = SitterInRect(i);
            const CGPRectList clip(rect);
            GPClipToken* token = surface.BeginClipRegion(&clip, true);
            surface.SetScaleCentre(kRecordedArea.left, kRecordedArea.top);
            surface.PushZoom(rect.Width() * 100 / kRecordedArea.Width(),
                             rect.Height() * 100 / kRecordedArea.Height());
            surface.PushOrigin(rect.left - kRecordedArea.left, rect.top - kRecordedArea.top);
            MakeSitterCalls(&surface);
            surface.PopOrigin();
            surface.PopZoom();
            surface.EndClip(token);
        }
    }
    benchmark::DoNotOptimize(surface.checksum);
    SetSitterItems(state, int64_t{kSitterCalls} * kSitterIns);
}
BENCHMARK(BM_SitterDirectCalls)->Unit(benchmark::kMillisecond);

void BM_SitterInReplayOntoSpy(benchmark::State& state)
{
    SitterScene scene;
    scene.Record();
    SpySurface spy;
    spy.offersTransformer = true;
    for (auto _ : state) {
        for (int i = 0; i < kSitterIns; ++i) {
            WidgetDrawContext context;
            context.clip = CGPRect(0, 0, 4096, 4096);
            context.rect = context.clip;
            const CGPRect rect = SitterInRect(i);
            (void)scene.sitterIns[i]->OnDrawChildren(&spy, &rect, &context);
            state.PauseTiming();
            spy.calls.clear();
            state.ResumeTiming();
        }
    }
    SetSitterItems(state, int64_t{kSitterCalls} * kSitterIns);
}
BENCHMARK(BM_SitterInReplayOntoSpy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SitterDirectOntoSpy(benchmark::State& state)
{
    SpySurface spy;
    spy.offersTransformer = true;
    IGPSurfaceTransformer* transformer = spy.GetTransformer();
    for (auto _ : state) {
        for (int i = 0; i < kSitterIns; ++i) {
            const CGPRect rect = SitterInRect(i);
            const CGPRectList clip(rect);
            GPClipToken* token = spy.BeginClipRegion(&clip, true);
            int centre[2] = {0, 0};
            transformer->GetScaleCentre(&centre[0], &centre[1]);
            transformer->SetScaleCentre(kRecordedArea.left, kRecordedArea.top);
            transformer->PushZoom(rect.Width() * 100 / kRecordedArea.Width(),
                                  rect.Height() * 100 / kRecordedArea.Height());
            transformer->PushOrigin(rect.left - kRecordedArea.left, rect.top - kRecordedArea.top);
            MakeSitterCalls(&spy);
            transformer->PopOrigin();
            transformer->PopZoom();
            transformer->SetScaleCentre(centre[0], centre[1]);
            spy.EndClip(token);
            state.PauseTiming();
            spy.calls.clear();
            state.ResumeTiming();
        }
    }
    SetSitterItems(state, int64_t{kSitterCalls} * kSitterIns);
}
BENCHMARK(BM_SitterDirectOntoSpy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SitterRecord(benchmark::State& state)
{
    SitterScene scene;
    for (auto _ : state)
        scene.Record();
    benchmark::DoNotOptimize(scene.surface.checksum);
    SetSitterItems(state, kSitterCalls);
}
BENCHMARK(BM_SitterRecord)->Unit(benchmark::kMillisecond);

} // namespace
