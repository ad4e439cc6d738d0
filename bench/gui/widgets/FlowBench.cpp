#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/gui/widgets/BenchSeats.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The flow engine and the placing of a row (FlowArrangeSeats then PlaceSeatsAlong over the
// seats the flow walked, as the tree, table and form layouters place them) over n
// "size" seats, and over n "fill" seats whose maxima run 1..n in a row long enough for a
// good part of them (the settle-and-restart steps of the fill sharing work hardest there).
// Yardstick: a floor loop over the same seats that only reads each preferred size and
// stores it, the least any flow must do.

namespace {

// A row of n seats, each holding a leaf of preferred width 10.
class Row
{
public:
    Row(int64_t count, bool fill)
    {
        for (int64_t index = 0; index < count; ++index) {
            RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
            seat->SetWidget(MakeRef<FixedLeaf>(10, 10).Get());
            if (fill) {
                seat->SetHorzMode(7, 0);
                seat->SetMaxSize(true, static_cast<int32_t>(index + 1));
            } else {
                seat->SetHorzMode(8, 0);
            }
            m_raw.push_back(seat.Get());
            m_seats.push_back(seat);
        }
        m_context.recorders.horizontal = &m_horizontal;
        m_context.recorders.vertical = &m_vertical;
    }
    ~Row()
    {
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
            seat->DetachChild();
            seat->ClearChild();
        }
        FreeWidgetRegistry();
    }

    int32_t Flow(int32_t length)
    {
        SeatsIterator iterator(m_raw);
        WalkedRow walked;
        const int32_t used =
            FlowArrangeSeats(&iterator, 0, 0, CGPRect(0, 0, length, 10), &m_context, &walked);
        PlaceSeatsAlong(walked, 0, 0, 0, 0, &m_context, false);
        return used;
    }

    int64_t Floor()
    {
        int64_t used = 0;
        for (IGPWidgetSeatImpl* seat : m_raw)
            used += seat->SetSize(0, seat->GetMeasuredSize(&m_context, false));
        return used;
    }

private:
    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
    std::vector<IGPWidgetSeatImpl*> m_raw;
    CSeatRecorderNormal m_horizontal{true};
    CSeatRecorderNormal m_vertical{false};
    ArrangeContext m_context;
};

// The fill row's length: three eighths of the sum of the maxima, within the 32-bit range.
int32_t FillLength(int64_t count)
{
    return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, count * (count + 1) / 2 * 3 / 8));
}

void BM_FlowSizeSeats(benchmark::State& state)
{
    Row row(state.range(0), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(row.Flow(INT32_MAX));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlowSizeSeats)->Arg(10000);

void BM_FloorSizeSeats(benchmark::State& state)
{
    Row row(state.range(0), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(row.Floor());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloorSizeSeats)->Arg(10000);

void BM_FlowFillSeats(benchmark::State& state)
{
    Row row(state.range(0), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(row.Flow(FillLength(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlowFillSeats)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FloorFillSeats(benchmark::State& state)
{
    Row row(state.range(0), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(row.Floor());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloorFillSeats)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
