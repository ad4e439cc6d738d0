#include "common/graphics/LQColor.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kValueCount = 1000000;
constexpr int kBagNames = 10000;
constexpr int kColorParses = 100000;

// A value made, set, read and dropped, as every property and method call does.
void ValueSetGetInt(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t i = 0; i < kValueCount; ++i) {
            RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
            value->SetInt(&i);
            sum += value->GetInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValueCount);
}
BENCHMARK(ValueSetGetInt)->Unit(benchmark::kMillisecond);

const std::vector<std::string>& BagNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < kBagNames; ++i)
            n.push_back("property_" + std::to_string(i * 7919 % 100003));
        return n;
    }();
    return names;
}

// Fills a bag of 10k names, reads every name back and removes them all, in insertion order
// and in reverse.
void BagSetGetRemove(benchmark::State& state)
{
    const bool reverse = state.range(0) != 0;
    for (auto _ : state) {
        CLQBDPropBag bag(CaseFold::Off, 1);
        for (int32_t i = 0; i < kBagNames; ++i)
            bag.SetInt(BagNames()[i].c_str(), &i);
        int64_t sum = 0;
        for (const std::string& name : BagNames())
            sum += bag.GetInt(name.c_str());
        benchmark::DoNotOptimize(sum);
        for (int i = 0; i < kBagNames; ++i)
            bag.Remove(BagNames()[reverse ? kBagNames - 1 - i : i].c_str());
    }
    state.SetItemsProcessed(state.iterations() * kBagNames * 3);
}
BENCHMARK(BagSetGetRemove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 1e5 colour texts of the forms that styles and form files use.
void ParseColorTexts(benchmark::State& state)
{
    const char* texts[] = {"#1e90ff",        "255,128,0", "rgb(12,34,56)", "hsl(210,50%,40%)",
                           "lightslategray", "-16777216", "(0,0,255,50%)", "#FF000080"};
    constexpr int kForms = sizeof texts / sizeof texts[0];
    for (auto _ : state) {
        uint32_t mixed = 0;
        for (int i = 0; i < kColorParses; ++i)
            mixed ^= ParseColorText(texts[i % kForms], 0);
        benchmark::DoNotOptimize(mixed);
    }
    state.SetItemsProcessed(state.iterations() * kColorParses);
}
BENCHMARK(ParseColorTexts)->Unit(benchmark::kMillisecond);

} // namespace
