#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/focus/CLQSash.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

// The sash's Tab beside a yardstick in plain C++ of the same walk: 10,000 Tab presses,
// forward or (with Shift) back in an irregular order, in an active sash over a box of 100 or
// 1,000 focusers with irregular key values, outside any window; the focusers are collected
// before the timing starts. The yardstick steps an index, wrapping at the ends, over a
// std::vector of the same focusers sorted by (key, collection order), reading the element
// each step. A Tab should cost the same whatever the number of focusers.

namespace {

constexpr int kSashBenchPresses = 10000;

class BenchSashLeaf final : public CLQWidgetRect
{
public:
    BenchSashLeaf() : CLQWidgetRect(1) {}
};

// true steps forward, false back; the same for every run.
std::vector<bool> IrregularTabs()
{
    std::mt19937 random(20261213u);
    std::bernoulli_distribution forward(0.7);
    std::vector<bool> presses(kSashBenchPresses);
    for (size_t index = 0; index < presses.size(); ++index)
        presses[index] = forward(random);
    return presses;
}

// Focusers over leaves with key values 0-7 in an irregular order.
std::vector<RefPtr<CLQFocuser>> MakeFocusers(int32_t count)
{
    std::mt19937 random(7u);
    std::uniform_int_distribution<int> key(0, 7);
    std::vector<RefPtr<CLQFocuser>> focusers;
    for (int32_t index = 0; index < count; ++index) {
        focusers.push_back(MakeRef<CLQFocuser>(MakeRef<BenchSashLeaf>().Get(), 1u));
        focusers.back()->SetKey(static_cast<uint8_t>(key(random)));
    }
    return focusers;
}

void BM_SashTab(benchmark::State& state)
{
    const std::vector<bool> presses = IrregularTabs();
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    for (const RefPtr<CLQFocuser>& focuser : MakeFocusers(static_cast<int32_t>(state.range(0))))
        (void)box->InsertChild(focuser.Get(), false);
    RefPtr<CLQSash> sash = MakeRef<CLQSash>(box.Get(), 1u);
    sash->SetActive(true);
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    (void)sash->OnKey(kSashKeyTab, 0, 1, &record);
    for (auto _ : state) {
        for (bool forward : presses)
            benchmark::DoNotOptimize(sash->OnKey(kSashKeyTab, forward ? 0 : kSashShiftFlag, 1, &record));
    }
    state.SetItemsProcessed(state.iterations() * kSashBenchPresses);
    box->RemoveAllChildren(false);
}
BENCHMARK(BM_SashTab)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SashTabYardstick(benchmark::State& state)
{
    const std::vector<bool> presses = IrregularTabs();
    std::vector<RefPtr<CLQFocuser>> focusers = MakeFocusers(static_cast<int32_t>(state.range(0)));
    std::vector<std::tuple<uint8_t, size_t, CLQFocuser*>> order;
    for (size_t index = 0; index < focusers.size(); ++index)
        order.emplace_back(focusers[index]->GetKey(), index, focusers[index].Get());
    std::sort(order.begin(), order.end());
    const size_t count = order.size();
    size_t current = count - 1;
    for (auto _ : state) {
        for (bool forward : presses) {
            current = forward ? (current + 1) % count : (current + count - 1) % count;
            benchmark::DoNotOptimize(std::get<2>(order[current]));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSashBenchPresses);
}
BENCHMARK(BM_SashTabYardstick)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
