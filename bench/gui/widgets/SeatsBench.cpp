#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/WidgetStateRecord.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The seats against plain yardsticks, like against like: an arrangement request from a
// leaf twenty seats deep (each seat marks itself, joins a fresh seat path and drops its
// child's cached size) against a loop over twenty parent pointers that sets two bits and
// appends to a fresh vector; the widget state frame of a seat step (fill, override,
// restore) against copying the record twice.

namespace {

constexpr int kDepth = 20;
constexpr int kRequests = 100000;
constexpr int kFrames = 1000000;

// A layout holding one seat, or a leaf.
class BenchLayout final : public IGPWidgetImpl
{
public:
    BenchLayout() : IGPWidgetImpl(1) {}

    IGPWidgetSeatImpl* Seat(IGPWidgetImpl* child)
    {
        m_seat = MakeRef<IGPWidgetSeatImpl>(this, 1u);
        m_seat->SetWidget(child);
        return m_seat.Get();
    }

private:
    ~BenchLayout() override
    {
        if (m_seat) {
            m_seat->DetachChild();
            m_seat->ClearChild();
        }
    }

    RefPtr<IGPWidgetSeatImpl> m_seat;
};

// Layouts[0] at the top; the leaf sits kDepth seats below it.
struct Chain
{
    Chain()
    {
        for (int level = 0; level <= kDepth; ++level)
            widgets.push_back(MakeRef<BenchLayout>());
        for (int level = 0; level < kDepth; ++level)
            widgets[level]->Seat(widgets[level + 1].Get());
    }

    std::vector<RefPtr<BenchLayout>> widgets;
};

void ArrangeRequestTwentySeatsDeep(benchmark::State& state)
{
    Chain chain;
    IGPWidgetImpl* leaf = chain.widgets.back().Get();
    int64_t arranged = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i)
            arranged += leaf->RequestArrange();
    }
    benchmark::DoNotOptimize(arranged);
    state.SetItemsProcessed(state.iterations() * kRequests);
    chain.widgets.clear();
    FreeWidgetRegistry();
}
BENCHMARK(ArrangeRequestTwentySeatsDeep)->Unit(benchmark::kMillisecond);

// The yardstick: twenty parent pointers, two bits set at each, each appended to a fresh
// vector.
struct PlainSeatNode
{
    PlainSeatNode* parent = nullptr;
    uint32_t flags = 0;
};

void PlainLoopOverTwentyParents(benchmark::State& state)
{
    std::vector<PlainSeatNode> nodes(kDepth + 1);
    for (int level = 1; level <= kDepth; ++level)
        nodes[level].parent = &nodes[level - 1];
    PlainSeatNode* leaf = &nodes.back();
    int64_t visited = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            std::vector<PlainSeatNode*> path;
            for (PlainSeatNode* node = leaf->parent; node != nullptr; node = node->parent) {
                node->flags |= 0x00C00000;
                path.push_back(node);
            }
            benchmark::DoNotOptimize(path.data());
            visited += static_cast<int64_t>(path.size());
        }
    }
    benchmark::DoNotOptimize(visited);
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(PlainLoopOverTwentyParents)->Unit(benchmark::kMillisecond);

// A seat of display 1, layer 2, mark 3 and state override 2 around a record.
void StateFillerFrame(benchmark::State& state)
{
    RefPtr<BenchLayout> layout = MakeRef<BenchLayout>();
    RefPtr<BenchLayout> child = MakeRef<BenchLayout>();
    IGPWidgetSeatImpl* seat = layout->Seat(child.Get());
    seat->SetDisplay(1);
    seat->SetLayer(2, false, nullptr, 0);
    seat->SetMark(3);
    seat->SetStateOverride(2);
    WidgetStateRecord record;
    record.inheritedEnabled = 1;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            WidgetStateRecord saved;
            const uint8_t enabled = seat->FillStateForSeat(&record, &saved);
            benchmark::DoNotOptimize(&record);
            seat->RestoreStateForSeat(&record, &saved, enabled);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    child = nullptr;
    layout = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(StateFillerFrame)->Unit(benchmark::kMillisecond);

// The yardstick: the record copied out and back with memcpy.
void RecordCopiedTwice(benchmark::State& state)
{
    WidgetStateRecord record;
    record.inheritedEnabled = 1;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            WidgetStateRecord saved;
            std::memcpy(&saved, &record, sizeof record);
            benchmark::DoNotOptimize(&saved);
            std::memcpy(&record, &saved, sizeof record);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(RecordCopiedTwice)->Unit(benchmark::kMillisecond);

} // namespace
