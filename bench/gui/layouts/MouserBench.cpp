#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Pointer moves through the window root over a row of 1,000 leaves of mixed widths, each
// wrapped in a mouse behaviour, beside the yardstick of the same work in plain C++: the
// leaf under each point found by a linear point-in-rectangle scan over a std::vector of the
// same rectangles. 10,000 irregular points per run, the same for both; each move lets the
// mouser under the point take the window's mouser slot from the one before. The same moves
// over the bare leaves give the share of the root's routing and the box's hit test.

namespace {

constexpr int64_t kMouserLeaves = 1000;
constexpr int64_t kPointerMoves = 10000;
constexpr int32_t kRowHeight = 20;

class MouserBenchLeaf final : public CLQWidgetRect
{
public:
    explicit MouserBenchLeaf(int32_t width) : CLQWidgetRect(1), m_width(width) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = kRowHeight;
        return true;
    }

private:
    int32_t m_width;
};

// The row's widths (1 to 40 pixels) and the points, the same for every run.
struct MouserRow
{
    std::vector<int32_t> widths;
    std::vector<CGPPoint> points;
    int32_t length = 0;
};

MouserRow MakeMouserRow()
{
    std::mt19937 random(20261213u);
    std::uniform_int_distribution<int32_t> width(1, 40);
    MouserRow row;
    for (int64_t i = 0; i < kMouserLeaves; ++i) {
        row.widths.push_back(width(random));
        row.length += row.widths.back();
    }
    std::uniform_int_distribution<int32_t> x(0, row.length - 1);
    std::uniform_int_distribution<int32_t> y(0, kRowHeight - 1);
    for (int64_t i = 0; i < kPointerMoves; ++i)
        row.points.emplace_back(x(random), y(random));
    return row;
}

void BM_MouserPointerMoves(benchmark::State& state)
{
    const MouserRow row = MakeMouserRow();
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    for (int32_t width : row.widths) {
        RefPtr<CLQMouser> mouser =
            MakeRef<CLQMouser>(MakeRef<MouserBenchLeaf>(width).Get(), 1u, kMouserEnabled);
        box->InsertChild(mouser.Get(), false);
    }
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(box.Get(), nullptr, nullptr));
    const CGPRect window(0, 0, row.length, kRowHeight);
    root->Arrange(nullptr, &window);
    int64_t handled = 0;
    for (auto _ : state) {
        for (const CGPPoint& point : row.points) {
            CRootInputEvent record(kInputPointer, 0, 1, 0, 0);
            handled += root->OnInput(nullptr, &point, &record) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(handled);
    state.SetItemsProcessed(state.iterations() * kPointerMoves);
    state.counters["ns_per_input"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kPointerMoves),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["handled"] = static_cast<double>(handled) / static_cast<double>(state.iterations());
    root->Close();
    root = nullptr;
    box = nullptr;
    FreeWidgetRegistry();
}
// Argument 1 wraps each leaf in a mouser; 0 routes the same moves to the bare leaves, which
// shows what the window root and the box cost on their own.
BENCHMARK(BM_MouserPointerMoves)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PointInRectScan(benchmark::State& state)
{
    const MouserRow row = MakeMouserRow();
    std::vector<CGPRect> rects;
    int32_t left = 0;
    for (int32_t width : row.widths) {
        rects.emplace_back(left, 0, left + width, kRowHeight);
        left += width;
    }
    int64_t found = 0;
    for (auto _ : state) {
        for (const CGPPoint& point : row.points) {
            for (size_t i = 0; i < rects.size(); ++i) {
                if (rects[i].PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
                    found += static_cast<int64_t>(i);
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kPointerMoves);
    state.counters["ns_per_input"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kPointerMoves),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PointInRectScan)->Unit(benchmark::kMicrosecond);

} // namespace
