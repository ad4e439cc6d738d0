/*
 * Measures what it costs to tell subscribers about overlays, with plain hash-map versions of the
 * same work to compare against. One static world of windows, path widgets, overlays, keys and
 * subscriptions, built on first use, feeds the four benchmarks, so they work on identical data.
 * The two manager benchmarks share a template that installs a sink, subscribes, times the
 * announcements and frees the registry again; the two yardsticks turn the same subscriptions into
 * a map and look keys up in it. The sum counter is the total of the numbers found per iteration,
 * so a manager run can be set beside its yardstick.
 */
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPWindowObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/overlay/CLOOverlay.h"
#include "gui/layouts/overlay/OverlayKeys.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"

// 10,000 overlays in 20 windows of 4 plug-ins, under paths 0 to 4 deep, with names of 1 to
// 24 characters (one in eight unnamed), announced against 1,000 subscriptions drawn from
// their keys (numeric and named, with random wildcards; one in ten under a key no overlay
// has). Each overlay gets a horizontal and a vertical pass. Beside each, the yardstick: the
// same keys looked up in a std::unordered_map<std::string, std::vector<int>>, the numbers
// found summed.
// - OverlayManagerAnnounce: the manager given each overlay's prebuilt keys in both passes;
//   yardstick OverlayYardstickLookup, looking the same prebuilt keys up twice.
// - OverlayArrangePasses: the overlays' own passes, which gather their fields and build their
//   keys; yardstick OverlayYardstickBuildAndLookup, building the same keys from the fields.

namespace {

constexpr int kOverlayCount = 10000;
constexpr int kOverlaySubscriptions = 1000;
constexpr int kOverlayWindows = 20;

class BenchWindowObject final : public IGPWindowObject
{
public:
    // Decides by the first letter of the name alone: p gives the plug-in, w the window, anything
    // else null. The name must not be null, since its first character is read unchecked, and the
    // returned pointer lasts only until the string behind it changes or the object goes.
    const char* QueryText(const char* name) override
    {
        return name[0] == 'p' ? plugin.c_str() : name[0] == 'w' ? window.c_str() : nullptr;
    }
    IGPPopupper* QueryPopupper(const char*) override { return nullptr; }
    bool IsKindOf(const char*) override { return false; }

    std::string plugin;
    std::string window;
};

// Sums the numbers it is told, as a sink that did something with them would read them.
class BenchOverlaySink final : public CLQObjectImpl<IQXVObject>
{
public:
    // The sink is a local of BenchOverlayRun, so it must not be deleted through its count: AddRef
    // does nothing and Release reports 1 every time.
    void AddRef() override {}
    int Release() override { return 1; }
    void Notify(const char*, uint32_t id, int64_t) override { sum += static_cast<int32_t>(id); }

    int64_t sum = 0;
};

class BenchOverlayLeaf final : public CLQWidgetRect
{
public:
    BenchOverlayLeaf() : CLQWidgetRect(1) {}
};

// The context points at the object beside it, so an instance must stay where it is once wired up.
// The world holds these through unique_ptr, which keeps the address fixed while the vector grows
// or the world itself is moved.
struct BenchOverlayWindow
{
    BenchWindowObject object;
    WindowWidgetContext context;
};

// The overlays, windowOf, pathOf, numeric, named and keys vectors run in parallel: entry i of each
// belongs to overlay i, so they must grow together.
struct BenchOverlayWorld
{
    std::vector<std::unique_ptr<BenchOverlayWindow>> windows;
    std::vector<RefPtr<IGPWidgetImpl>> pathWidgets;
    std::vector<RefPtr<CLOOverlay>> overlays;
    std::vector<int> windowOf;
    // Borrowed pointers to widgets that pathWidgets keeps alive. The same widget may stand in many
    // paths, and more than once in one path.
    std::vector<std::vector<IGPWidgetImpl*>> pathOf;
    // Per overlay: its numeric then named fields and the keys of one pass.
    std::vector<OverlayKeyFields> numeric;
    std::vector<OverlayKeyFields> named;
    std::vector<std::vector<std::string>> keys;
    // Subscription number and key; two numbers may carry the same key.
    std::vector<std::pair<int32_t, std::string>> subscriptions;
};

std::string BenchOverlayName(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(1, 24);
    // Letters are drawn as int because the standard does not allow char as the type of a
    // uniform_int_distribution.
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string name(static_cast<size_t>(length(random)), 'a');
    for (char& c : name)
        c = static_cast<char>(letter(random));
    return name;
}

// Writes each widget's id or name followed by a slash, the last one included: ids 2003 and 2017
// give "2003/2017/", and an empty path gives an empty string.
std::string BenchOverlayPath(const std::vector<IGPWidgetImpl*>& path, bool byId)
{
    std::string text;
    for (IGPWidgetImpl* widget : path)
        text += (byId ? std::to_string(widget->GetId()) : std::string(widget->GetName())) + "/";
    return text;
}

void BenchOverlayWindows(BenchOverlayWorld& world, std::mt19937& random)
{
    for (int index = 0; index < kOverlayWindows; ++index) {
        auto window = std::make_unique<BenchOverlayWindow>();
        // Twenty windows over four plug-in names makes five windows for each. Window 7, for
        // example, belongs to "plugin3" and its root widget gets id 1007.
        window->object.plugin = "plugin" + std::to_string(index % 4);
        window->object.window = BenchOverlayName(random);
        window->context.windowObject = &window->object;
        window->context.rootSeat = MakeRef<CWidgetSeatRootNode>(nullptr);
        auto root = MakeRef<BenchOverlayLeaf>();
        root->SetId(static_cast<uint32_t>(1000 + index));
        window->context.rootSeat->SetWidget(root.Get());
        world.windows.push_back(std::move(window));
    }
    // One pool of 40 widgets serves all the paths. Their ids, 2000 to 2039, stay clear of the root
    // ids from 1000 and the overlay ids from 5000, so a number in a key points to one kind of
    // widget.
    for (int index = 0; index < 40; ++index) {
        auto widget = MakeRef<BenchOverlayLeaf>();
        widget->SetName(BenchOverlayName(random).c_str());
        widget->SetId(static_cast<uint32_t>(2000 + index));
        world.pathWidgets.push_back(widget);
    }
}

void BenchOverlayMake(BenchOverlayWorld& world, std::mt19937& random)
{
    std::uniform_int_distribution<int> window(0, kOverlayWindows - 1);
    std::uniform_int_distribution<int> depth(0, 4);
    std::uniform_int_distribution<int> segment(0, 39);
    for (int index = 0; index < kOverlayCount; ++index) {
        auto overlay = MakeRef<CLOOverlay>(MakeRef<BenchOverlayLeaf>().Get(), 1u);
        overlay->SetId(static_cast<uint32_t>(5000 + index));
        // Overlays 0, 8, 16 and so on stay unnamed and draw no letters, which leaves the widget
        // field of their named keys empty.
        if (index % 8 != 0)
            overlay->SetName(BenchOverlayName(random).c_str());
        const int in = window(random);
        std::vector<IGPWidgetImpl*> path(static_cast<size_t>(depth(random)));
        // The vector starts as depth null pointers; the loop takes each slot by reference and
        // fills it from the pool. Depth 0 leaves the path empty.
        for (IGPWidgetImpl*& widget : path)
            widget = world.pathWidgets[static_cast<size_t>(segment(random))].Get();
        const BenchOverlayWindow& where = *world.windows[static_cast<size_t>(in)];
        // Field order is plug-in, window, path, widget. Overlay 9 in window 7 with no path gets
        // "plugin3", "1007", "" and "5009".
        world.numeric.push_back({where.object.plugin,
                                 std::to_string(where.context.rootSeat->GetWidget()->GetId()),
                                 BenchOverlayPath(path, true), std::to_string(overlay->GetId())});
        world.named.push_back({where.object.plugin, where.object.window, BenchOverlayPath(path, false),
                               overlay->HasName() ? overlay->GetName() : ""});
        // Numeric keys come first, then the named ones behind "n/". If either call reports failure
        // the whole list is dropped, so an overlay has the keys of both forms or none.
        std::vector<std::string> keys;
        if (!AppendOverlayKeys("", world.numeric.back(), keys) ||
            !AppendOverlayKeys("n/", world.named.back(), keys))
            keys.clear();
        world.keys.push_back(std::move(keys));
        world.overlays.push_back(overlay);
        world.windowOf.push_back(in);
        world.pathOf.push_back(std::move(path));
    }
}

void BenchOverlaySubscriptions(BenchOverlayWorld& world, std::mt19937& random)
{
    std::uniform_int_distribution<int> overlay(0, kOverlayCount - 1);
    std::uniform_int_distribution<int> tenth(0, 9);
    for (int32_t number = 0; number < kOverlaySubscriptions; ++number) {
        const std::vector<std::string>& keys = world.keys[static_cast<size_t>(overlay(random))];
        // An overlay without keys also ends up here, because the draw below needs at least one
        // key: keys.size() - 1 would wrap round at zero. The plug-in part "nowhere" matches none
        // of the "plugin0" to "plugin3" names.
        if (tenth(random) == 0 || keys.empty()) {
            world.subscriptions.emplace_back(number, "n/nowhere::" + BenchOverlayName(random) + "::");
            continue;
        }
        std::uniform_int_distribution<size_t> key(0, keys.size() - 1);
        world.subscriptions.emplace_back(number, keys[key(random)]);
    }
}

BenchOverlayWorld& BenchOverlays()
{
    // Built once and kept for the whole process, so repeated benchmark calls do not pay for it
    // again. The order of the steps matters: overlays need the windows and the path pool, and
    // subscriptions are drawn from the overlays' keys.
    static BenchOverlayWorld world = [] {
        BenchOverlayWorld made;
        std::mt19937 random(20261213u);
        BenchOverlayWindows(made, random);
        BenchOverlayMake(made, random);
        BenchOverlaySubscriptions(made, random);
        return made;
    }();
    return world;
}

// Has to run for each benchmark call, since BenchOverlayRun frees the registry at its end and the
// subscriptions are entered anew.
CGPOverlayManager* BenchOverlayManager(BenchOverlayWorld& world, BenchOverlaySink* sink)
{
    CGPOverlayManager* manager = GetWidgetRegistry()->GetOverlayManager();
    manager->SetSink(sink);
    for (const auto& [number, key] : world.subscriptions)
        manager->Subscribe(number, key.c_str());
    return manager;
}

std::unordered_map<std::string, std::vector<int>> BenchOverlayYardstickMap(const BenchOverlayWorld& world)
{
    // Subscriptions with the same key gather in one list, so none is lost to a duplicate.
    std::unordered_map<std::string, std::vector<int>> map;
    for (const auto& [number, key] : world.subscriptions)
        map[key].push_back(number);
    return map;
}

// Adds up the numbers listed under each key; a key without subscribers adds nothing. If one key is
// held by 3 and 17, it contributes 20.
int64_t BenchOverlayLookUp(const std::unordered_map<std::string, std::vector<int>>& map,
                           const std::vector<std::string>& keys)
{
    int64_t sum = 0;
    for (const std::string& key : keys) {
        auto found = map.find(key);
        if (found == map.end())
            continue;
        for (int number : found->second)
            sum += number;
    }
    return sum;
}

void BenchOverlayForgetAll(CGPOverlayManager* manager, BenchOverlayWorld& world)
{
    for (const RefPtr<CLOOverlay>& overlay : world.overlays)
        manager->Forget(overlay.Get());
}

// Both passes of every overlay through announce (world, manager, index), against the
// subscriptions; the overlays are forgotten between iterations, outside the timing.
template <typename Announce> void BenchOverlayRun(benchmark::State& state, Announce announce)
{
    BenchOverlayWorld& world = BenchOverlays();
    BenchOverlaySink sink;
    CGPOverlayManager* manager = BenchOverlayManager(world, &sink);
    for (auto _ : state) {
        for (size_t index = 0; index < world.overlays.size(); ++index)
            announce(world, manager, index);
        state.PauseTiming();
        BenchOverlayForgetAll(manager, world);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink.sum);
    // The sink adds up over all iterations, so dividing gives a figure that does not depend on how
    // many were run.
    state.counters["sum"] = static_cast<double>(sink.sum) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kOverlayCount);
    // The sink is about to leave scope, so the manager lets go of it first. The manager pointer
    // must not be used once the registry is freed.
    manager->SetSink(nullptr);
    FreeWidgetRegistry();
}

void BM_OverlayManagerAnnounce(benchmark::State& state)
{
    BenchOverlayRun(state, [](BenchOverlayWorld& world, CGPOverlayManager* manager, size_t index) {
        manager->AnnounceFirst(world.keys[index], world.overlays[index].Get());
        manager->AnnounceSecond(world.keys[index], world.overlays[index].Get());
    });
}
BENCHMARK(BM_OverlayManagerAnnounce)->Unit(benchmark::kMillisecond);

void BM_OverlayYardstickLookup(benchmark::State& state)
{
    const BenchOverlayWorld& world = BenchOverlays();
    const std::unordered_map<std::string, std::vector<int>> map = BenchOverlayYardstickMap(world);
    int64_t sum = 0;
    for (auto _ : state) {
        for (const std::vector<std::string>& keys : world.keys) {
            // Looked up twice on purpose, to match the two announcements the manager gets for each
            // overlay.
            sum += BenchOverlayLookUp(map, keys);
            sum += BenchOverlayLookUp(map, keys);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["sum"] = static_cast<double>(sum) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kOverlayCount);
}
BENCHMARK(BM_OverlayYardstickLookup)->Unit(benchmark::kMillisecond);

// Sets up a fresh context for one pass, so nothing pushed for one overlay carries over to the
// next. The path goes on the stacker in the order BenchOverlayPath wrote it, before the arrange
// call that needs it.
void BenchOverlayPass(BenchOverlayWorld& world, size_t index, bool vertical)
{
    ArrangeRunObjects run;
    ArrangeContext context;
    run.Bind(&context);
    context.windowContext = &world.windows[static_cast<size_t>(world.windowOf[index])]->context;
    for (IGPWidgetImpl* widget : world.pathOf[index])
        run.stacker.Push(widget);
    if (vertical)
        world.overlays[index]->DoVertArrange(&context, nullptr);
    else
        world.overlays[index]->DoHorzArrange(&context, nullptr);
}

void BM_OverlayArrangePasses(benchmark::State& state)
{
    BenchOverlayRun(state, [](BenchOverlayWorld& world, CGPOverlayManager*, size_t index) {
        BenchOverlayPass(world, index, false);
        BenchOverlayPass(world, index, true);
    });
}
BENCHMARK(BM_OverlayArrangePasses)->Unit(benchmark::kMillisecond);

// The yardstick's keys: every combination of the non-empty fields, built plainly.
void BenchOverlayYardstickKeys(const char* prefix, const OverlayKeyFields& fields,
                               std::vector<std::string>& keys)
{
    const std::string* parts[4] = {&fields.plugin, &fields.window, &fields.path, &fields.widget};
    // Each bit of the mask blanks one field: 8 the plug-in, 4 the window, 2 the path, 1 the
    // widget. Mask 5 on "plugin3", "1007", "2003/", "5009" gives "plugin3:::2003/:".
    for (unsigned mask = 0; mask < 16; ++mask) {
        bool skip = false;
        // Blanking a field that is already empty would repeat a key made by another mask. Four
        // filled fields therefore give 16 keys, three give 8, and so on.
        for (int field = 0; field < 4; ++field)
            skip = skip || ((mask & (8u >> field)) != 0 && parts[field]->empty());
        if (skip)
            continue;
        std::string key = prefix;
        for (int field = 0; field < 4; ++field) {
            // Separators are written even around blank fields, so a field's place in the key stays
            // recognisable.
            key += field == 0 ? "" : field == 1 ? "::" : ":";
            if ((mask & (8u >> field)) == 0)
                key += *parts[field];
        }
        keys.push_back(std::move(key));
    }
}

void BM_OverlayYardstickBuildAndLookup(benchmark::State& state)
{
    const BenchOverlayWorld& world = BenchOverlays();
    const std::unordered_map<std::string, std::vector<int>> map = BenchOverlayYardstickMap(world);
    int64_t sum = 0;
    std::vector<std::string> keys;
    for (auto _ : state) {
        for (size_t index = 0; index < world.overlays.size(); ++index) {
            for (int pass = 0; pass < 2; ++pass) {
                // Keys are rebuilt for both passes, as the overlays do. Clearing keeps the
                // vector's capacity, but the strings are made again each time.
                keys.clear();
                BenchOverlayYardstickKeys("", world.numeric[index], keys);
                BenchOverlayYardstickKeys("n/", world.named[index], keys);
                sum += BenchOverlayLookUp(map, keys);
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["sum"] = static_cast<double>(sum) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kOverlayCount);
}
BENCHMARK(BM_OverlayYardstickBuildAndLookup)->Unit(benchmark::kMillisecond);

} // namespace
