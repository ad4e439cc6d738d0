// Recording drawing into a surface buffer and replaying it, against making the same
// calls directly: onto the spy surface of the tests (which formats every call it
// receives) and onto a surface that does nothing, where only the buffer's own work
// shows. The recording's memory is reported per recorded call.

#include <malloc.h>

#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/gui/painting/MixedDrawing.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"

namespace {

constexpr int kCalls = 1000000;

const MixedDrawing& Drawing()
{
    static const MixedDrawing drawing(kCalls, 1024, 768, 20240601);
    return drawing;
}

struct DestroyBuffer
{
    void operator()(IGPSurfaceBuffer* buffer) const { buffer->Destroy(); }
};
using Buffer = std::unique_ptr<IGPSurfaceBuffer, DestroyBuffer>;

Buffer Recorded()
{
    Buffer buffer(new IGPSurfaceBuffer);
    Drawing().DrawOn(*buffer);
    return buffer;
}

void SetCalls(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Drawing().GetCount());
}

// The heap a recording holds (allocator overhead included), per recorded call. Measured
// outside the timed loops: mallinfo2 walks the free lists.
double BytesPerCall()
{
    const size_t before = mallinfo2().uordblks;
    Buffer buffer = Recorded();
    return static_cast<double>(mallinfo2().uordblks - before) / Drawing().GetCount();
}

void BM_Record(benchmark::State& state)
{
    state.counters["bytes_per_call"] = BytesPerCall();
    for (auto _ : state) {
        Buffer buffer = Recorded();
        state.PauseTiming();
        buffer.reset();
        state.ResumeTiming();
    }
    SetCalls(state);
}

// Each iteration draws onto a fresh spy; what draw returns (the recording it made, or
// none) and the spy's log are freed outside the timing.
template <typename Draw> void DrawOntoSpy(benchmark::State& state, const Draw& draw)
{
    for (auto _ : state) {
        SpySurface spy;
        spy.calls.reserve(kCalls);
        Buffer kept = draw(spy);
        benchmark::DoNotOptimize(spy.calls.data());
        state.PauseTiming();
        kept.reset();
        spy.calls = {};
        state.ResumeTiming();
    }
    SetCalls(state);
}

void BM_RecordAndReplayOntoSpy(benchmark::State& state)
{
    DrawOntoSpy(state, [](SpySurface& spy) {
        Buffer buffer = Recorded();
        buffer->Replay(&spy, nullptr);
        return buffer;
    });
}

void BM_ReplayOntoSpy(benchmark::State& state)
{
    Buffer buffer = Recorded();
    DrawOntoSpy(state, [&buffer](SpySurface& spy) {
        buffer->Replay(&spy, nullptr);
        return Buffer();
    });
}

// The yardstick: the same calls made on the spy.
void BM_DirectOntoSpy(benchmark::State& state)
{
    DrawOntoSpy(state, [](SpySurface& spy) {
        Drawing().DrawOn(spy);
        return Buffer();
    });
}

void BM_ReplayOntoNothing(benchmark::State& state)
{
    Buffer buffer = Recorded();
    NullSurface nothing;
    for (auto _ : state)
        buffer->Replay(&nothing, nullptr);
    SetCalls(state);
}

void BM_DirectOntoNothing(benchmark::State& state)
{
    NullSurface nothing;
    for (auto _ : state)
        Drawing().DrawOn(nothing);
    SetCalls(state);
}

BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecordAndReplayOntoSpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplayOntoSpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectOntoSpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplayOntoNothing)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DirectOntoNothing)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
