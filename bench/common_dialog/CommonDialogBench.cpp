/*
 * Times the colour panel's HSL conversions and the loading of stored tasks with Google Benchmark.
 * The colour benchmarks send each 24-bit value to HSL and back, once through the Qcd functions and
 * once through the Plain ones, and a third counts where the two disagree. The task benchmark first
 * writes rows naming the class BenchTask to a database file, then lets a fresh panel load them in
 * each iteration. BenchTask's constructor counts the tasks made, and that global count becomes a
 * reported figure. Data source and resource are global, so they are set before the first panel and
 * the resource is taken back at the end.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDRecordEditor.h"
#include "QCD/CQcdRunnable.h"
#include "QCD/CQcdRunningPanel.h"
#include "QXV/IQXVData.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/colors/ColorModel.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/running/RunningPanels.h"
#include "data/library/DataLibraryExports.h"
#include "data/support/PosixFileSystem.h"
#include "gui/toolkit/object/NullResource.h"

// The colour panel's conversions over every colour against the same formulas written
// plainly in double precision, and making a thousand stored tasks again.

namespace {

// The yardstick: RGB to byte HSL and back, as the panel's formulas state them, in doubles.
struct PlainHsl
{
    // Each field runs from 0 to 255: for hue that spans 0 to 359 degrees, for the other two 0 to
    // 1.
    int hue;
    int saturation;
    int lightness;
};

// Pure red (255, 0, 0) gives max 1, min 0, l 0.5 and d 1, hence hue 0, saturation 255 and
// lightness 127, since 127.5 is cut down.
PlainHsl PlainRgbToHsl(int red, int green, int blue)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) * 0.5;
    const double d = max - min;
    double h = 0;
    // Greys have d equal to 0, so they skip the division and keep hue 0.
    if (max != min) {
        // On a tie red is tested first. Magenta (255, 0, 255) therefore lands here with g below b,
        // and -60 + 360 gives 300 degrees instead of a negative hue.
        if (max == r)
            h = (g - b) * 60 / d + (g < b ? 360 : 0);
        else if (max == g)
            h = (b - r) * 60 / d + 120;
        else
            h = (r - g) * 60 / d + 240;
    }
    double s = 0;
    // With max above min neither divisor can reach zero: the sum is positive, and above half
    // lightness it stays below 2.
    if (l > 0 && max != min)
        s = l <= 0.5 ? d / (max + min) : d / (2 - (max + min));
    // The casts truncate. Hues between 359 and 360 are held at 359: (255, 0, 1) works out at about
    // 359.8 degrees and becomes 255.
    return {static_cast<int>(std::clamp(h, 0.0, 359.0) / 359 * 255),
            static_cast<int>(std::clamp(s, 0.0, 1.0) * 255), static_cast<int>(std::clamp(l, 0.0, 1.0) * 255)};
}

double PlainChannel(double p, double q, double t)
{
    // One turn of wrapping is enough, because the caller's t stays between about -0.33 and 1.33.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    // The channel climbs from p to q in the first sixth of the circle, holds q up to a half, falls
    // back until two thirds and rests at p after that.
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (0.6666666 - t) * 6;
    return p;
}

uint32_t PlainHslToColor(const PlainHsl& hsl)
{
    const double h = hsl.hue / 255.0 * 359;
    const double s = hsl.saturation / 255.0;
    const double l = hsl.lightness / 255.0;
    double rgb[3] = {l, l, l};
    if (s != 0) {
        // For hue 0, saturation 255 and lightness 127, l is about 0.498, so q is about 0.996 and p
        // is 0. Red then takes q, green and blue take p.
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        // Red reads the curve a third of a turn ahead of the hue and blue a third behind.
        const double t[3] = {h / 360 + 0.3333333, h / 360, h / 360 - 0.3333333};
        for (int i = 0; i < 3; ++i)
            rgb[i] = PlainChannel(p, q, t[i]);
    }
    uint32_t color = 0xff000000u;
    // Red goes into the lowest byte, then green, then blue, the same layout in which the loops
    // below split rgb; the top byte stays 0xff.
    for (int i = 0; i < 3; ++i)
        color |= static_cast<uint32_t>(std::clamp(rgb[i], 0.0, 1.0) * 255) << (8 * i);
    return color;
}

void BM_PanelRoundTripAllColours(benchmark::State& state)
{
    for (auto _ : state) {
        // The sum only gives the results a use, so that the loop is not optimised away; unsigned
        // wrap-around does it no harm.
        uint32_t sum = 0;
        for (uint32_t rgb = 0; rgb < (1u << 24); ++rgb)
            sum += QcdHslToColor(QcdColorToHsl(0xff000000u | rgb));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (1 << 24));
}
BENCHMARK(BM_PanelRoundTripAllColours)->Unit(benchmark::kMillisecond);

void BM_PlainDoubleRoundTripAllColours(benchmark::State& state)
{
    for (auto _ : state) {
        uint32_t sum = 0;
        // The shift binds tighter than the mask, so the middle argument is the second byte. The
        // last needs no mask as rgb stays below 1 << 24.
        for (uint32_t rgb = 0; rgb < (1u << 24); ++rgb)
            sum += PlainHslToColor(PlainRgbToHsl(rgb & 0xff, rgb >> 8 & 0xff, rgb >> 16));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (1 << 24));
}
BENCHMARK(BM_PlainDoubleRoundTripAllColours)->Unit(benchmark::kMillisecond);

// How many colours the panel's single-precision conversions bring back differently from the
// plain double ones, once (a counter, not timed).
void BM_ColoursThatDiffer(benchmark::State& state)
{
    int64_t hslDiffer = 0;
    int64_t colourDiffer = 0;
    for (auto _ : state) {
        // Both counts start again in each iteration, so the counters describe a single pass over
        // the colours.
        hslDiffer = 0;
        colourDiffer = 0;
        for (uint32_t rgb = 0; rgb < (1u << 24); ++rgb) {
            const QcdHslBytes ours = QcdColorToHsl(0xff000000u | rgb);
            const PlainHsl plain = PlainRgbToHsl(rgb & 0xff, rgb >> 8 & 0xff, rgb >> 16);
            if (ours.hue != plain.hue || ours.saturation != plain.saturation ||
                ours.lightness != plain.lightness)
                ++hslDiffer;
            // Each side converts back its own HSL value, so this measures the whole round trip;
            // different HSL bytes may still end in the same colour.
            if (QcdHslToColor(ours) != PlainHslToColor(plain))
                ++colourDiffer;
        }
    }
    state.counters["hsl_differ"] = static_cast<double>(hslDiffer);
    state.counters["round_trip_differ"] = static_cast<double>(colourDiffer);
}
BENCHMARK(BM_ColoursThatDiffer)->Unit(benchmark::kMillisecond)->Iterations(1);

int64_t g_benchTasksMade = 0;

class BenchTask final : public CQcdRunnable
{
public:
    BenchTask() { ++g_benchTasksMade; }
    const char* GetClassNameW() override { return "BenchTask"; }
    IQuiControl* CreateControl(IQXVGui*) override { return nullptr; }
};

CQcdRunnable* MakeBenchTask(CQcdRunnable*)
{
    return new BenchTask();
}

// Constructed during static initialisation, before the benchmarks run. The name is the same text
// as the FClass value of the rows written below.
const CQcdRunnableObjReg g_benchTaskRegistration("BenchTask", MakeBenchTask);

class BenchFolderResource final : public NullResource
{
public:
    explicit BenchFolderResource(std::string folder) : m_folder(std::move(folder)) {}
    const char* GetDataPath(const char* name, char* buffer) override
    {
        // No separator is put between the two parts, so the folder must end in one for the file to
        // lie inside it. The caller's buffer must have room for 8192 bytes.
        std::snprintf(buffer, 8192, "%s%s", m_folder.c_str(), name);
        return buffer;
    }

private:
    std::string m_folder;
};

// A thousand stored tasks made again into a panel over no boxes; the panel goes with each
// round, releasing them.
void BM_LoadThousandStoredTasks(benchmark::State& state)
{
    SharedDataPlatform();
    SetQcdDataSource(GetDataFactory);
    TemporaryFolder folder;
    auto* resource = new BenchFolderResource(folder.Path());
    SetGPResource(resource);
    {
        // This panel is gone at the closing brace, before the database file is opened directly
        // below.
        CQcdRunningPanel panel(nullptr, nullptr, nullptr, nullptr);
    }
    QcdFreeRunningPanels();
    {
        RefPtr<IBDDataAccess> database =
            RefPtr<IBDDataAccess>::Adopt(GetDataFactory()->GetDataAccess("qxvdb"));
        database->Open((folder / "runnable.qxvdb").c_str());
        for (int index = 0; index < 1000; ++index) {
            RefPtr<IBDRecordEditor> editor =
                RefPtr<IBDRecordEditor>::Adopt(database->NewRecordEditorByName("TRunnable", nullptr));
            editor->SetString("FID", ("id" + std::to_string(index)).c_str());
            editor->SetString("FClass", "BenchTask");
            // Indexes 0, 3, up to 999 are stored as waiting: 334 rows against 666 running ones.
            editor->SetString("FType", index % 3 == 0 ? "wait" : "running");
            editor->SetString("FScript", "script");
            editor->Commit(BDOnDuplicate::Keep, nullptr);
        }
        // The writing connection is closed, and its reference dropped at the brace, before a timed
        // panel loads.
        database->Close();
    }
    // Reset so that the figure below counts only tasks made in the timed loop.
    g_benchTasksMade = 0;
    for (auto _ : state) {
        CQcdRunningPanel panel(nullptr, nullptr, nullptr, nullptr);
        panel.Load();
        benchmark::DoNotOptimize(panel.GetBoxFlag());
    }
    QcdFreeRunningPanels();
    // The global pointer is cleared before the resource is released, so it never refers to a freed
    // object.
    SetGPResource(nullptr);
    resource->Release();
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["tasks_per_load"] =
        static_cast<double>(g_benchTasksMade) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadThousandStoredTasks)->Unit(benchmark::kMillisecond);

} // namespace
