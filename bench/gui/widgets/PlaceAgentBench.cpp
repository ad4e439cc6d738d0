/*
 * Times two ways of laying 8 x 12 leaves side by side in one row. MakeSeats builds the seats and
 * leaves before timing starts, so the loops cost only the layout work. The agent loop places each
 * seat after the widths measured so far, while the yardstick steps by a constant. Both end by
 * releasing the seats and then freeing the widget registry.
 */
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/external/CLQWidgetPlaceAgent.h"
#include "gui/widgets/external/CWidgetSeatTextNode.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// The place agent's Measure and Arrange of 10,000 flow seats, each holding a fixed leaf, in
// one arrangement context; yardstick: ArrangeWidget of the same leaves in plain seats.

namespace {

constexpr int kPlacedSeats = 10000;

class FlowLeaf final : public CLQWidgetRect
{
public:
    FlowLeaf() : CLQWidgetRect(1) {}

    // ArrangeWidgetInPlainSeats repeats 8 and 12 as literals, so a change here must be made there
    // too for both rows to match.
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 8;
        *height = 12;
        return true;
    }
};

// Seat picks the seat class at compile time. Leaves are appended to the caller's vector, so
// leaves[i] belongs to seats[i] only if that vector arrives empty.
template <typename Seat>
std::vector<RefPtr<IGPWidgetSeatImpl>> MakeSeats(std::vector<RefPtr<FlowLeaf>>& leaves)
{
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
    for (int index = 0; index < kPlacedSeats; ++index) {
        leaves.push_back(MakeRef<FlowLeaf>());
        RefPtr<IGPWidgetSeatImpl> seat;
        if constexpr (std::is_same_v<Seat, CWidgetSeatTextNode>)
            seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new CWidgetSeatTextNode(nullptr, true));
        else
            seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
        seat->SetWidget(leaves.back().Get());
        seats.push_back(seat);
    }
    return seats;
}

// Each seat lets go of its child before the vector drops its references.
void ReleaseSeats(std::vector<RefPtr<IGPWidgetSeatImpl>>& seats)
{
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
        seat->DetachChild();
        seat->ClearChild();
    }
    seats.clear();
}

void PlaceAgentMeasureAndArrangeFlowSeats(benchmark::State& state)
{
    std::vector<RefPtr<FlowLeaf>> leaves;
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats = MakeSeats<CWidgetSeatTextNode>(leaves);
    CLQWidgetPlaceAgent agent;
    for (auto _ : state) {
        // Built anew for each pass, so their setup is part of the measured time.
        ArrangeRunObjects run;
        ArrangeContext context;
        run.Bind(&context);
        // Needs 32 bits: 10,000 widths of 8 add up to 80,000, beyond uint16_t.
        int32_t x = 0;
        for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
            uint16_t width = 0;
            uint16_t height = 0;
            uint8_t baseline = 0;
            agent.Measure(seat.Get(), &context, nullptr, &width, &height, &baseline);
            agent.MoveSeat(seat.Get(), x, 0);
            benchmark::DoNotOptimize(agent.Arrange(seat.Get(), &context));
            x += width;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlacedSeats);
    ReleaseSeats(seats);
    FreeWidgetRegistry();
}
BENCHMARK(PlaceAgentMeasureAndArrangeFlowSeats)->Unit(benchmark::kMillisecond);

void ArrangeWidgetInPlainSeats(benchmark::State& state)
{
    std::vector<RefPtr<FlowLeaf>> leaves;
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats = MakeSeats<IGPWidgetSeatImpl>(leaves);
    for (auto _ : state) {
        int32_t x = 0;
        for (const RefPtr<FlowLeaf>& leaf : leaves) {
            // The fourth leaf, for example, spans 24 to 32.
            const CGPRect rect(x, 0, x + 8, 12);
            ArrangeWidgetSimple(leaf.Get(), &rect, nullptr);
            x += 8;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlacedSeats);
    ReleaseSeats(seats);
    FreeWidgetRegistry();
}
BENCHMARK(ArrangeWidgetInPlainSeats)->Unit(benchmark::kMillisecond);

} // namespace
