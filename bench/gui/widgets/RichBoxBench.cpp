#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/gui/widgets/BenchSeats.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/layouters/CLQRichBoxLayouterDefault.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The rich box wrapping 10,000 "size" children of random widths (8..120) into lines of 1,000
// pixels (MeasureWrapped, then ArrangeVert, which builds the lines again and lays each one
// out as a box row), against a plain greedy line breaker over the same widths that only
// assigns each width a line and a position.

namespace {

constexpr int kChildren = 10000;
constexpr int32_t kLimit = 1000;
constexpr int16_t kSpacing = 4;

// The rich box: its seats, answered through a new iterator each time.
class RichBox final : public IGPWidgetImpl
{
public:
    RichBox() : IGPWidgetImpl(1) {}

    IQXVObjectIterator* NewSeatIterator(uint32_t) override { return new SeatsIterator(m_raw); }

    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
    std::vector<IGPWidgetSeatImpl*> m_raw;
};

std::vector<int32_t> RandomWidths()
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> width(8, 120);
    std::vector<int32_t> widths(kChildren);
    for (int32_t& value : widths)
        value = width(random);
    return widths;
}

void RichBoxWrapping(benchmark::State& state)
{
    RefPtr<RichBox> box = MakeRef<RichBox>();
    for (int32_t width : RandomWidths()) {
        RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(box.Get(), 1u);
        seat->SetWidget(MakeRef<FixedLeaf>(width, 12).Get());
        seat->SetHorzMode(8, 0);
        box->m_raw.push_back(seat.Get());
        box->m_seats.push_back(seat);
    }
    CSeatRecorderNormal horizontal{true};
    CSeatRecorderNormal vertical{false};
    ArrangeContext context;
    context.recorders.horizontal = &horizontal;
    context.recorders.vertical = &vertical;
    RichBoxWrap wrap;
    wrap.mode = 2;
    wrap.limit = kLimit;
    BoxLayouterParams params;
    params.spacing = kSpacing;
    params.wrap = &wrap;
    CLQRichBoxLayouterDefault layouter;
    const CGPRect rect(0, 0, kLimit, 1000000);
    for (auto _ : state) {
        int32_t width = 0;
        int32_t height = 0;
        CLQRichBoxLayouterDefault::MeasureWrapped(box.Get(), &context, &width, &height, &params, kLimit);
        benchmark::DoNotOptimize(layouter.ArrangeVert(box.Get(), &rect, &params, &context, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
    for (const RefPtr<IGPWidgetSeatImpl>& seat : box->m_seats) {
        seat->DetachChild();
        seat->ClearChild();
    }
    box->m_seats.clear();
    FreeWidgetRegistry();
}

// The yardstick: each width gets its line and its position, wrapping as mode 2 does.
void GreedyLineBreaking(benchmark::State& state)
{
    const std::vector<int32_t> widths = RandomWidths();
    std::vector<int32_t> line(widths.size());
    std::vector<int32_t> position(widths.size());
    for (auto _ : state) {
        int32_t current = 0;
        int32_t at = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            if (at >= 1 && kLimit < at + widths[i]) {
                ++current;
                at = 0;
            }
            line[i] = current;
            position[i] = at;
            at += widths[i] + kSpacing;
        }
        benchmark::DoNotOptimize(line.data());
        benchmark::DoNotOptimize(position.data());
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}

} // namespace

BENCHMARK(RichBoxWrapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(GreedyLineBreaking)->Unit(benchmark::kMicrosecond);
