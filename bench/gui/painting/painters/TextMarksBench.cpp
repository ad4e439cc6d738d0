#include <cstdint>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "BD/IBDPropBag.h"
#include "GP/CGPTextFormat.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/support/SpySurface.h"

// 100,000 text marks ("underline", "num" and a type-4 "bullet" in turn) drawn through the
// edit painter's Draw with a parameter bag each, against the same figures drawn directly
// through the spy's handier: what the painter adds per mark (the bag reads, the mark lookup,
// the number formatting) over the drawing itself. The spy's log is emptied per iteration.

namespace {

constexpr int kMarks = 100000;
constexpr uint32_t kColor = 0xFF3264C8;

struct MarkBags
{
    MarkBags()
    {
        const uint8_t size = 1;
        const int32_t space = 4;
        const int32_t index = 41;
        const int32_t type = 4;
        underline.SetString("n", "underline", BDSetMode::Replace);
        underline.SetByte("size", &size);
        underline.SetInt("space", &space);
        number.SetString("n", "num", BDSetMode::Replace);
        number.SetInt("index", &index);
        bullet.SetString("n", "bullet", BDSetMode::Replace);
        bullet.SetInt("type", &type);
        bullet.SetInt("index", &index);
    }

    CLQBDPropBag underline{CaseFold::Off};
    CLQBDPropBag number{CaseFold::Off};
    CLQBDPropBag bullet{CaseFold::Off};
};

void MarksThroughPainter(benchmark::State& state)
{
    SpySurface spy;
    spy.offersHandier = true;
    CGPFont font;
    font.SetTextColor(kColor);
    MarkBags bags;
    IBDPropBag* const cycle[] = {&bags.underline, &bags.number, &bags.bullet};
    CLQEditPainterDefault painter;
    IGPPainter* drawer = &painter;
    const CGPRect rect(0, 0, 30, 20);
    PainterContext context{0, nullptr, nullptr, &font, nullptr};
    for (auto _ : state) {
        for (int i = 0; i < kMarks; ++i) {
            context.params = cycle[i % 3];
            drawer->Draw(&spy, &rect, &context);
        }
        spy.calls.clear();
    }
    state.SetItemsProcessed(state.iterations() * kMarks);
}

// The yardstick: the same three figures, their values known up front.
void MarksThroughHandier(benchmark::State& state)
{
    SpySurface spy;
    spy.offersHandier = true;
    CGPFont font;
    font.SetTextColor(kColor);
    IGPSurfaceHandier* handier = spy.GetHandier();
    const CGPRect rect(0, 0, 30, 20);
    for (auto _ : state) {
        for (int i = 0; i < kMarks; ++i) {
            benchmark::DoNotOptimize(handier);
            if (i % 3 == 0) {
                handier->DrawLine(0, 19, 34, 19, font.GetTextColor());
                continue;
            }
            CGPTextFormat format{1, 0, 0, 2, 2, &font};
            spy.DrawText(&rect, i % 3 == 1 ? "42" : "41.", &format);
        }
        spy.calls.clear();
    }
    state.SetItemsProcessed(state.iterations() * kMarks);
}

} // namespace

BENCHMARK(MarksThroughPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(MarksThroughHandier)->Unit(benchmark::kMillisecond);
