// Calls by name against the direct calls they stand for: "SetID" through the kind's own
// table and the shared table, the "id" property, and making a control by kind name against
// making the same outer object and widget directly. Ids come from a seeded generator, so no
// two neighbouring calls pass the same value.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDValue.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

// Each benchmark makes its controls, times one way of reaching them and frees everything again,
// because the library may call a function several times while it settles the iteration count. The
// three id benchmarks take their numbers from IrregularIds, whose fixed seed gives them the same
// sequence, and wrap round it by remainder. The calls by name need their numbers as value objects,
// which IntValue makes before timing starts.
constexpr int kIdCount = 4096;

std::vector<int32_t> IrregularIds()
{
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int32_t> id(1, 0x7FFFFFF);
    std::vector<int32_t> ids(kIdCount);
    for (int32_t& value : ids)
        value = id(random);
    return ids;
}

RefPtr<IBDValue> IntValue(int32_t number)
{
    auto value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
    value->SetInt(&number);
    return value;
}

void BM_SetIdDirect(benchmark::State& state)
{
    const std::vector<int32_t> ids = IrregularIds();
    IQuiControl* control = TestWrapControl::Create(nullptr);
    size_t at = 0;
    for (auto _ : state) {
        control->SetID(ids[at++ % kIdCount]);
        benchmark::DoNotOptimize(control);
    }
    // The control is held by a plain pointer, so its reference is given back by hand, and before
    // the widget registry is freed.
    control->Release();
    FreeWidgetRegistry();
}
BENCHMARK(BM_SetIdDirect);

void BM_SetIdByName(benchmark::State& state)
{
    const std::vector<int32_t> ids = IrregularIds();
    IQuiControl* control = TestWrapControl::Create(nullptr);
    auto arguments = MakeRef<CLQValueList>();
    std::vector<RefPtr<IBDValue>> values;
    for (int32_t id : ids)
        values.push_back(IntValue(id));
    size_t at = 0;
    for (auto _ : state) {
        // The list is reused from call to call and must be emptied first, or it would gain an
        // argument each time. Emptying and refilling it count towards the cost of the call.
        arguments->RemoveAll();
        arguments->AddTail(values[at++ % kIdCount].Get());
        benchmark::DoNotOptimize(control->Call("SetID", arguments.Get(), nullptr, nullptr, 0));
    }
    control->Release();
    FreeWidgetRegistry();
}
BENCHMARK(BM_SetIdByName);

void BM_IdPropertyByName(benchmark::State& state)
{
    const std::vector<int32_t> ids = IrregularIds();
    IQuiControl* control = TestWrapControl::Create(nullptr);
    std::vector<RefPtr<IBDValue>> values;
    for (int32_t id : ids)
        values.push_back(IntValue(id));
    size_t at = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(control->SetProperty("id", values[at++ % kIdCount].Get(), 0, 0));
    control->Release();
    FreeWidgetRegistry();
}
BENCHMARK(BM_IdPropertyByName);

void BM_MakeControlDirect(benchmark::State& state)
{
    for (auto _ : state) {
        IQuiControl* control = TestBoxControl::Create(nullptr);
        // CreateControlByKind is given the name as an argument, so the direct side sets it as well
        // to do the same work.
        control->SetName("made");
        control->Release();
    }
    FreeWidgetRegistry();
}
BENCHMARK(BM_MakeControlDirect);

void BM_MakeControlByKind(benchmark::State& state)
{
    IQXVGui* gui = GetToolkitObject();
    // The kind is registered once, outside the loop, with the same Create function the direct
    // benchmark calls, so the difference between the two is the way through the kind name.
    GetControlKindRegistry()->RegisterKind("benchkind", TestBoxControl::Create, "CreateBenchKind");
    for (auto _ : state) {
        IQuiControl* control = gui->CreateControlByKind("benchkind", "made", nullptr);
        control->Release();
    }
    FreeToolkitObject();
    FreeWidgetRegistry();
}
BENCHMARK(BM_MakeControlByKind);

} // namespace
