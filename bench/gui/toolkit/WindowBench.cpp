// A window object's notifier callback beside its activity's own handler: pointer moves
// reported to the window object, which forwards them to its activity and root over 1,000
// widgets, beside the same moves handed to the activity directly (the yardstick). Points
// come from a seeded generator, so no two neighbouring calls take the same path.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

// Times the same pointer moves through two entry points. Each benchmark builds its own
// WindowBenchTree, whose constructor fills the main sash, paints once and draws the points, so
// building and painting stay out of the timed loop. The fixed seed gives both runs equal leaves
// and points, which leaves the forwarding step as the difference between their times.
constexpr int kWindowBenchRows = 10;
constexpr int kWindowBenchPerRow = 100;
// Fits the largest leaves the generator can draw: 100 of width 8 make 800, and 10 rows of height
// 12 make 120. Change the factors together with the size distributions' upper bounds.
constexpr int kWindowBenchWidth = kWindowBenchPerRow * 8;
constexpr int kWindowBenchHeight = kWindowBenchRows * 12;
constexpr int kWindowBenchPoints = 4096;

class WindowBenchLeaf final : public CLQWidgetRect
{
public:
    WindowBenchLeaf(int32_t width, int32_t height) : CLQWidgetRect(1), m_width(width), m_height(height) {}
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
        return true;
    }

private:
    // Private, so a leaf can't live on the stack and is freed through its reference count.
    ~WindowBenchLeaf() override = default;
    int32_t m_width;
    int32_t m_height;
};

// A window object whose main sash holds rows of leaves of irregular sizes, arranged once.
struct WindowBenchTree
{
    WindowBenchTree() : surface(kWindowBenchWidth, kWindowBenchHeight, 0xFFFFFFFF)
    {
        // One generator feeds the leaf sizes first and the points after, so an extra draw anywhere
        // shifts everything that follows.
        std::mt19937 random(130);
        std::uniform_int_distribution<int32_t> width(4, 8);
        std::uniform_int_distribution<int32_t> height(6, 12);
        RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
        for (int row = 0; row < kWindowBenchRows; ++row) {
            RefPtr<CLKLayoutBox> line = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
            for (int i = 0; i < kWindowBenchPerRow; ++i)
                line->InsertChild(MakeRef<WindowBenchLeaf>(width(random), height(random)).Get(), false);
            column->InsertChild(line.Get(), false);
        }
        window = RefPtr<CQuiWindowImpl>::Adopt(new CQuiWindowImpl(false, nullptr));
        CQuiActivity* activity = window->GetActivity();
        activity->GetMainSash()->GetSashWidget()->SetInnerWidget(column.Get());
        activity->GetMainSash()->SetAlignment(7, true);
        const CGPRect all(0, 0, kWindowBenchWidth, kWindowBenchHeight);
        activity->OnPaint(nullptr, &surface, &all, &all);
        // The distribution includes both bounds, hence the minus one: x stays within 0 to 799 and
        // y within 0 to 119.
        std::uniform_int_distribution<int32_t> x(0, kWindowBenchWidth - 1);
        std::uniform_int_distribution<int32_t> y(0, kWindowBenchHeight - 1);
        for (int i = 0; i < kWindowBenchPoints; ++i)
            points.emplace_back(x(random), y(random));
    }
    ~WindowBenchTree()
    {
        // Dropped by hand because members are destroyed only after this body, which would release
        // the window after the registry is freed.
        window = nullptr;
        FreeWidgetRegistry();
    }

    MemorySurface surface;
    RefPtr<CQuiWindowImpl> window;
    std::vector<CGPPoint> points;
};

void BM_PointerMovesThroughWindowNotifier(benchmark::State& state)
{
    WindowBenchTree tree;
    IGPWindowNotifier* notifier = tree.window.Get();
    size_t at = 0;
    // The index wraps at 4,096, so a million iterations replay the list 244 times and then its
    // first 576 points.
    for (auto _ : state)
        benchmark::DoNotOptimize(notifier->OnMouseMove(nullptr, tree.points[at++ % kWindowBenchPoints]));
}
BENCHMARK(BM_PointerMovesThroughWindowNotifier)->Iterations(1000000);

void BM_PointerMovesToTheWindowsActivity(benchmark::State& state)
{
    WindowBenchTree tree;
    // Borrowed pointer, used only while the tree holds the window.
    CQuiActivity* activity = tree.window->GetActivity();
    size_t at = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(activity->OnMouseMove(nullptr, &tree.points[at++ % kWindowBenchPoints]));
}
BENCHMARK(BM_PointerMovesToTheWindowsActivity)->Iterations(1000000);

} // namespace
