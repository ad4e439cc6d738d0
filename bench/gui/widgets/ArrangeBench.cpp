#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPSeatRecorder.h"
#include "GP/IGPWidgetEventer.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Two-pass arrangement of 100 rows of 100 fixed leaves (10,000 seats) in a column: a cold
// arrangement of a fresh tree, and a re-arrangement after one leaf's fixed width changed
// (its request of code 8 marks the chain). The cold arrangement again with a subscriber on
// the column, which hears every seat's span change, so that each one's event and its bag are
// built; without one nobody reads them and neither is made. Yardsticks: a direct recursive
// measure-and-place over the same shape in plain C++, and the cold run for the incremental
// and the listened ones.

namespace {

constexpr int kArrangeRows = 100;
constexpr int kLeaves = 100;
constexpr int32_t kLeafWidth = 8;
constexpr int32_t kRowHeight = 12;

// A leaf with a fixed content size.
class ArrangeLeaf final : public CLQWidgetRect
{
public:
    ArrangeLeaf() : CLQWidgetRect(1) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = kLeafWidth;
        *height = kRowHeight;
        return true;
    }
};

// A row or column: seats one after another along its direction, the whole content across.
class BenchLine final : public CLQWidgetRect
{
public:
    explicit BenchLine(bool vertical) : CLQWidgetRect(1), m_vertical(vertical) {}

    IGPWidgetSeatImpl* Add(IGPWidgetImpl* widget)
    {
        m_seats.push_back(MakeRef<IGPWidgetSeatImpl>(this, 1u));
        m_seats.back()->SetWidget(widget);
        return m_seats.back().Get();
    }
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*) override
    {
        return Arrange(content, context, false);
    }
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*) override
    {
        return Arrange(content, context, true);
    }

    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;

private:
    ~BenchLine() override
    {
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
            seat->DetachChild();
            seat->ClearChild();
        }
    }

    int32_t Arrange(const CGPRect* content, ArrangeContext* context, bool vertical)
    {
        IGPSeatRecorder* recorder = vertical ? context->recorders.vertical : context->recorders.horizontal;
        const int32_t start = vertical ? content->top : content->left;
        const int32_t length = vertical ? content->Height() : content->Width();
        int32_t position = start;
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
            if (!seat->TakesPartInFlow(vertical ? 1 : 0, content, context, true))
                continue;
            if (vertical == m_vertical)
                position = recorder->PlaceNext(seat.Get(), position, 0);
            else
                recorder->Place(seat.Get(), start, length);
            if (vertical)
                seat->DoVertArrange(context, context);
            else
                seat->DoHorzArrange(context, context);
        }
        return vertical == m_vertical ? position - start : length;
    }

    bool m_vertical;
};

struct Tree
{
    Tree()
    {
        column = MakeRef<BenchLine>(true);
        for (int row = 0; row < kArrangeRows; ++row) {
            RefPtr<BenchLine> line = MakeRef<BenchLine>(false);
            column->Add(line.Get())->SetVertMode(kModeFixed, kRowHeight);
            for (int leaf = 0; leaf < kLeaves; ++leaf) {
                RefPtr<ArrangeLeaf> widget = MakeRef<ArrangeLeaf>();
                line->Add(widget.Get())->SetHorzMode(kModeFixed, kLeafWidth);
                if (row == kArrangeRows / 2 && leaf == kLeaves / 2)
                    changing = widget.Get();
            }
        }
    }

    RefPtr<BenchLine> column;
    ArrangeLeaf* changing = nullptr; // held by its seat
};

const CGPRect kArea(0, 0, kLeaves* kLeafWidth, kArrangeRows* kRowHeight);

void ColdArrangementOfTenThousandSeats(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<Tree>();
        state.ResumeTiming();
        ArrangeWidgetSimple(tree->column.Get(), &kArea, nullptr);
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kArrangeRows * (kLeaves + 1));
    FreeWidgetRegistry();
}
BENCHMARK(ColdArrangementOfTenThousandSeats)->Unit(benchmark::kMillisecond);

// Counts the span changes that climb to the column and reads each bag, as a listener would.
class SpanListener final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 47; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**) override
    {
        if (code == kSpanChanged && params != nullptr) {
            ++m_events;
            m_positions += params->GetInt("pos2") - params->GetInt("pos1");
        }
        return false;
    }

    static constexpr uint32_t kSpanChanged = 19;
    int64_t m_events = 0;
    int64_t m_positions = 0;
};

void ColdArrangementHeardAtTheTop(benchmark::State& state)
{
    SpanListener listener;
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<Tree>();
        tree->column->AddEventer(&listener, 0, false);
        state.ResumeTiming();
        ArrangeWidgetSimple(tree->column.Get(), &kArea, nullptr);
        state.PauseTiming();
        tree->column->RemoveEventer(&listener);
        tree.reset();
        state.ResumeTiming();
    }
    // Both axes of every leaf and every row.
    if (listener.m_events != state.iterations() * 2 * kArrangeRows * (kLeaves + 1))
        state.SkipWithError("the listener missed span changes");
    benchmark::DoNotOptimize(listener.m_positions);
    state.SetItemsProcessed(state.iterations() * kArrangeRows * (kLeaves + 1));
    FreeWidgetRegistry();
}
BENCHMARK(ColdArrangementHeardAtTheTop)->Unit(benchmark::kMillisecond);

void ReArrangementAfterOneLeafChanged(benchmark::State& state)
{
    Tree tree;
    ArrangeWidgetSimple(tree.column.Get(), &kArea, nullptr);
    IGPWidgetSeatImpl* seat = tree.changing->GetSeat(false);
    int32_t width = kLeafWidth;
    for (auto _ : state) {
        width = width == kLeafWidth ? kLeafWidth + 1 : kLeafWidth;
        seat->SetHorzMode(kModeFixed, width);
        tree.changing->RequestArrange();
        ArrangeWidgetSimple(tree.column.Get(), &kArea, nullptr);
    }
    state.SetItemsProcessed(state.iterations());
    tree.column = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(ReArrangementAfterOneLeafChanged)->Unit(benchmark::kMicrosecond);

// The yardstick: the same shape as plain nodes, measured and placed recursively.
struct PlainArrangeNode
{
    std::vector<PlainArrangeNode> children;
    bool vertical = false;
    int32_t fixed = 0; // along the parent's direction
    int32_t measured = 0;
    int32_t rect[4] = {0, 0, 0, 0};
};

// The length of the node's children along its direction.
int32_t MeasurePlain(PlainArrangeNode& node)
{
    int32_t total = 0;
    for (PlainArrangeNode& child : node.children) {
        MeasurePlain(child);
        total += child.fixed;
    }
    node.measured = total;
    return total;
}

void PlacePlain(PlainArrangeNode& node, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    node.rect[0] = left;
    node.rect[1] = top;
    node.rect[2] = right;
    node.rect[3] = bottom;
    int32_t position = node.vertical ? top : left;
    for (PlainArrangeNode& child : node.children) {
        if (node.vertical)
            PlacePlain(child, left, position, right, position + child.fixed);
        else
            PlacePlain(child, position, top, position + child.fixed, bottom);
        position += child.fixed;
    }
}

void PlainMeasureAndPlace(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PlainArrangeNode column;
        column.vertical = true;
        column.children.resize(kArrangeRows);
        for (PlainArrangeNode& row : column.children) {
            row.fixed = kRowHeight;
            row.children.resize(kLeaves);
            for (PlainArrangeNode& leaf : row.children)
                leaf.fixed = kLeafWidth;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(MeasurePlain(column));
        PlacePlain(column, kArea.left, kArea.top, kArea.right, kArea.bottom);
        benchmark::DoNotOptimize(column.children.back().children.back().rect);
    }
    state.SetItemsProcessed(state.iterations() * kArrangeRows * (kLeaves + 1));
}
BENCHMARK(PlainMeasureAndPlace)->Unit(benchmark::kMillisecond);

} // namespace
