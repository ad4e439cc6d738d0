#include <algorithm>
#include <list>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// The seat list and the selection chooser against plain yardsticks, like against like:
// 10,000 seats appended, walked forward and backward, the position of the last asked and
// removed from the front, against a std::list of the same number of pointers doing the
// same (the position counted by walking back); the same seats removed in a seeded irregular
// order, most from deep inside the list, against erasing them from the std::list through
// iterators kept at insertion; 10,000 seats selected in one batch of a
// multiple chooser against appending them to a std::vector.

namespace {

constexpr int kListedSeats = 10000;

class BenchOwner final : public IGPWidgetImpl
{
public:
    BenchOwner() : IGPWidgetImpl(1) {}

private:
    ~BenchOwner() override = default;
};

void SeatListRoundTrip(benchmark::State& state)
{
    RefPtr<BenchOwner> owner = MakeRef<BenchOwner>();
    int64_t sum = 0;
    for (auto _ : state) {
        CWidgetSeatList list;
        for (int i = 0; i < kListedSeats; ++i)
            list.Append(new CWidgetSeatListNode(owner.Get(), 1), nullptr);
        for (bool forward : {true, false}) {
            CLQWidgetListIterator* walk = list.NewIterator(forward);
            walk->SetDeep(true);
            for (walk->First(0); !walk->IsEnd(0); walk->Next())
                benchmark::DoNotOptimize(walk->GetCurrent());
            walk->Destroy();
        }
        sum += list.GetLastSeat()->GetPosition();
        while (CWidgetSeatListNode* first = list.GetFirstSeat())
            list.Remove(first);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kListedSeats);
    owner = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(SeatListRoundTrip)->Unit(benchmark::kMillisecond);

// The yardstick: a std::list of heap records of one pointer each.
struct PlainSeat
{
    void* widget = nullptr;
};

void StdListRoundTrip(benchmark::State& state)
{
    int64_t sum = 0;
    for (auto _ : state) {
        std::list<PlainSeat*> list;
        for (int i = 0; i < kListedSeats; ++i)
            list.push_back(new PlainSeat());
        for (PlainSeat* seat : list)
            benchmark::DoNotOptimize(seat);
        for (auto seat = list.rbegin(); seat != list.rend(); ++seat)
            benchmark::DoNotOptimize(*seat);
        int64_t position = 0;
        for (auto seat = std::prev(list.end()); seat != list.begin(); --seat)
            ++position;
        sum += position;
        while (!list.empty()) {
            delete list.front();
            list.pop_front();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kListedSeats);
}
BENCHMARK(StdListRoundTrip)->Unit(benchmark::kMillisecond);

// A seeded irregular order of the seats' indexes.
const std::vector<int>& RemovalOrder()
{
    static const std::vector<int> order = [] {
        std::vector<int> made(kListedSeats);
        for (int i = 0; i < kListedSeats; ++i)
            made[i] = i;
        std::shuffle(made.begin(), made.end(), std::mt19937(47));
        return made;
    }();
    return order;
}

void SeatListRemovedInIrregularOrder(benchmark::State& state)
{
    RefPtr<BenchOwner> owner = MakeRef<BenchOwner>();
    std::vector<CWidgetSeatListNode*> nodes(kListedSeats);
    for (auto _ : state) {
        state.PauseTiming();
        CWidgetSeatList list;
        for (CWidgetSeatListNode*& node : nodes) {
            node = new CWidgetSeatListNode(owner.Get(), 1);
            list.Append(node, nullptr);
        }
        state.ResumeTiming();
        for (int index : RemovalOrder())
            benchmark::DoNotOptimize(list.Remove(nodes[index]));
    }
    state.SetItemsProcessed(state.iterations() * kListedSeats);
    owner = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(SeatListRemovedInIrregularOrder)->Unit(benchmark::kMillisecond);

void StdListErasedInIrregularOrder(benchmark::State& state)
{
    std::vector<std::list<PlainSeat*>::iterator> places(kListedSeats);
    for (auto _ : state) {
        state.PauseTiming();
        std::list<PlainSeat*> list;
        for (auto& place : places)
            place = list.insert(list.end(), new PlainSeat());
        state.ResumeTiming();
        for (int index : RemovalOrder()) {
            delete *places[index];
            list.erase(places[index]);
        }
        benchmark::DoNotOptimize(list.empty());
    }
    state.SetItemsProcessed(state.iterations() * kListedSeats);
}
BENCHMARK(StdListErasedInIrregularOrder)->Unit(benchmark::kMillisecond);

void SelectInOneBatch(benchmark::State& state)
{
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
    for (int i = 0; i < kListedSeats; ++i)
        seats.push_back(MakeRef<IGPWidgetSeatImpl>(nullptr, 1u));
    for (auto _ : state) {
        CWidgetSelectionChooser chooser(true);
        chooser.BeginBatch();
        for (const RefPtr<IGPWidgetSeatImpl>& seat : seats)
            chooser.Select(seat.Get(), false);
        chooser.EndBatch(nullptr);
        benchmark::DoNotOptimize(chooser.GetSelectedCount());
        state.PauseTiming();
        chooser.Clear(false);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kListedSeats);
    seats.clear();
    FreeWidgetRegistry();
}
BENCHMARK(SelectInOneBatch)->Unit(benchmark::kMillisecond);

// The yardstick: the same seats appended to a vector.
void AppendToVector(benchmark::State& state)
{
    std::vector<void*> seats(kListedSeats);
    for (auto _ : state) {
        std::vector<void*> selected;
        for (void* seat : seats)
            selected.push_back(seat);
        benchmark::DoNotOptimize(selected.data());
    }
    state.SetItemsProcessed(state.iterations() * kListedSeats);
}
BENCHMARK(AppendToVector)->Unit(benchmark::kMillisecond);

} // namespace
