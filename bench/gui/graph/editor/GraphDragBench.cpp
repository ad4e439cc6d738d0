#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPGraphSelection.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/CGraphObjRect.h"
#include "gui/graph/editor/plotter/CGraphPlotter.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

// A drag that moves a 100-object selection, fed to the plotter as its widget does: one press
// on a selected object, then one drag step per move with its feedback recorded on a surface
// buffer (emptied after each step, as the widget's piece is redrawn). Reported per move.

namespace {

constexpr int kDragBenchObjects = 100;
constexpr int kDragBenchMoves = 1000;

void BM_GraphDragMoveOfAHundredObjects(benchmark::State& state)
{
    auto plotter = RefPtr<CGraphPlotter>::Adopt(new CGraphPlotter);
    std::vector<IGPGraphObject*> objects;
    for (int i = 0; i < kDragBenchObjects; ++i) {
        auto rect = RefPtr<CGraphObjRect>::Adopt(new CGraphObjRect);
        const int32_t left = (i % 10) * 40;
        const int32_t top = (i / 10) * 40;
        rect->SetBounds(CGPRect(left, top, left + 30, top + 30));
        plotter->AddObject(rect.Get(), nullptr);
        objects.push_back(rect.Get());
    }
    IGPGraphSelection* selection = plotter->GetRoot()->GetSelection();
    for (IGPGraphObject* object : objects)
        selection->Add(object);
    CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    IGPSurfaceBuffer feedback;
    for (auto _ : state) {
        CMouserTrackInfo record(&event);
        record.pressPoint = record.lastPoint = CGPPoint(15, 12);
        plotter->OnPress(&feedback, &record);
        for (int move = 1; move <= kDragBenchMoves; ++move) {
            record.lastPoint = CGPPoint(15 + move % 50, 12 + move % 30);
            plotter->OnDrag(&feedback, &record);
            feedback.Clear();
        }
        state.PauseTiming();
        // Released where it started: a move by (0, 0) keeps the selection in place.
        record.lastPoint = record.pressPoint;
        plotter->OnRelease(&feedback, &record);
        plotter->GetCommandHistory()->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDragBenchMoves);
}

} // namespace

BENCHMARK(BM_GraphDragMoveOfAHundredObjects)->Unit(benchmark::kMicrosecond);
