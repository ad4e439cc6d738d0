// Items added to layout controls by name, as form files add them, against the same items
// added through the interface or to the layout directly (the yardsticks): 100,000 items
// appended to a box through "AddItem" against IQuiBoxBase::AddItem (the cost of dispatch by
// name and of wrapping each seat in a value), and a chain of 1,000 splitter items through
// "AddItem" against CLKLayoutSplitter::AddChild. The items are made outside the timing.
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "bench/gui/toolkit/support/BenchControls.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/splitter/CLKLayoutSplitter.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

// Four benchmarks share one frame: with the clock paused, an iteration makes a fresh container and
// its items, runs only the adding loop against the clock, then pauses again to let everything go.
// The by-name pair sends the items from MakeItems through MakeArguments, so that the timed loop
// finds its argument lists ready, and hands those to Call. The other pair feeds its items straight
// to a typed method. No container outlives its iteration, so each one is filled from its freshly
// made state.
constexpr int kBoxItems = 100000;
constexpr int kSplitterItems = 1000;

// Items to add: empty boxes, the cheapest kind to make.
std::vector<RefPtr<IQuiControl>> MakeItems(int count)
{
    std::vector<RefPtr<IQuiControl>> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        items.push_back(MakeBenchControl("box"));
    return items;
}

// One argument list per item, each holding the item as an object value.
std::vector<RefPtr<IBDValueList>> MakeArguments(const std::vector<RefPtr<IQuiControl>>& items)
{
    std::vector<RefPtr<IBDValueList>> lists;
    lists.reserve(items.size());
    for (const RefPtr<IQuiControl>& item : items) {
        // Every item gets a value and a list of its own, built ahead of the clock, so that the
        // timed loops pay for the call by name but not for packing its argument. The lists keep
        // the order of the items: list 7 carries item 7.
        auto value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueObject));
        value->SetObject(item.Get());
        RefPtr<IBDValueList> list = MakeRef<CLQValueList>();
        list->AddTail(value.Get());
        lists.push_back(list);
    }
    return lists;
}

void AddToBoxByName(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<IQuiControl> box = MakeBenchControl("box");
        std::vector<RefPtr<IQuiControl>> items = MakeItems(kBoxItems);
        std::vector<RefPtr<IBDValueList>> lists = MakeArguments(items);
        // One result value serves all 100,000 calls, so the timed loop itself makes no result
        // objects.
        auto result = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
        state.ResumeTiming();
        for (const RefPtr<IBDValueList>& list : lists)
            benchmark::DoNotOptimize(box->Call("AddItem", list.Get(), result.Get(), nullptr, 0));
        state.PauseTiming();
        // The registry is freed last, once the lists, the items and the box have been let go and
        // none of these variables holds a control any more.
        lists.clear();
        items.clear();
        box = nullptr;
        FreeWidgetRegistry();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBoxItems);
}
BENCHMARK(AddToBoxByName)->Unit(benchmark::kMillisecond);

void AddToBoxThroughTheInterface(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<IQuiControl> box = MakeBenchControl("box");
        // The cast is done before the clock starts, which leaves one interface call per item in
        // the timed loop. The pointer borrows from box and must not be used once box is cleared.
        auto* boxBase = dynamic_cast<IQuiBoxBase*>(box.Get());
        std::vector<RefPtr<IQuiControl>> items = MakeItems(kBoxItems);
        state.ResumeTiming();
        for (const RefPtr<IQuiControl>& item : items)
            benchmark::DoNotOptimize(boxBase->AddItem(item.Get(), false));
        state.PauseTiming();
        items.clear();
        box = nullptr;
        FreeWidgetRegistry();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBoxItems);
}
BENCHMARK(AddToBoxThroughTheInterface)->Unit(benchmark::kMillisecond);

void ChainSplitterByName(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<IQuiControl> splitter = MakeBenchControl("splitter");
        std::vector<RefPtr<IQuiControl>> items = MakeItems(kSplitterItems);
        std::vector<RefPtr<IBDValueList>> lists = MakeArguments(items);
        auto result = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
        state.ResumeTiming();
        // All items go into the same splitter, so the last call meets the 999 added before it; a
        // cost that grows with the chain shows up in the average per item.
        for (const RefPtr<IBDValueList>& list : lists)
            benchmark::DoNotOptimize(splitter->Call("AddItem", list.Get(), result.Get(), nullptr, 0));
        state.PauseTiming();
        lists.clear();
        items.clear();
        splitter = nullptr;
        FreeWidgetRegistry();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSplitterItems);
}
BENCHMARK(ChainSplitterByName)->Unit(benchmark::kMillisecond);

void ChainSplitterLayoutDirectly(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // No control stands around this splitter. The items are still controls, though, so the
        // WidgetFromControl conversion in the loop below is part of the measured time.
        auto splitter = RefPtr<CLKLayoutSplitter>::Adopt(new CLKLayoutSplitter(0, 1));
        std::vector<RefPtr<IQuiControl>> items = MakeItems(kSplitterItems);
        state.ResumeTiming();
        for (const RefPtr<IQuiControl>& item : items)
            benchmark::DoNotOptimize(splitter->AddChild(WidgetFromControl(item.Get())));
        state.PauseTiming();
        items.clear();
        splitter = nullptr;
        FreeWidgetRegistry();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSplitterItems);
}
BENCHMARK(ChainSplitterLayoutDirectly)->Unit(benchmark::kMillisecond);

} // namespace
