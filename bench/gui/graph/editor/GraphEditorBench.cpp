#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "PAT/IPATCommand.h"
#include "common/containers/CCallbackStack.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/CGraphCommandHistory.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphObjRect.h"
#include "gui/graph/editor/GraphCommandMakers.h"

// The graph editor's model beside yardsticks over a std::vector of rectangles: the root's deep
// hit test over 10,000 rectangle children against a top-first scan of the same rectangles,
// at a point over nothing and at one over the bottom child (both walk every child); and an
// offset command over 10,000 selected objects, done and undone through the history, against
// a loop that moves the rectangles there and back.

namespace {

constexpr int kGraphBenchSide = 100; // 100 x 100 children
constexpr int32_t kGraphBenchPitch = 20;
constexpr int32_t kGraphBenchSize = 10;

CGPRect GraphBenchRect(int index)
{
    const int32_t left = (index % kGraphBenchSide) * kGraphBenchPitch;
    const int32_t top = (index / kGraphBenchSide) * kGraphBenchPitch;
    return CGPRect(left, top, left + kGraphBenchSize, top + kGraphBenchSize);
}

RefPtr<CGraphDefaultRoot> MakeGraphBenchRoot()
{
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    IGPGraphSublist* children = root->GetChildren();
    for (int i = 0; i < kGraphBenchSide * kGraphBenchSide; ++i) {
        auto rect = RefPtr<CGraphObjRect>::Adopt(new CGraphObjRect);
        rect->SetBounds(GraphBenchRect(i));
        rect->SetParent(root.Get());
        children->Add(rect.Get());
    }
    return root;
}

std::vector<CGPRect> MakeGraphBenchRects()
{
    std::vector<CGPRect> rects;
    for (int i = 0; i < kGraphBenchSide * kGraphBenchSide; ++i)
        rects.push_back(GraphBenchRect(i));
    return rects;
}

// Over nothing: between the rectangles; over the bottom child: inside the first one added.
const CGPPoint kGraphBenchPoints[] = {CGPPoint(15, 15), CGPPoint(5, 5)};

void BM_GraphRootHitTestDeep(benchmark::State& state)
{
    const RefPtr<CGraphDefaultRoot> root = MakeGraphBenchRoot();
    const CGPPoint point = kGraphBenchPoints[state.range(0)];
    CCallbackStack stack(nullptr);
    for (auto _ : state) {
        stack.RemoveAll();
        IGPGraphObject* hit = nullptr;
        benchmark::DoNotOptimize(root->HitTestDeep(nullptr, &point, &stack, &hit));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_GraphRootHitTestDeep)->Arg(0)->Arg(1)->ArgName("bottom")->Unit(benchmark::kMicrosecond);

void BM_VectorTopFirstScan(benchmark::State& state)
{
    const std::vector<CGPRect> rects = MakeGraphBenchRects();
    const CGPPoint point = kGraphBenchPoints[state.range(0)];
    for (auto _ : state) {
        const CGPRect* hit = nullptr;
        for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
            if (it->PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
                hit = &*it;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_VectorTopFirstScan)->Arg(0)->Arg(1)->ArgName("bottom")->Unit(benchmark::kMicrosecond);

void BM_GraphOffsetCommandDoUndo(benchmark::State& state)
{
    const RefPtr<CGraphDefaultRoot> root = MakeGraphBenchRoot();
    const auto history = RefPtr<CGraphCommandHistory>::Adopt(new CGraphCommandHistory);
    const CGPRect all(0, 0, kGraphBenchSide * kGraphBenchPitch, kGraphBenchSide * kGraphBenchPitch);
    root->GetChildren()->SelectIntersecting(nullptr, root->GetSelection(), &all);
    for (auto _ : state) {
        history->Add(MakeGraphCommandOffset(root.Get(), 3, 4), PATExecute::Yes, PATRefused::Release);
        history->Undo();
    }
}
BENCHMARK(BM_GraphOffsetCommandDoUndo)->Unit(benchmark::kMicrosecond);

void BM_VectorOffsetThereAndBack(benchmark::State& state)
{
    std::vector<CGPRect> rects = MakeGraphBenchRects();
    for (auto _ : state) {
        for (CGPRect& rect : rects)
            rect.Offset(3, 4);
        for (CGPRect& rect : rects)
            rect.Offset(-3, -4);
        benchmark::DoNotOptimize(rects.data());
    }
}
BENCHMARK(BM_VectorOffsetThereAndBack)->Unit(benchmark::kMicrosecond);

} // namespace
