// A 10,000-row list in a "scroll" frame (both bars) scrolled by 1,000 wheel steps, each
// followed by an arrangement and a draw onto the recording surface, against the same list
// drawn alone at the same 1,000 offsets: the ratio is the scroll machinery per step (the
// scroller, its bars and their arrangement), 1.3x at most.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BD/IBDValue.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiScrollFrame.h"
#include "bench/gui/toolkit/support/BenchFace.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

constexpr int kScrollRows = 10000;
constexpr int kRowHeight = 20;
constexpr int kWheelSteps = 1000;
// A wheel notch's pixels; the walk turns at the ends of the list.
constexpr int16_t kWheelStep = 48;
const CGPRect kScrollView{0, 0, 300, 200};

RefPtr<CLKLayoutBox> MakeRows()
{
    RefPtr<CLKLayoutBox> box = RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{1}, 1u));
    for (int i = 0; i < kScrollRows; ++i)
        (void)box->InsertChild(RefPtr<BenchFace>::Adopt(new BenchFace(280, kRowHeight)).Get(), false);
    return box;
}

// The offsets the wheel walks: down by a notch at a time, turning at the ends.
int32_t NextOffset(int32_t offset, int32_t* direction, int32_t range)
{
    const int32_t next = offset + *direction * kWheelStep;
    if (next < 0 || next > range) {
        *direction = -*direction;
        return offset + *direction * kWheelStep;
    }
    return next;
}

void DrawOnce(IGPWidgetImpl* widget, SpySurface& spy, const CGPRect& rect)
{
    WidgetDrawContext context;
    context.clip = kScrollView;
    context.seatRect = rect;
    context.state.enabled = 1;
    benchmark::DoNotOptimize(widget->Draw(&spy, &context));
    spy.calls.clear();
}

void BM_RowsScrolledInAFrame(benchmark::State& state)
{
    RefPtr<IBDValueList> arguments = MakeRef<CLQValueList>();
    auto barMode = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueByte));
    const uint8_t both = 2;
    barMode->SetByte(&both);
    arguments->AddTail(barMode.Get());
    RefPtr<IQuiControl> frame =
        RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind("scroll", "", arguments.Get()));
    RefPtr<CLKLayoutBox> rows = MakeRows();
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
    auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(scroll->GetScroller()));
    scroller->SetSmooth(0);
    scroller->SetInnerWidget(rows.Get());
    IGPWidgetImpl* outer = WidgetFromControl(frame.Get());
    ArrangeWidget(outer, &kScrollView, 0, nullptr);
    ArrangeWidget(outer, &kScrollView, 0, nullptr);
    CWidgetInputEvent wheel(4, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    SpySurface spy;
    for (auto _ : state) {
        int32_t direction = 1;
        for (int step = 0; step < kWheelSteps; ++step) {
            const float before = scroller->GetPosition(1);
            wheel.wheelDelta = static_cast<uint16_t>(static_cast<int16_t>(direction * kWheelStep));
            (void)scroller->OnWheel(nullptr, &wheel);
            if (scroller->GetPosition(1) == before)
                direction = -direction;
            ArrangeWidget(outer, &kScrollView, 0, nullptr);
            DrawOnce(outer, spy, kScrollView);
        }
    }
    benchmark::DoNotOptimize(scroller->GetPosition(1));
    frame = nullptr;
    rows = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_RowsScrolledInAFrame)->Unit(benchmark::kMillisecond);

// The yardstick: the same rows arranged once at their full height and drawn at the same
// offsets, the list shifted up by the offset.
void BM_RowsDrawnAtOffsets(benchmark::State& state)
{
    RefPtr<CLKLayoutBox> rows = MakeRows();
    const CGPRect whole{0, 0, 290, kScrollRows * kRowHeight};
    ArrangeWidget(rows.Get(), &whole, 0, nullptr);
    const int32_t range = kScrollRows * kRowHeight - kScrollView.bottom;
    SpySurface spy;
    for (auto _ : state) {
        int32_t direction = 1;
        int32_t offset = 0;
        for (int step = 0; step < kWheelSteps; ++step) {
            offset = NextOffset(offset, &direction, range);
            DrawOnce(rows.Get(), spy, CGPRect{0, -offset, 290, whole.bottom - offset});
        }
    }
    rows = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(BM_RowsDrawnAtOffsets)->Unit(benchmark::kMillisecond);

} // namespace
