#include "common/runtime/CLQEventSubsciberForTimer.h"

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"

// One tick delivered to 1,000 subscriptions that are all due, through the timer list and
// through a walk over a std::vector of the same subscriptions collecting the due ones
// before calling them (the list's own order of work). Neither locks: the benchmark has no
// platform, so the list runs without its locker.
namespace {

constexpr int kSubscriptions = 1000;

class CountingTarget final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    void Notify(const char*, uint32_t id, int64_t time) override
    {
        calls += id + static_cast<uint64_t>(time);
    }

    uint64_t calls = 0;

private:
    int m_count = 1;
};

void TimerListTick(benchmark::State& state)
{
    CountingTarget target;
    CLQEventSubsciberForTimer list;
    for (int i = 0; i < kSubscriptions; ++i)
        list.Add(static_cast<uint16_t>(i), 1, &target);
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    uint64_t tick = 1;
    bag->SetUInt64("tick_count", &tick);
    list.OnEvent("bench", "timer", bag.Get()); // arms every node
    for (auto _ : state) {
        tick += 2;
        bag->SetUInt64("tick_count", &tick);
        list.OnEvent("bench", "timer", bag.Get());
    }
    benchmark::DoNotOptimize(target.calls);
    state.SetItemsProcessed(state.iterations() * kSubscriptions);
    list.Clear();
}
BENCHMARK(TimerListTick);

struct Subscription
{
    IQXVObject* object;
    uint16_t timerId;
    uint32_t period;
    uint64_t lastTick;
};

void VectorWalkTick(benchmark::State& state)
{
    CountingTarget target;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < kSubscriptions; ++i)
        subscriptions.push_back({&target, static_cast<uint16_t>(i), 1, 1});
    std::vector<Subscription> due;
    due.reserve(kSubscriptions);
    uint64_t tick = 1;
    for (auto _ : state) {
        tick += 2;
        due.clear();
        for (Subscription& s : subscriptions) {
            if (s.period != 0 && tick - s.lastTick > s.period) {
                s.lastTick = tick;
                s.object->AddRef();
                due.push_back(s);
            }
        }
        for (const Subscription& s : due) {
            s.object->Notify("timer", s.timerId, static_cast<int64_t>(tick));
            s.object->Release();
        }
    }
    benchmark::DoNotOptimize(target.calls);
    state.SetItemsProcessed(state.iterations() * kSubscriptions);
}
BENCHMARK(VectorWalkTick);

} // namespace
