/*
 * Times value objects, property bags and the parsing of colour texts. The string work on bags is
 * paired with the same steps on a std::unordered_map: looking names up, filling a new container,
 * and setting names that are already there. Both sides of a pair take their names and values from
 * one cached set for the given count, so they see the same strings in the same order. They report
 * the time per name beside the item rate.
 */
#include "common/graphics/LQColor.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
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
        // The numbers 0 to 999999 add up to 499999500000, which needs 64 bits.
        int64_t sum = 0;
        for (int32_t i = 0; i < kValueCount; ++i) {
            // A new object for each number, let go at the end of the inner pass, so creation and
            // release are timed along with set and get.
            RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
            value->SetInt(&i);
            sum += value->GetInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValueCount);
}
BENCHMARK(ValueSetGetInt)->Unit(benchmark::kMillisecond);

// Built once, on first use. 100003 is prime and larger than the count, so i * 7919 % 100003 gives
// no number twice: 1 gives 7919, 13 gives 2944. The largest product, 9999 * 7919 = 79182081, fits
// an int.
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
    // Each name counts three times: one set, one get, one removal.
    state.SetItemsProcessed(state.iterations() * kBagNames * 3);
}
BENCHMARK(BagSetGetRemove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Names of the shapes widgets, styles and serialized objects use: words of both cases,
// digits and underscores, 2 to 30 characters, unique without regard to case, shuffled.
std::vector<std::string> IrregularNames(int count, uint32_t seed)
{
    static const char* const kWords[] = {"text",  "Rect",         "caption", "OnClick", "x",       "font",
                                         "Color", "border_width", "tab",     "Item",    "visible", "align",
                                         "z"};
    std::mt19937 random(seed);
    std::vector<std::string> names;
    std::unordered_map<std::string, bool> folded;
    while (static_cast<int>(names.size()) < count) {
        std::string name(kWords[random() % std::size(kWords)]);
        if (random() % 2 != 0)
            name.append(kWords[random() % std::size(kWords)]);
        // 0 leaves the name as it is, 1 adds up to three digits, 2 an underscore and up to five
        // digits, 3 a number of up to ten digits.
        const uint32_t suffix = random() % 4;
        const uint32_t number = random();
        if (suffix == 1)
            name.append(std::to_string(number % 1000));
        else if (suffix == 2)
            name.append(1, '_').append(std::to_string(number % 100000));
        else if (suffix == 3)
            name.append(std::to_string(number));
        // The key is a copy with A to Z made lower case, so names that differ only in case count
        // as one. The name itself keeps its case.
        std::string key = name;
        for (char& c : key)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
        // The length test comes first, so a bare "x" or "z" is dropped without entering the set.
        // For a repeated key emplace answers false, and the loop draws again until count names are
        // kept.
        if (name.size() >= 2 && folded.emplace(key, true).second)
            names.push_back(name);
    }
    return names;
}

// Value texts as the setters write them.
std::vector<std::string> ValueTexts(int count)
{
    static const char* const kValues[] = {"12", "true", "10,20,300,40", "-1", "Some caption", "#1e90ff"};
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i)
        values.emplace_back(kValues[i % std::size(kValues)]);
    return values;
}

// The names in the order they are stored, and the same names shuffled for the lookups.
struct NameSet
{
    std::vector<std::string> stored;
    std::vector<std::string> probed;
    // values[i] goes with stored[i] in FillBag and FillMap, but with probed[i] in the loops that
    // set or insert, so all three lists must be equally long.
    std::vector<std::string> values;
};

// Makes the set for a count once and keeps it for the rest of the run. The returned reference
// stays valid when other counts are added, as an unordered_map does not move its elements on a
// rehash. The static map has no lock, so calls must not overlap.
const NameSet& Names(int count)
{
    static std::unordered_map<int, NameSet> sets;
    auto found = sets.find(count);
    if (found != sets.end())
        return found->second;
    NameSet set{IrregularNames(count, 17), {}, ValueTexts(count)};
    set.probed = set.stored;
    std::shuffle(set.probed.begin(), set.probed.end(), std::mt19937(23));
    return sets.emplace(count, std::move(set)).first->second;
}

// The inverted rate is seconds per name: 5 us for a pass over 100 names is shown as 50n.
void SetPerName(benchmark::State& state, int count)
{
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_name"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

void FillBag(CLQBDPropBag& bag, const NameSet& names)
{
    for (size_t i = 0; i < names.stored.size(); ++i)
        bag.SetString(names.stored[i].c_str(), names.values[i].c_str(), BDSetMode::Replace);
}

// emplace would leave an existing key alone; as the names are unique, every pair goes in.
void FillMap(std::unordered_map<std::string, std::string>& map, const NameSet& names)
{
    for (size_t i = 0; i < names.stored.size(); ++i)
        map.emplace(names.stored[i], names.values[i]);
}

// The yardstick's keys are ready-made strings: its best case.
void BagGetString(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const NameSet& names = Names(count);
    CLQBDPropBag bag(CaseFold::Off, 1);
    FillBag(bag, names);
    for (auto _ : state) {
        for (const std::string& name : names.probed)
            benchmark::DoNotOptimize(bag.GetString(name.c_str()));
    }
    SetPerName(state, count);
}
BENCHMARK(BagGetString)->Arg(100)->Arg(10000)->Arg(100000);

// The result of find is used without a test against end(), which holds because probed is a
// reordering of the names that FillMap stored.
void UnorderedMapFind(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const NameSet& names = Names(count);
    std::unordered_map<std::string, std::string> map;
    FillMap(map, names);
    for (auto _ : state) {
        for (const std::string& name : names.probed)
            benchmark::DoNotOptimize(map.find(name)->second.c_str());
    }
    SetPerName(state, count);
}
BENCHMARK(UnorderedMapFind)->Arg(100)->Arg(10000)->Arg(100000);

// A new bag filled with every name, then destroyed.
void BagSetStringNew(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const NameSet& names = Names(count);
    for (auto _ : state) {
        CLQBDPropBag bag(CaseFold::Off, 1);
        for (int i = 0; i < count; ++i)
            bag.SetString(names.probed[i].c_str(), names.values[i].c_str(), BDSetMode::Replace);
        benchmark::DoNotOptimize(bag.GetCount());
    }
    SetPerName(state, count);
}
BENCHMARK(BagSetStringNew)->Arg(100)->Arg(10000)->Arg(100000);

void UnorderedMapInsert(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const NameSet& names = Names(count);
    for (auto _ : state) {
        // No reserve, so the map's growth is part of the time, as is its destruction at the end of
        // the pass.
        std::unordered_map<std::string, std::string> map;
        for (int i = 0; i < count; ++i)
            map.insert_or_assign(names.probed[i], names.values[i]);
        benchmark::DoNotOptimize(map.size());
    }
    SetPerName(state, count);
}
BENCHMARK(UnorderedMapInsert)->Arg(100)->Arg(10000)->Arg(100000);

// Every name of a full bag set again, in shuffled order.
void BagSetStringExisting(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const NameSet& names = Names(count);
    CLQBDPropBag bag(CaseFold::Off, 1);
    FillBag(bag, names);
    // FillBag paired the values with the stored order. The first pass pairs them with the shuffled
    // one, and later passes give each name the same text again.
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            bag.SetString(names.probed[i].c_str(), names.values[i].c_str(), BDSetMode::Replace);
    }
    SetPerName(state, count);
}
BENCHMARK(BagSetStringExisting)->Arg(100)->Arg(10000)->Arg(100000);

void UnorderedMapAssign(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const NameSet& names = Names(count);
    std::unordered_map<std::string, std::string> map;
    FillMap(map, names);
    // Every key is present, so insert_or_assign copies the text into the string already there and
    // adds no element.
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            map.insert_or_assign(names.probed[i], names.values[i]);
    }
    SetPerName(state, count);
}
BENCHMARK(UnorderedMapAssign)->Arg(100)->Arg(10000)->Arg(100000);

// 1e5 colour texts of the forms that styles and form files use.
void ParseColorTexts(benchmark::State& state)
{
    const char* texts[] = {"#1e90ff",        "255,128,0", "rgb(12,34,56)", "hsl(210,50%,40%)",
                           "lightslategray", "-16777216", "(0,0,255,50%)", "#FF000080"};
    // Taken from the array, so a new text joins the rotation by itself; with 8 texts each is
    // parsed 12500 times a pass.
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
