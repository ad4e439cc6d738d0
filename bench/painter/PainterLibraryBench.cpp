/*
 * Runs two pairs of benchmarks, each pair doing equal work by two routes. The name pair walks one
 * table of names and factories in a cycle, once through the library's entry object and once
 * through a hash map filled from that same table, and deletes each painter it gets. The grid pair
 * draws on a memory surface of the same size, once through the form grid painter and once through
 * a bare loop of virtual calls. Nothing compares the results here, so the two sides of a pair must
 * be kept equal by hand.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQImagePainterDefault.h"
#include "gui/painting/painters/CLQLinkPainterDefault.h"
#include "gui/painting/painters/CLQPagePainterDefault.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"
#include "painter/entry/CQXVPainterImpl.h"
#include "painter/entry/PainterMakers.h"
#include "painter/painters/CLQCompositePainterDefault.h"
#include "painter/painters/CLQDropperPainterDefault.h"
#include "painter/painters/CLQFlashPainterDefault.h"
#include "painter/painters/CLQGridPainterDefault.h"
#include "painter/painters/CLQGridPainterForm.h"
#include "painter/painters/CLQHeaderPainterDefault.h"
#include "painter/painters/CLQShowPainterMoney.h"

// The painter library's lookups by name among its twenty registered names against a
// std::unordered_map of the same names and factories; and the form grid on a full-HD
// memory surface against a plain loop of the same SetPixel calls. Each benchmark runs its
// whole workload per iteration, so the times compare directly.

namespace {

// With twenty names this is 5,000 rounds through the table per iteration, so each name is asked
// for equally often.
constexpr int kNamedLookups = 100000;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// The name points to a literal and is not owned. What make returns belongs to the caller, who
// deletes it.
struct BenchNamedFactory
{
    const char* name;
    PainterFactory make;
};

// The names must be ones the library knows: an unknown name would leave one side without a painter
// to make and delete, and the pair would no longer do equal work.
const BenchNamedFactory kBenchFactories[] = {
    {"background", &MakeLibraryPainter<CLQBackgroundPainterDefault>},
    {"border", &MakeLibraryPainter<CLQBorderPainterDefault>},
    {"static", &MakeLibraryPainter<CLQStaticPainterDefault>},
    {"edit", &MakeLibraryPainter<CLQEditPainterDefault>},
    {"image", &MakeLibraryPainter<CLQImagePainterDefault>},
    {"header", &MakeLibraryPainter<CLQHeaderPainterDefault>},
    {"flash", &MakeLibraryPainter<CLQFlashPainterDefault>},
    {"link", &MakeLibraryPainter<CLQLinkPainterDefault>},
    {"grid", &MakeLibraryPainter<CLQGridPainterDefault>},
    {"separator", &MakeLibraryPainter<CLQSeparatorPainterDefault>},
    {"dragger", &MakeLibraryPainter<CLQDraggerPainterDefault>},
    {"dropper", &MakeLibraryPainter<CLQDropperPainterDefault>},
    {"menu", &MakeLibraryPainter<CLQMenuPainterDefault>},
    {"page", &MakeLibraryPainter<CLQPagePainterDefault>},
    {"calendar", &MakeLibraryPainter<CLQCalendarPainterDefault>},
    {"ruler", &MakeLibraryPainter<CLQRulerPainterDefault>},
    {"extable", &MakeLibraryExTablePainter},
    {"composite", &MakeLibraryPainter<CLQCompositePainterDefault>},
    {"grid.form", &MakeLibraryPainter<CLQGridPainterForm>},
    {"show_money", &MakeLibraryPainter<CLQShowPainterMoney>},
};
// Taken from the table itself, so a new entry joins the cycle of both name benchmarks without
// further change.
constexpr int kBenchFactoryCount = sizeof(kBenchFactories) / sizeof(kBenchFactories[0]);

// Each lookup makes the painter and deletes it, as a caller of either would.
void BM_GetPainterByName(benchmark::State& state)
{
    CQXVPainterImpl factory;
    for (auto _ : state) {
        for (int i = 0; i < kNamedLookups; ++i) {
            IGPPainter* painter = factory.GetPainterByName(kBenchFactories[i % kBenchFactoryCount].name, 0);
            benchmark::DoNotOptimize(painter);
            // The interface pointer is cast to the class the factories return before it is
            // deleted. A null painter stays null through the cast, and deleting null does nothing.
            // The cast is timed on this side only, since the map's factories return that class
            // already.
            delete dynamic_cast<CLQMadePainter*>(painter);
        }
    }
}
BENCHMARK(BM_GetPainterByName)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapOfFactories(benchmark::State& state)
{
    // Filled before the timed loop, so only finding, making and deleting are measured.
    std::unordered_map<std::string, PainterFactory> map;
    for (const BenchNamedFactory& entry : kBenchFactories)
        map.emplace(entry.name, entry.make);
    for (auto _ : state) {
        for (int i = 0; i < kNamedLookups; ++i) {
            // The key type is std::string, so each find first builds a temporary string from the
            // literal; that cost counts towards the map's time.
            auto found = map.find(kBenchFactories[i % kBenchFactoryCount].name);
            CLQMadePainter* made = found != map.end() ? found->second(0) : nullptr;
            benchmark::DoNotOptimize(made);
            delete made;
        }
    }
}
BENCHMARK(BM_UnorderedMapOfFactories)->Unit(benchmark::kMillisecond);

void BM_FormGridOnFullHd(benchmark::State& state)
{
    MemorySurface surface(kScreenWidth, kScreenHeight, 0);
    CLQGridPainterForm grid;
    // Covers the whole surface, so the painter has the same area as the plain loop below.
    const CGPRect rect(0, 0, kScreenWidth, kScreenHeight);
    for (auto _ : state) {
        grid.Draw(&surface, &rect, nullptr);
        // Makes the compiler treat the surface's memory as read, so the pixel writes can't be
        // dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormGridOnFullHd)->Unit(benchmark::kMicrosecond);

// The yardstick for the form grid: one pixel in every ninth column of every ninth row.
void BM_PlainSetPixelLoop(benchmark::State& state)
{
    MemorySurface surface(kScreenWidth, kScreenHeight, 0);
    IGPSurface* target = &surface;
    // Through the interface as the painter calls it, not devirtualised.
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        // Rows 1 to 1,072 and columns 1 to 1,918 give 120 * 214 = 25,680 calls per iteration.
        // Start, step and colour have to follow the form grid painter if that changes, or the two
        // times no longer describe the same work. The grey has equal red, green and blue, so the
        // channel order doesn't matter.
        for (int y = 1; y < kScreenHeight; y += 9)
            for (int x = 1; x < kScreenWidth; x += 9)
                target->SetPixel(x, y, 0xFF8B8B8B);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainSetPixelLoop)->Unit(benchmark::kMicrosecond);

} // namespace
