#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/lookup/CLQPainterManager.h"

// A widget's draws through its painter manager, which already holds the painter, against
// the same painter's Draw called directly; and painter lookups among 1,000 registered keys
// against a std::unordered_map of the same keys. Each benchmark runs its whole workload per
// iteration, so the times compare directly.

namespace {

constexpr int kLookupDraws = 1000000;
constexpr int kLookups = 100000;
constexpr int kKeys = 1000;

// Its Draw is kept out of line, so that the compiler, which sees the class, still makes
// the call it would make for a painter of another library.
class NoOpPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    NoOpPainter() : CLQPainterImpl("noop", "noop") {}

    [[gnu::noinline]] void Draw(IGPSurface*, const CGPRect*, PainterContext*) override
    {
        benchmark::ClobberMemory();
    }
};

NoOpPainter g_painter;

CLQMadePainter* AnswerTheNoOpPainter(uintptr_t)
{
    return &g_painter;
}

class NoOpManager final : public CLQPainterManager
{
public:
    const char* GetPainterType() override { return "noop"; }
};

void DrawThroughManager(benchmark::State& state)
{
    NoOpManager manager;
    manager.SetFirstProvider(&g_painter);
    const CGPRect rect(0, 0, 10, 10);
    PainterContext context{0, nullptr, nullptr, nullptr, nullptr};
    for (auto _ : state) {
        for (int i = 0; i < kLookupDraws; ++i)
            manager.CreatePainter(nullptr, 0)->Draw(nullptr, &rect, &context);
    }
    state.SetItemsProcessed(state.iterations() * kLookupDraws);
}

// The yardstick: the same virtual Draw without the manager's call before it.
void DrawDirectly(benchmark::State& state)
{
    IGPPainter* painter = &g_painter;
    const CGPRect rect(0, 0, 10, 10);
    PainterContext context{0, nullptr, nullptr, nullptr, nullptr};
    for (auto _ : state) {
        for (int i = 0; i < kLookupDraws; ++i) {
            benchmark::DoNotOptimize(painter);
            painter->Draw(nullptr, &rect, &context);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookupDraws);
}

struct Request
{
    std::string type;
    std::string style; // empty for none
};

// 1,000 keys, every other one with a style, and 100,000 requests among them.
std::vector<Request> MakeKeys()
{
    std::vector<Request> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back({"painter" + std::to_string(i), i % 2 == 0 ? "" : "style" + std::to_string(i)});
    return keys;
}

std::vector<int> MakeRequests()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kKeys - 1);
    std::vector<int> requests(kLookups);
    for (int& request : requests)
        request = pick(random);
    return requests;
}

void LookupInRegistry(benchmark::State& state)
{
    const std::vector<Request> keys = MakeKeys();
    const std::vector<int> requests = MakeRequests();
    CLQDefaultPainterProvider provider;
    for (const Request& key : keys)
        provider.RegisterPainter(key.type.c_str(), key.style.c_str(), &AnswerTheNoOpPainter);
    for (auto _ : state) {
        for (int request : requests) {
            const Request& key = keys[request];
            benchmark::DoNotOptimize(provider.GetPainter(key.type.c_str(), nullptr, key.style.c_str(), 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// The yardstick: the key built as a std::string (folded to lower case, as the provider
// folds it) and found in a std::unordered_map, then the factory called.
void LookupInUnorderedMap(benchmark::State& state)
{
    const std::vector<Request> keys = MakeKeys();
    const std::vector<int> requests = MakeRequests();
    std::unordered_map<std::string, PainterFactory> map;
    for (const Request& key : keys)
        map[key.style.empty() ? key.type : key.type + "." + key.style] = &AnswerTheNoOpPainter;
    for (auto _ : state) {
        for (int request : requests) {
            const Request& key = keys[request];
            std::string built = key.type;
            if (!key.style.empty())
                built += "." + key.style;
            for (char& c : built)
                c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            auto found = map.find(built);
            benchmark::DoNotOptimize(found != map.end() ? found->second(0)->GetPainterPart() : nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

} // namespace

BENCHMARK(DrawThroughManager)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupInRegistry)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupInUnorderedMap)->Unit(benchmark::kMillisecond);
