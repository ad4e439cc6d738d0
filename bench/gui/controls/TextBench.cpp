#include <benchmark/benchmark.h>

#include "QUI/IQuiStatic.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "gui/controls/text/CQuiStatic.h"

// A static's text set 100,000 times through its interface against the same texts set as
// the property "text" by name, each wrapped in a new value as a form's reader hands them:
// the ratio is the cost of the call by name and the value. The texts alternate, so that no
// set repeats the text before it. The static stands outside any window, over the real
// engine.

namespace {

constexpr int kTextSets = 100000;
const char* const kTexts[2] = {"First label text", "Second label text"};

RefPtr<IQuiControl> MakeBenchStatic()
{
    return RefPtr<IQuiControl>::Adopt(CQuiStatic::Create(nullptr));
}

void BM_StaticSetText(benchmark::State& state)
{
    RefPtr<IQuiControl> control = MakeBenchStatic();
    auto* shown = dynamic_cast<IQuiStatic*>(control.Get());
    for (auto _ : state) {
        for (int i = 0; i < kTextSets; ++i)
            benchmark::DoNotOptimize(shown->SetText(kTexts[i & 1]));
    }
}
BENCHMARK(BM_StaticSetText)->Unit(benchmark::kMillisecond);

void BM_StaticTextPropertyByName(benchmark::State& state)
{
    RefPtr<IQuiControl> control = MakeBenchStatic();
    for (auto _ : state) {
        for (int i = 0; i < kTextSets; ++i) {
            auto value = RefPtr<CLQValue>::Adopt(new CLQValue(kTexts[i & 1], CLQValue::Flag::Clear));
            benchmark::DoNotOptimize(control->SetProperty("text", value.Get(), 0, 0));
        }
    }
}
BENCHMARK(BM_StaticTextPropertyByName)->Unit(benchmark::kMillisecond);

} // namespace
