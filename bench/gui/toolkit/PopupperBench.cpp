// A popup in a sash of its owner window beside its yardsticks: a sash-mode popupper opened
// beside an anchor and closed again, the window then arranged, over a window holding an
// irregular tree of 500 widgets; the activity's sash made, shown and removed by hand; and one
// seat of the window's fore layout placed, shown, hidden and arranged directly with the same
// rectangles. Anchors come from a seeded generator, so no two neighbouring opens take the
// same place.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPPopupSetting.h"
#include "QUI/CQuiPopupper.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr int kPopupBenchWidgets = 500;
constexpr int kPopupBenchWidth = 640;
constexpr int kPopupBenchHeight = 480;
constexpr int kPopupBenchAnchors = 1024;
constexpr int32_t kPopupBodyWidth = 120;
constexpr int32_t kPopupBodyHeight = 80;

class PopupBenchLeaf final : public CLQWidgetRect
{
public:
    PopupBenchLeaf(int32_t width, int32_t height) : CLQWidgetRect(1), m_width(width), m_height(height) {}
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
        return true;
    }
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
    }

private:
    ~PopupBenchLeaf() override = default;
    int32_t m_width;
    int32_t m_height;
};

// Adds boxes and leaves under the box until the tree holds `left` more widgets: rows of
// uneven length, some leaves nested a box deeper, sizes drawn from the generator.
void GrowPopupBenchTree(CLKLayoutBox* column, int left, std::mt19937& random)
{
    std::uniform_int_distribution<int> rowLength(3, 40);
    std::uniform_int_distribution<int> nest(0, 5);
    std::uniform_int_distribution<int32_t> width(3, 12);
    std::uniform_int_distribution<int32_t> height(4, 16);
    while (left > 0) {
        RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
        --left;
        for (int i = rowLength(random); i > 0 && left > 0; --i) {
            if (nest(random) == 0 && left > 2) {
                RefPtr<CLKLayoutBox> inner = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
                inner->InsertChild(MakeRef<PopupBenchLeaf>(width(random), height(random)).Get(), false);
                inner->InsertChild(MakeRef<PopupBenchLeaf>(width(random), height(random)).Get(), false);
                row->InsertChild(inner.Get(), false);
                left -= 3;
            } else {
                row->InsertChild(MakeRef<PopupBenchLeaf>(width(random), height(random)).Get(), false);
                --left;
            }
        }
        column->InsertChild(row.Get(), false);
    }
}

// A window object without a native window whose main sash holds the tree, arranged once,
// and the anchors the popups open beside.
struct PopupBenchWindow
{
    PopupBenchWindow() : surface(kPopupBenchWidth, kPopupBenchHeight, 0xFFFFFFFF)
    {
        std::mt19937 random(66);
        RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
        GrowPopupBenchTree(column.Get(), kPopupBenchWidgets - 1, random);
        window = RefPtr<CQuiWindowImpl>::Adopt(new CQuiWindowImpl(false, nullptr));
        CQuiActivity* activity = window->GetActivity();
        activity->GetMainSash()->GetSashWidget()->SetInnerWidget(column.Get());
        activity->GetMainSash()->SetAlignment(7, true);
        Arrange();
        std::uniform_int_distribution<int32_t> x(0, kPopupBenchWidth - 40);
        std::uniform_int_distribution<int32_t> y(0, kPopupBenchHeight - 20);
        for (int i = 0; i < kPopupBenchAnchors; ++i) {
            const int32_t left = x(random);
            const int32_t top = y(random);
            anchors.emplace_back(left, top, left + 40, top + 20);
        }
    }
    ~PopupBenchWindow()
    {
        window = nullptr;
        FreeWidgetRegistry();
    }

    void Arrange() { window->GetActivity()->GetRoot()->Arrange(&surface, &all); }

    MemorySurface surface;
    const CGPRect all{0, 0, kPopupBenchWidth, kPopupBenchHeight};
    RefPtr<CQuiWindowImpl> window;
    std::vector<CGPRect> anchors;
};

// Whether the body was arranged at the anchor's bottom right, its own size, inside the window.
bool IsBesideAnchor(IGPWidgetImpl* body, const CGPRect& anchor)
{
    CGPRect rect;
    body->GetRectInWindow(nullptr, &rect);
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    return width == kPopupBodyWidth && height == kPopupBodyHeight &&
           (rect.left == anchor.right || rect.right == kPopupBenchWidth) &&
           (rect.top == anchor.bottom || rect.bottom == kPopupBenchHeight);
}

void BM_SashPopupOpenedAndClosed(benchmark::State& state)
{
    PopupBenchWindow owner;
    RefPtr<PopupBenchLeaf> body = MakeRef<PopupBenchLeaf>(kPopupBodyWidth, kPopupBodyHeight);
    RefPtr<CQuiPopupper> popupper = RefPtr<CQuiPopupper>::Adopt(new CQuiPopupper(true, body.Get(), 1));
    size_t at = 0;
    bool placed = true;
    for (auto _ : state) {
        // Below and right of the anchor.
        const CGPRect& anchor = owner.anchors[at++ % kPopupBenchAnchors];
        popupper->GetPopupSetting()->SetAnchorRect(&anchor, 9);
        benchmark::DoNotOptimize(popupper->Popup(owner.window.Get(), nullptr));
        owner.Arrange();
        if (at == 1)
            placed = IsBesideAnchor(body.Get(), anchor);
        popupper->Close();
        owner.Arrange();
    }
    if (!placed)
        state.SkipWithError("the popup's body was not arranged beside its anchor");
    state.counters["sashes"] = owner.window->GetActivity()->GetSashCount();
}
BENCHMARK(BM_SashPopupOpenedAndClosed)->Iterations(10000);

// Between the two: the activity's own sash made, given the body, placed beside the anchor,
// made exclusive and shown, then removed, without a popupper; what is left over to the
// sash popup is the popupper layers.
void BM_ActivitySashMadeShownAndRemoved(benchmark::State& state)
{
    PopupBenchWindow owner;
    CQuiActivity* activity = owner.window->GetActivity();
    RefPtr<PopupBenchLeaf> body = MakeRef<PopupBenchLeaf>(kPopupBodyWidth, kPopupBodyHeight);
    size_t at = 0;
    bool placed = true;
    for (auto _ : state) {
        const CGPRect& anchor = owner.anchors[at++ % kPopupBenchAnchors];
        auto* sash = static_cast<CQuiPopupSash*>(activity->CreateSash(false));
        sash->GetSashWidget()->SetInnerWidget(body.Get());
        sash->SetExclusive(true);
        sash->SetRect(anchor.right, anchor.bottom, kPopupBodyWidth, kPopupBodyHeight);
        sash->SetVisible(true);
        owner.Arrange();
        if (at == 1)
            placed = IsBesideAnchor(body.Get(), anchor);
        sash->RemoveSelf();
        owner.Arrange();
    }
    if (!placed)
        state.SkipWithError("the sash's body was not arranged at its rectangle");
    state.counters["sashes"] = activity->GetSashCount();
}
BENCHMARK(BM_ActivitySashMadeShownAndRemoved)->Iterations(10000);

// The yardstick: a seat of the fore layout holding a body of the same size, moved beside
// the same anchors, shown and hidden.
void BM_ForeSeatShownAndHidden(benchmark::State& state)
{
    PopupBenchWindow owner;
    CLKLayoutFore* layout = owner.window->GetActivity()->GetMainSash()->FindLayout();
    IGPWidgetSeatImpl* seat =
        layout->InsertChild(MakeRef<PopupBenchLeaf>(kPopupBodyWidth, kPopupBodyHeight).Get(), false);
    layout->ShowSeat(seat, false, true);
    size_t at = 0;
    bool placed = true;
    for (auto _ : state) {
        const CGPRect& anchor = owner.anchors[at++ % kPopupBenchAnchors];
        layout->SetSeatRect(seat, anchor.right, anchor.bottom, kPopupBodyWidth, kPopupBodyHeight);
        layout->ShowSeat(seat, true, false);
        owner.Arrange();
        if (at == 1)
            placed = IsBesideAnchor(seat->GetWidget(), anchor);
        layout->ShowSeat(seat, false, false);
        owner.Arrange();
    }
    if (!placed)
        state.SkipWithError("the seat was not arranged at its rectangle");
}
BENCHMARK(BM_ForeSeatShownAndHidden)->Iterations(10000);

} // namespace
