/*
 * Builds one grid of nested boxes and times two walks over it, drawing and hit testing, each
 * paired with a loop that does the bare work without widgets. Grid makes the tree and, beside it,
 * a flat list of the same leaf rectangles, which the bare loops read. Drawing passes from box to
 * seat to box until it reaches the leaves, the boxes that carry a painter manager, and their
 * painter records a fill on the surface buffer. Both loops of a pair report the same item count
 * per iteration, so their rates can be compared directly.
 */
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "bench/gui/widgets/BenchSeats.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "gui/painting/lookup/CLQPainterManager.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A tree of 100 rows of 100 leaves of 10 x 10 pixels, drawn and hit-tested through the
// widget core, against plain yardsticks: the drawing (one FillRect per leaf through its
// painter, recorded on the surface buffer) against the 10,000 FillRect calls recorded
// directly; 100,000 hit tests of random points down the seats against a linear scan of
// the 10,000 leaf rectangles for each point.

namespace {

constexpr int kHitRows = 100;
constexpr int kHitColumns = 100;
constexpr int kHitCell = 10;
constexpr int kPoints = 100000;

class BenchPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    // The painter is a plain member of BenchManager, so counting does nothing and Release must
    // never delete it; the constant 1 tells callers that it is still alive.
    void AddRef() override {}
    int Release() override { return 1; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return "bench"; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect* rect, int x, int y) override
    {
        // Uses the same edge rule as ScanLeafRectangles, so a point on a cell's border is judged
        // alike by both.
        return rect->PtInRect(x, y, CGPRect::Edges::Exclusive);
    }
    bool IsOpaque(IGPWidget*) override { return true; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

private:
    CGPBrush m_brush;
};

// Hands out its one painter for every widget and state, so no lookup or allocation is mixed into
// the drawing cost. The pointers it returns are valid only as long as the manager itself.
class BenchManager final : public CLQPainterManager
{
public:
    const char* GetPainterType() override { return "bench"; }
    IGPPainter* CreatePainter(IGPWidget*, int) override { return &m_painter; }
    IGPPainterProvider* GetFirstProvider() override { return &m_painter; }
    void SetFirstProvider(IGPPainterProvider*) override {}

private:
    BenchPainter m_painter;
};

// Walks the box's seats in place: the box does not change while a walk runs.
class SeatWalk final : public CLQObjectIterator
{
public:
    // Keeps a reference to the box's own vector instead of a copy, so the box must outlive the
    // walk.
    explicit SeatWalk(const std::vector<RefPtr<IGPWidgetSeatImpl>>& seats) : m_seats(seats) {}
    void First(uint32_t) override { m_index = 0; }
    void Next() override { ++m_index; }
    bool IsEnd(uint32_t) override { return m_index >= m_seats.size(); }
    // Past the last seat this gives null instead of indexing beyond the vector, which also covers
    // a leaf, whose seat list is empty.
    void* GetCurrent() override { return m_index < m_seats.size() ? m_seats[m_index].Get() : nullptr; }

private:
    const std::vector<RefPtr<IGPWidgetSeatImpl>>& m_seats;
    size_t m_index = 0;
};

// A box that paints itself through its manager (when it has one) and draws its seats in
// order until one lies beyond the clip on both axes.
class HitBox final : public CLQWidgetRect
{
public:
    explicit HitBox(CLQPainterManager* manager) : CLQWidgetRect(1), m_manager(manager) {}

    CLQPainterManager* GetPainterManager() override { return m_manager; }
    IQXVObjectIterator* NewSeatIterator(uint32_t) override { return new SeatWalk(m_seats.Seats()); }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override
    {
        // The box paints before its seats so that the children land on top. In this grid a box
        // does one or the other: top, root and the lines have no manager, and the leaves have no
        // seats.
        if (m_manager != nullptr)
            DrawWithPainter(surface, this, rect, &context->state, nullptr, nullptr);
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats.Seats()) {
            seat->Draw(surface, &context->clip, context, false);
            // Both flags are needed to stop. A seat beyond the right edge alone may still be
            // followed by one that starts further left on a lower line and is visible.
            if (context->beyondRight != 0 && context->beyondBottom != 0)
                break;
        }
        return true;
    }
    void Add(IGPWidgetImpl* child, const CGPRect& rect) { m_seats.Add(this, child, rect); }

private:
    ~HitBox() override = default;

    CLQPainterManager* m_manager; // borrowed, may be null
    BenchSeatList m_seats;
};

// The tree is top, then root, then 100 lines, then 100 leaves in each line. The leaves borrow the
// manager's address, so the manager must stay in place while the tree exists.
struct Grid
{
    Grid()
    {
        top = MakeRef<HitBox>(nullptr);
        root = MakeRef<HitBox>(nullptr);
        top->Add(root.Get(), CGPRect(0, 0, kHitColumns * kHitCell, kHitRows * kHitCell));
        for (int row = 0; row < kHitRows; ++row) {
            RefPtr<HitBox> line = MakeRef<HitBox>(nullptr);
            root->Add(line.Get(), CGPRect(0, row * kHitCell, kHitColumns * kHitCell, (row + 1) * kHitCell));
            for (int column = 0; column < kHitColumns; ++column) {
                RefPtr<HitBox> leaf = MakeRef<HitBox>(&manager);
                // Seat rectangles are relative to the parent, while the flat list holds positions
                // in the whole grid. For row 3 and column 5 the seat gets (50, 0, 60, 10) inside a
                // line at (0, 30, 1000, 40), and the list gets (50, 30, 60, 40).
                line->Add(leaf.Get(), CGPRect(column * kHitCell, 0, (column + 1) * kHitCell, kHitCell));
                leaves.emplace_back(column * kHitCell, row * kHitCell, (column + 1) * kHitCell,
                                    (row + 1) * kHitCell);
            }
        }
    }
    ~Grid()
    {
        // The references to the tree are dropped here in the body, before the members are
        // destroyed, so the manager is still there for the leaves; the registry is freed after
        // that.
        root = nullptr;
        top = nullptr;
        FreeWidgetRegistry();
    }

    BenchManager manager;
    RefPtr<HitBox> top;
    RefPtr<HitBox> root;
    std::vector<CGPRect> leaves;
};

std::vector<CGPPoint> RandomPoints()
{
    // The fixed seed gives both hit-test benchmarks the same sequence of points.
    std::mt19937 random(25);
    // Both bounds of this distribution are inclusive, so the 1 is taken off to keep coordinates
    // within 0 to 999 on a grid 1,000 pixels wide.
    std::uniform_int_distribution<int> x(0, kHitColumns * kHitCell - 1);
    std::uniform_int_distribution<int> y(0, kHitRows * kHitCell - 1);
    std::vector<CGPPoint> points;
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back(x(random), y(random));
    return points;
}

void DrawTenThousandLeaves(benchmark::State& state)
{
    Grid grid;
    IGPSurfaceBuffer buffer;
    for (auto _ : state) {
        // Emptied on each pass, or the recorded calls of earlier iterations would pile up in the
        // buffer.
        buffer.Clear();
        // A new context for each pass keeps the beyond flags of the previous drawing from ending
        // this one early. The clip covers the whole grid, so no leaf is cut away.
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, kHitColumns * kHitCell, kHitRows * kHitCell);
        grid.top->DrawInRect(&buffer, &context.clip, &context);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHitRows * kHitColumns);
}
BENCHMARK(DrawTenThousandLeaves)->Unit(benchmark::kMillisecond);

// The yardstick: the same FillRect calls recorded straight onto the buffer.
void RecordTenThousandFillRects(benchmark::State& state)
{
    // Built just for its list of leaf rectangles; the widgets take no part in the loop.
    Grid grid;
    IGPSurfaceBuffer buffer;
    // Made by default like the painter's brush, so both benchmarks record fills of the same kind.
    const CGPBrush brush;
    for (auto _ : state) {
        buffer.Clear();
        for (const CGPRect& rect : grid.leaves)
            buffer.FillRect(rect.left, rect.top, rect.right, rect.bottom, &brush);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHitRows * kHitColumns);
}
BENCHMARK(RecordTenThousandFillRects)->Unit(benchmark::kMillisecond);

void HitTestRandomPoints(benchmark::State& state)
{
    Grid grid;
    IGPSurfaceBuffer buffer;
    const std::vector<CGPPoint> points = RandomPoints();
    int64_t found = 0;
    for (auto _ : state) {
        for (const CGPPoint& point : points) {
            // A fresh event for each point, so its construction is part of the measured time.
            CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr,
                                    0);
            event.surface = &buffer;
            // Getting top back counts as a miss and any other widget as a hit, so a point that
            // stopped at root or at a line would be counted too.
            found += FindDeepestChildAt(grid.top.Get(), &point, true, &event) != grid.top.Get() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(HitTestRandomPoints)->Unit(benchmark::kMillisecond);

// The yardstick: every point tested against the leaf rectangles in order.
void ScanLeafRectangles(benchmark::State& state)
{
    Grid grid;
    const std::vector<CGPPoint> points = RandomPoints();
    int64_t found = 0;
    for (auto _ : state) {
        for (const CGPPoint& point : points) {
            for (const CGPRect& rect : grid.leaves) {
                // The scan ends at the first match, so its cost depends on the position. The point
                // (503, 207) lies in row 20, column 50, which is index 2050, and takes 2,051
                // tests.
                if (rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
                    ++found;
                    break;
                }
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(ScanLeafRectangles)->Unit(benchmark::kMillisecond);

} // namespace
