#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPUnitLength.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/splitter/CLKLayoutSplitter.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The splitter's live drag beside a yardstick in plain C++ of the same arithmetic: 1,000
// pointer positions in an irregular order over a 1,000-pixel horizontal splitter (4-pixel
// dragger, a per-mille position between a 50-pixel minimum and a maximum 50 pixels from the
// end). Each splitter step asks the splitter for the move (GetChildMove), moves the bar's
// rectangle, has it kept inside (AdjustChildMove) and stores it (MoveChildSeat, live); the
// yardstick forms the same offset, keeps the same rectangle inside by hand and stores it
// with CGPUnitLength::SetFromPixels.

namespace {

constexpr int kSplitterBenchSteps = 1000;
constexpr int32_t kSplitterBenchLength = 1000;
constexpr int32_t kSplitterBenchBar = 4;

using BenchOrigin = CGPUnitLength::Origin;
using BenchUnit = CGPUnitLength::Unit;

class BenchSplitterPane final : public CLQWidgetRect
{
public:
    BenchSplitterPane() : CLQWidgetRect(1) {}
};

// Pointer x positions, some beyond either end; the same for every run.
std::vector<int32_t> IrregularPointerPositions()
{
    std::mt19937 random(20261213u);
    std::uniform_int_distribution<int32_t> x(-40, kSplitterBenchLength + 40);
    std::vector<int32_t> positions(kSplitterBenchSteps);
    for (int32_t& position : positions)
        position = x(random);
    return positions;
}

const CGPUnitLength kBenchMinimum{BenchOrigin::Start, BenchUnit::Pixels, 50};
const CGPUnitLength kBenchMaximum{BenchOrigin::End, BenchUnit::Pixels, 50};

void BM_SplitterDrag(benchmark::State& state)
{
    const std::vector<int32_t> positions = IrregularPointerPositions();
    RefPtr<CLKLayoutSplitter> splitter = MakeRef<CLKLayoutSplitter>(0, 1u);
    (void)splitter->AddChild(MakeRef<BenchSplitterPane>().Get());
    (void)splitter->AddChild(MakeRef<BenchSplitterPane>().Get());
    splitter->GetDraggerSeat()->SetAxisMode(0, kModeFixed, kSplitterBenchBar, nullptr, 0);
    splitter->SetPosition(CGPUnitLength(BenchOrigin::Start, BenchUnit::PerMille, 500));
    splitter->SetLimits(kBenchMinimum, kBenchMaximum);
    const CGPRect area(0, 0, kSplitterBenchLength, 30);
    ArrangeWidget(splitter.Get(), &area, 0, nullptr);
    auto* dragger = static_cast<IGPWidgetImpl*>(splitter->GetDraggerWidget());
    const auto seat = reinterpret_cast<uintptr_t>(splitter->GetDraggerSeat());
    CGPRect bar;
    splitter->GetDraggerSeat()->GetOwnRect(&bar);
    const CGPPoint start(bar.left + 2, 10);
    for (auto _ : state) {
        for (int32_t x : positions) {
            const CGPPoint point(x, 10);
            ChildMoveRecord move;
            splitter->GetChildMove(seat, reinterpret_cast<uintptr_t>(&start),
                                   reinterpret_cast<uintptr_t>(&point), reinterpret_cast<uintptr_t>(&move),
                                   0);
            CGPRect rect = bar;
            rect.Offset(move.dx, move.dy);
            splitter->AdjustChildMove(reinterpret_cast<uintptr_t>(dragger),
                                      reinterpret_cast<uintptr_t>(&rect), 0, 0);
            benchmark::DoNotOptimize(splitter->MoveChildSeat(nullptr, &rect, dragger, false, false));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSplitterBenchSteps);
}
BENCHMARK(BM_SplitterDrag)->Unit(benchmark::kMicrosecond);

void BM_SplitterDragYardstick(benchmark::State& state)
{
    const std::vector<int32_t> positions = IrregularPointerPositions();
    CGPUnitLength position(BenchOrigin::Start, BenchUnit::PerMille, 500);
    const int32_t available = kSplitterBenchLength - kSplitterBenchBar;
    const int32_t barStart = position.ResolveClamped(available, kBenchMinimum, kBenchMaximum);
    const int32_t startX = barStart + 2;
    for (auto _ : state) {
        for (int32_t x : positions) {
            int32_t left = barStart + (x - startX);
            left = left < 0 ? 0 : (left > available ? available : left);
            position.SetFromPixels(left, available, kBenchMinimum, kBenchMaximum);
            benchmark::DoNotOptimize(position);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSplitterBenchSteps);
}
BENCHMARK(BM_SplitterDragYardstick)->Unit(benchmark::kMicrosecond);

} // namespace
