#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPWidgetEventer.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// The widget core against a plain-object yardstick, like against like: widgets given a
// unique id and name in one table and one subscriber each, an event climbing five levels,
// then all destroyed; lookups by id and name; the registry's sorted arrays, which insert by
// shifting their tail.

namespace {

constexpr int kWidgetCount = 100000;
constexpr int kLookupCount = 10000;
constexpr int kLevels = 5;

// The unique ids in an irregular order, the same for every run, and their names.
const std::vector<uint32_t>& ShuffledIds(int count)
{
    // One list per count, built on the first call and then shared. The returned reference stays
    // valid when another count is added later, as an unordered_map does not move its elements on a
    // rehash.
    static std::unordered_map<int, std::vector<uint32_t>> cache;
    std::vector<uint32_t>& ids = cache[count];
    if (ids.empty()) {
        // Ids run 1, 14, 27 and so on, so they are unique and never zero; for 100,000 the largest
        // is 99,999 * 13 + 1 = 1,299,988.
        for (int i = 0; i < count; ++i)
            ids.push_back(static_cast<uint32_t>(i) * 13 + 1);
        // The fixed seed repeats the order in each run, so timings of different runs stay
        // comparable.
        std::shuffle(ids.begin(), ids.end(), std::mt19937(42));
    }
    return ids;
}

std::string NameOf(uint32_t id)
{
    // Room for the largest id: 'w', ten digits and the terminator take 12 of the 16 bytes.
    char name[16];
    std::snprintf(name, sizeof name, "w%u", id);
    return name;
}

// Runs parallel to ShuffledIds of the same count: names[i] is the name of ids[i]. Callers index
// both lists with one i, so the two orders must stay the same.
const std::vector<std::string>& Names(int count)
{
    static std::unordered_map<int, std::vector<std::string>> cache;
    std::vector<std::string>& names = cache[count];
    if (names.empty()) {
        for (uint32_t id : ShuffledIds(count))
            names.push_back(NameOf(id));
    }
    return names;
}

// A container owning its children directly, as the ancestors of the benchmark's widgets.
class BenchWidget final : public IGPWidgetImpl
{
public:
    BenchWidget() : IGPWidgetImpl(1) {}

private:
    // Private, so a BenchWidget can neither live on the stack nor be deleted from outside; it is
    // held through RefPtr.
    ~BenchWidget() override = default;
};

// The subscriber on both sides of the comparison. It ignores its arguments, so FirePlain may pass
// null for the widget, and it returns false, so that an event is never stopped on its way up.
class CountingEventer final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 1; }
    bool OnEvent(IGPWidget2*, uint32_t, IBDPropBag*, IQXVObject**) override
    {
        ++m_calls;
        return false;
    }

    int64_t m_calls = 0;
};

// A chain of kLevels ancestors, the top a widget without window whose parked tables take
// the names.
std::vector<RefPtr<BenchWidget>> MakeChain()
{
    // chain[0] is the top and chain.back() the direct parent for the benchmark's widgets; each
    // level needs the one before it to exist already.
    std::vector<RefPtr<BenchWidget>> chain;
    for (int level = 0; level < kLevels; ++level) {
        chain.push_back(MakeRef<BenchWidget>());
        if (level > 0)
            chain[level]->SetParent(chain[level - 1].Get());
    }
    return chain;
}

void WidgetsMadeNamedFiredAndDestroyed(benchmark::State& state)
{
    const std::vector<uint32_t>& ids = ShuffledIds(kWidgetCount);
    const std::vector<std::string>& names = Names(kWidgetCount);
    // Declared outside the loop, so it outlives all the widgets that were given its address.
    CountingEventer eventer;
    for (auto _ : state) {
        // Building and tearing down the chain is inside the timed part, as it is in the plain
        // version.
        std::vector<RefPtr<BenchWidget>> chain = MakeChain();
        std::vector<RefPtr<BenchWidget>> widgets;
        widgets.reserve(kWidgetCount);
        for (int i = 0; i < kWidgetCount; ++i) {
            RefPtr<BenchWidget> widget = MakeRef<BenchWidget>();
            widget->SetParent(chain.back().Get());
            widget->SetId(ids[i]);
            widget->SetName(names[i].c_str());
            widget->AddEventer(&eventer, 0, false);
            // Fired once per widget, right after it has its parent and its subscriber, so each
            // event has the whole chain above it.
            widget->FireEvent(widget.Get(), 1, nullptr, false);
            widgets.push_back(std::move(widget));
        }
        // Last made, first destroyed, as a layout empties itself.
        while (!widgets.empty()) {
            // Detached from its parent first, while the vector's reference still keeps the widget
            // alive; pop_back then drops that reference.
            widgets.back()->SetParent(nullptr);
            widgets.pop_back();
        }
        // The ancestors go before the registry is freed, so that no widget of this iteration is
        // still held here when its tables disappear. The next iteration then starts from an empty
        // registry, too.
        chain.clear();
        FreeWidgetRegistry();
    }
    benchmark::DoNotOptimize(eventer.m_calls);
    state.SetItemsProcessed(state.iterations() * kWidgetCount);
}
BENCHMARK(WidgetsMadeNamedFiredAndDestroyed)->Unit(benchmark::kMillisecond);

// The yardstick: plain objects with a parent pointer, names and ids in hash maps, one
// subscriber list per object in a hash map, the event asked at each level on the way up.
struct PlainObject
{
    PlainObject* parent = nullptr;
    uint32_t id = 0;
    std::string name;
};

using Subscribers = std::unordered_map<const PlainObject*, std::vector<CountingEventer*>>;

// Walks from the object to the top and stops at the first subscriber that returns true. A level
// without subscribers is passed over, not an end: here only the object itself has a list, so one
// event costs six lookups, one that hits and five that miss in the ancestors.
bool FirePlain(Subscribers& subscribers, PlainObject* object)
{
    for (PlainObject* at = object; at != nullptr; at = at->parent) {
        auto found = subscribers.find(at);
        if (found == subscribers.end())
            continue;
        for (CountingEventer* eventer : found->second) {
            if (eventer->OnEvent(nullptr, 1, nullptr, nullptr))
                return true;
        }
    }
    return false;
}

void PlainObjectsWithHashMaps(benchmark::State& state)
{
    const std::vector<uint32_t>& ids = ShuffledIds(kWidgetCount);
    const std::vector<std::string>& names = Names(kWidgetCount);
    CountingEventer eventer;
    for (auto _ : state) {
        std::vector<std::unique_ptr<PlainObject>> chain;
        for (int level = 0; level < kLevels; ++level) {
            chain.push_back(std::make_unique<PlainObject>());
            if (level > 0)
                chain[level]->parent = chain[level - 1].get();
        }
        // The maps are local to the iteration, so their growth from empty and their release are
        // timed as well.
        std::unordered_map<uint32_t, PlainObject*> byId;
        std::unordered_map<std::string, PlainObject*> byName;
        Subscribers subscribers;
        std::vector<std::unique_ptr<PlainObject>> objects;
        objects.reserve(kWidgetCount);
        for (int i = 0; i < kWidgetCount; ++i) {
            auto object = std::make_unique<PlainObject>();
            object->parent = chain.back().get();
            object->id = ids[i];
            object->name = names[i];
            byId.emplace(object->id, object.get());
            byName.emplace(object->name, object.get());
            // The index operator creates the empty list on first use, then the one subscriber is
            // added.
            subscribers[object.get()].push_back(&eventer);
            FirePlain(subscribers, object.get());
            objects.push_back(std::move(object));
        }
        while (!objects.empty()) {
            // The entries are erased before the object is destroyed, because its id and name are
            // the keys needed to find them.
            PlainObject* object = objects.back().get();
            byId.erase(object->id);
            byName.erase(object->name);
            subscribers.erase(object);
            objects.pop_back();
        }
    }
    benchmark::DoNotOptimize(eventer.m_calls);
    state.SetItemsProcessed(state.iterations() * kWidgetCount);
}
BENCHMARK(PlainObjectsWithHashMaps)->Unit(benchmark::kMillisecond);

// A table of kLookupCount widgets, asked for each id or name in an irregular order.
class LookupFixture
{
public:
    // Enters the same widgets in the name table and in both hash maps, so each lookup pair
    // searches equal content. Id and name are set before Add, so the table receives widgets that
    // already carry their keys.
    LookupFixture()
    {
        for (int i = 0; i < kLookupCount; ++i) {
            widgets.push_back(MakeRef<BenchWidget>());
            widgets.back()->SetIdRaw(ShuffledIds(kLookupCount)[i]);
            (void)widgets.back()->SetNameRaw(Names(kLookupCount)[i].c_str());
            table.Add(kNamesIds, widgets.back().Get());
            table.Add(kNamesNames, widgets.back().Get());
            byId.emplace(ShuffledIds(kLookupCount)[i], widgets.back().Get());
            byName.emplace(Names(kLookupCount)[i], widgets.back().Get());
        }
        // A copy, so that shuffling it again leaves the cached list alone. The second seed makes
        // the lookup order differ from the insertion order, and since the keys are the same ids,
        // each lookup finds its entry.
        keys = ShuffledIds(kLookupCount);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
        for (uint32_t id : keys)
            keyNames.push_back(NameOf(id));
    }

    // Holds the references that keep the widgets alive for the raw pointers in the maps. Declared
    // first and so destroyed last, after the table and the maps.
    std::vector<RefPtr<BenchWidget>> widgets;
    CWidgetNameTable table;
    std::unordered_map<uint32_t, IGPWidgetImpl*> byId;
    std::unordered_map<std::string, IGPWidgetImpl*> byName;
    std::vector<uint32_t> keys;
    std::vector<std::string> keyNames;
};

// Built on the first call, which each benchmark makes before its timed loop, and shared by all
// four lookups.
LookupFixture& Lookups()
{
    static LookupFixture fixture;
    return fixture;
}

void NameTableFindById(benchmark::State& state)
{
    LookupFixture& fixture = Lookups();
    for (auto _ : state) {
        for (uint32_t id : fixture.keys)
            benchmark::DoNotOptimize(fixture.table.FindById(id));
    }
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}
BENCHMARK(NameTableFindById);

void HashMapFindById(benchmark::State& state)
{
    LookupFixture& fixture = Lookups();
    for (auto _ : state) {
        for (uint32_t id : fixture.keys)
            benchmark::DoNotOptimize(fixture.byId.find(id));
    }
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}
BENCHMARK(HashMapFindById);

void NameTableFindByName(benchmark::State& state)
{
    LookupFixture& fixture = Lookups();
    for (auto _ : state) {
        for (const std::string& name : fixture.keyNames)
            benchmark::DoNotOptimize(fixture.table.FindByName(name.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}
BENCHMARK(NameTableFindByName);

void HashMapFindByName(benchmark::State& state)
{
    LookupFixture& fixture = Lookups();
    for (auto _ : state) {
        // The keys are ready std::string objects, so no string is built per lookup and the time is
        // hashing and comparing alone.
        for (const std::string& name : fixture.keyNames)
            benchmark::DoNotOptimize(fixture.byName.find(name));
    }
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}
BENCHMARK(HashMapFindByName);

// The registry's keyed arrays insert by shifting their tail: n entries under keys in an
// irregular order.
struct Node
{
    int value;
};

void RegistryArrayInsert(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<uintptr_t> keys;
    // Spaced like addresses 64 bytes apart, from 0x10000: i = 3 gives 0x100C0. They serve as keys
    // only and are not dereferenced here.
    for (int i = 0; i < count; ++i)
        keys.push_back(0x10000 + static_cast<uintptr_t>(i) * 64);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(3));
    for (auto _ : state) {
        // A new container per iteration, so each run starts empty; its destruction and the
        // allocation of the nodes are part of the time.
        CWidgetKeyedNodes<Node> nodes;
        for (uintptr_t key : keys)
            benchmark::DoNotOptimize(
                nodes.Insert(reinterpret_cast<const void*>(key), std::make_unique<Node>()));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// With random keys an insert shifts about half of the entries present, some n * n / 4 moves in
// all: 250,000 for 1,000 entries but 2.5 billion for 100,000. The rate of items per second
// therefore shows how the shifting grows.
BENCHMARK(RegistryArrayInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
