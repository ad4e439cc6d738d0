// The box base against the box layout it stands on: appending 10,000 controls with
// IQuiBoxBase::AddItem against inserting the same widgets into the layout, then every seat
// by index (GetSeatAt walks the seat list from the first seat) against the layout's own
// walk; and "AddItem" by name against the interface call (BM_BoxBaseAddItem), ten rounds of
// 10,000 controls each. The controls go in shuffled order and the indexes are asked
// shuffled, from a seeded generator.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDValue.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/toolkit/bases/TestBaseKinds.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

constexpr int32_t kItemCount = 10000;

// The items, made once per benchmark in shuffled order, released with it.
class ItemControls
{
public:
    ItemControls()
    {
        for (int32_t i = 0; i < kItemCount; ++i)
            m_controls.push_back(TestBoxControl::Create(nullptr));
        std::mt19937 random(20261214);
        std::shuffle(m_controls.begin(), m_controls.end(), random);
    }
    ~ItemControls()
    {
        for (IQuiControl* control : m_controls)
            control->Release();
        FreeWidgetRegistry();
    }
    const std::vector<IQuiControl*>& Controls() const { return m_controls; }

private:
    std::vector<IQuiControl*> m_controls;
};

std::vector<int32_t> ShuffledIndexes()
{
    std::vector<int32_t> indexes(kItemCount);
    for (int32_t i = 0; i < kItemCount; ++i)
        indexes[i] = i;
    std::mt19937 random(20261215);
    std::shuffle(indexes.begin(), indexes.end(), random);
    return indexes;
}

CLKLayoutBox* LayoutOf(IQuiControl* control)
{
    return dynamic_cast<CLKLayoutBox*>(WidgetFromControl(control));
}

void BM_BoxBaseAddItem(benchmark::State& state)
{
    ItemControls items;
    for (auto _ : state) {
        state.PauseTiming();
        IQuiBoxBase* box = TestBoxBaseKind::Create();
        state.ResumeTiming();
        for (IQuiControl* control : items.Controls())
            benchmark::DoNotOptimize(box->AddItem(control, false));
        state.PauseTiming();
        box->Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_BoxBaseAddItem)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BoxLayoutInsertChild(benchmark::State& state)
{
    ItemControls items;
    std::vector<IGPWidgetImpl*> widgets;
    for (IQuiControl* control : items.Controls())
        widgets.push_back(WidgetFromControl(control));
    for (auto _ : state) {
        state.PauseTiming();
        IQuiBoxBase* box = TestBoxBaseKind::Create();
        CLKLayoutBox* layout = LayoutOf(box);
        state.ResumeTiming();
        for (IGPWidgetImpl* widget : widgets)
            benchmark::DoNotOptimize(layout->InsertChild(widget, false));
        state.PauseTiming();
        box->Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_BoxLayoutInsertChild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BoxBaseGetSeatAt(benchmark::State& state)
{
    ItemControls items;
    IQuiBoxBase* box = TestBoxBaseKind::Create();
    for (IQuiControl* control : items.Controls())
        box->AddItem(control, false);
    const std::vector<int32_t> indexes = ShuffledIndexes();
    for (auto _ : state) {
        for (int32_t index : indexes)
            benchmark::DoNotOptimize(box->GetSeatAt(index));
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
    box->Release();
}
BENCHMARK(BM_BoxBaseGetSeatAt)->Unit(benchmark::kMillisecond);

void BM_BoxLayoutGetSeatAt(benchmark::State& state)
{
    ItemControls items;
    IQuiBoxBase* box = TestBoxBaseKind::Create();
    CLKLayoutBox* layout = LayoutOf(box);
    for (IQuiControl* control : items.Controls())
        layout->InsertChild(WidgetFromControl(control), false);
    const std::vector<int32_t> indexes = ShuffledIndexes();
    for (auto _ : state) {
        for (int32_t index : indexes)
            benchmark::DoNotOptimize(layout->GetSeatAt(index));
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
    box->Release();
}
BENCHMARK(BM_BoxLayoutGetSeatAt)->Unit(benchmark::kMillisecond);

// "AddItem" by name, each call with its own argument list made beforehand, and a result
// place, as a form file's loader calls it.
void BM_AddItemByName(benchmark::State& state)
{
    ItemControls items;
    std::vector<RefPtr<IBDValueList>> arguments;
    for (IQuiControl* control : items.Controls()) {
        auto value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
        value->SetObject(control);
        auto list = MakeRef<CLQValueList>();
        list->AddTail(value.Get());
        arguments.push_back(list);
    }
    CLQValue result(CLQValue::Flag::Clear, kValueInt);
    for (auto _ : state) {
        state.PauseTiming();
        IQuiBoxBase* box = TestBoxBaseKind::Create();
        state.ResumeTiming();
        for (const RefPtr<IBDValueList>& list : arguments)
            benchmark::DoNotOptimize(box->Call("AddItem", list.Get(), &result, nullptr, 0));
        state.PauseTiming();
        box->Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_AddItemByName)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
