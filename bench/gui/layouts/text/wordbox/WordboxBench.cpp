#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/text/wordbox/CLQWordbox.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// 10,000 word boxes of 20 irregular characters measured and drawn on a memory surface,
// beside the yardstick: the same strings measured directly with the surface's text
// measurer. The surface measures by a per-character width table (3-13 px by character)
// and draws a text by setting one pixel per character at its advance, so drawing costs a
// pass over the text as measuring does. Each box measures afresh (its size cache dropped)
// and draws once per iteration.

namespace {

constexpr int kWordboxBenchCount = 10000;
constexpr int kWordboxBenchLength = 20;

class WidthTableSurface final : public MemorySurface
{
public:
    WidthTableSurface() : MemorySurface(400, 40, 0xFFFFFFFF) {}

    static int Advance(char c) { return 3 + static_cast<unsigned char>(c) % 11; }
    void MeasureText(const char* text, const CGPFont*, int* size) override
    {
        int width = 0;
        for (const char* c = text; *c != '\0'; ++c)
            width += Advance(*c);
        size[0] = width;
        size[1] = 16;
    }
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat*) override
    {
        int x = rect->left;
        for (const char* c = text; *c != '\0' && x < GetWidth(); ++c) {
            At(x, rect->top % GetHeight()) = ink;
            x += Advance(*c);
        }
    }
};

std::vector<std::string> IrregularWords()
{
    std::mt19937 random(20261213u);
    std::uniform_int_distribution<int> letter(33, 126);
    std::vector<std::string> words(kWordboxBenchCount);
    for (std::string& word : words) {
        for (int index = 0; index < kWordboxBenchLength; ++index)
            word.push_back(static_cast<char>(letter(random)));
    }
    return words;
}

void BM_WordboxMeasureAndDraw(benchmark::State& state)
{
    WidthTableSurface surface;
    std::vector<RefPtr<CLQWordbox>> boxes;
    for (const std::string& word : IrregularWords()) {
        boxes.push_back(MakeRef<CLQWordbox>(1u));
        boxes.back()->SetText(word.c_str());
    }
    ArrangeContext measure;
    measure.surface = &surface;
    WidgetDrawContext draw;
    const CGPRect rect{0, 10, 400, 26};
    for (auto _ : state) {
        int64_t total = 0;
        for (const RefPtr<CLQWordbox>& box : boxes) {
            int32_t width = 0;
            int32_t height = 0;
            box->DropSizeCache(false);
            box->MeasureSize(&measure, &width, &height);
            (void)box->OnDrawChildren(&surface, &rect, &draw);
            total += width;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kWordboxBenchCount);
}
BENCHMARK(BM_WordboxMeasureAndDraw)->Unit(benchmark::kMillisecond);

void BM_WordboxYardstickMeasureDirectly(benchmark::State& state)
{
    WidthTableSurface surface;
    const std::vector<std::string> words = IrregularWords();
    for (auto _ : state) {
        int64_t total = 0;
        for (const std::string& word : words) {
            int size[2] = {0, 0};
            surface.MeasureText(word.c_str(), nullptr, size);
            total += size[0];
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kWordboxBenchCount);
}
BENCHMARK(BM_WordboxYardstickMeasureDirectly)->Unit(benchmark::kMillisecond);

} // namespace
