/*
 * Checks the heap cost of repeated draws and the freshness of the values painters receive. The
 * counting test builds nests of frames one and ten deep, draws each once to warm up, and compares
 * the heap blocks of the second draw. The other two tests change edges or the wrapped widget
 * between draws and compare what ReadingPainter last read. The fixture owns that painter by value,
 * so each test takes it back from its frames before returning.
 */
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "DecorationDoubles.h"
#include "GP/PainterContext.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/decorations/CLWShadow.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "resource/support/HeapWorkCounter.h"

// The bag the shadow, the border and the background hand their painters is kept between
// draws: drawing again allocates nothing for it, and a new width or gridding reaches the
// next draw.

namespace {

// A painter that reads the bag's edge and gridding and keeps them, allocating nothing.
class ReadingPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    // Counting does nothing because the fixture owns the painter; Release answers 1 so that a
    // caller never sees a last reference go.
    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char*) override { return true; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return "reading"; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect*, PainterContext* context) override
    {
        ++m_draws;
        IBDPropBag* bag = context != nullptr ? context->params : nullptr;
        // Reset before reading, so that values from the previous draw cannot pass for this one's.
        m_edge = CGPEdge();
        m_gridding = -1;
        if (bag == nullptr)
            return;
        bag->GetEdge("edge", m_edge);
        // GetString serves as the test for presence: it keeps a missing key, reported as -1, apart
        // from a key that holds 0.
        if (bag->GetString("gridding") != nullptr)
            m_gridding = bag->GetInt64("gridding");
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return false; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    int m_draws = 0;
    CGPEdge m_edge;
    int64_t m_gridding = -1;
};

class KeptPainterBagTest : public WidgetTest
{
protected:
    // Calls the widget's drawing step directly, with no arrange pass before it. A null surface is
    // enough because neither the painter nor the leaf uses it.
    void Draw(IGPWidgetImpl* widget)
    {
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 100, 50);
        const CGPRect rect(0, 0, 100, 50);
        widget->OnDrawChildren(nullptr, &rect, &context);
    }

    // Borders, shadows and backgrounds in turn, the outermost first, around one leaf.
    std::vector<RefPtr<IGPWidgetImpl>> MakeNest(int depth)
    {
        std::vector<RefPtr<IGPWidgetImpl>> nest;
        RefPtr<IGPWidgetImpl> inner = MakeRef<ClipLoggingLeaf>(&m_log);
        // Built from the inside out: each frame wraps the one made before it and goes to the
        // front, so the outermost ends up first. Depth 10 gives borders at levels 0, 3, 6 and 9,
        // shadows at 1, 4 and 7, and backgrounds at 2, 5 and 8; depth 1 gives a single border. The
        // leaf itself is not in the list.
        for (int level = depth - 1; level >= 0; --level) {
            if (level % 3 == 0) {
                RefPtr<CLWBorder> border = RefPtr<CLWBorder>::Adopt(new CLWBorder(inner.Get(), 1));
                border->SetFirstProvider(&m_painter);
                nest.insert(nest.begin(), border);
            } else if (level % 3 == 1) {
                RefPtr<CLWShadow> shadow = RefPtr<CLWShadow>::Adopt(new CLWShadow(inner.Get(), 1));
                shadow->SetFirstProvider(&m_painter);
                nest.insert(nest.begin(), shadow);
            } else {
                RefPtr<CLWBackground> background =
                    RefPtr<CLWBackground>::Adopt(new CLWBackground(inner.Get(), 1));
                background->SetFirstProvider(&m_painter);
                nest.insert(nest.begin(), background);
            }
            inner = nest.front();
        }
        return nest;
    }

    // Heap blocks one draw of the nest allocates once it has been drawn before.
    uint64_t BlocksOfAnotherDraw(int depth)
    {
        std::vector<RefPtr<IGPWidgetImpl>> nest = MakeNest(depth);
        const CGPRect rect(0, 0, 100, 50);
        ArrangeWidget(nest.front().Get(), &rect, 0, nullptr);
        WidgetDrawContext context;
        context.clip = rect;
        context.seatRect = rect;
        context.state.enabled = 1;
        // The warm-up draw: whatever is allocated only on a first draw is paid for here, before
        // the counter exists.
        nest.front()->Draw(nullptr, &context);
        m_log.clear();
        // Room for the leaf's line is reserved ahead, so that growth of the log vector does not
        // count as a cost of drawing.
        m_log.reserve(4);
        const HeapWorkCounter counter;
        nest.front()->Draw(nullptr, &context);
        // Read before the cleanup below, so the figure covers the second draw alone.
        const uint64_t blocks = counter.Get().m_blocks;
        for (const RefPtr<IGPWidgetImpl>& widget : nest)
            static_cast<CGPPainterManager*>(widget->GetPainterManager())->SetFirstProvider(nullptr);
        m_log.clear();
        return blocks;
    }

    DrawLog m_log;
    ReadingPainter m_painter;
};

TEST_F(KeptPainterBagTest, TenFramesAllocateNoMorePerDrawThanOne)
{
    const uint64_t one = BlocksOfAnotherDraw(1);
    const uint64_t ten = BlocksOfAnotherDraw(10);
    // Each call draws its nest twice and each frame calls the painter once: 2 for one frame plus
    // 20 for ten makes 22. Without this check, frames that skipped their painter could also give
    // equal block counts.
    EXPECT_EQ(m_painter.m_draws, 2 * (1 + 10));
    EXPECT_EQ(ten, one) << "one frame " << one << " blocks, ten frames " << ten;
}

TEST_F(KeptPainterBagTest, ANewWidthOrGriddingReachesTheNextDraw)
{
    auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
    auto shadowLeaf = MakeRef<ClipLoggingLeaf>(&m_log);
    RefPtr<CLWShadow> shadow = RefPtr<CLWShadow>::Adopt(new CLWShadow(shadowLeaf.Get(), 1));
    shadow->SetFirstProvider(&m_painter);
    RefPtr<CLWBorder> border = RefPtr<CLWBorder>::Adopt(new CLWBorder(leaf.Get(), 1));
    border->SetFirstProvider(&m_painter);
    // The bag carries the gridding as an integer, so the pointer is converted to one for the
    // comparison.
    const int64_t shadowGridding =
        static_cast<int64_t>(reinterpret_cast<uintptr_t>(shadow->GetGridding(nullptr)));
    struct Case
    {
        const char* name;
        CLQEdgeBase* frame;
        CGPEdge edge;
        IGPWidgetImpl* wrapped;
        int64_t gridding; // -1: no gridding key
    };
    // The rows share two widgets and run in order, each starting from the state the last one left.
    // A shadow passes no gridding key, hence -1, while a border over a plain leaf passes the key
    // with 0. The last two rows put the border around the shadow, whose gridding must then replace
    // that 0.
    const Case kCases[] = {
        {"a shadow as made", shadow.Get(), CGPEdge(1, 1, 1, 1), shadowLeaf.Get(), -1},
        {"the shadow widened", shadow.Get(), CGPEdge(0, 0, 4, 4), shadowLeaf.Get(), -1},
        {"the shadow drawn again", shadow.Get(), CGPEdge(0, 0, 4, 4), shadowLeaf.Get(), -1},
        {"a border over a leaf", border.Get(), CGPEdge(2, 1, 2, 1), leaf.Get(), 0},
        {"the border over a gridded widget", border.Get(), CGPEdge(2, 1, 2, 1), shadow.Get(), shadowGridding},
        {"the border narrowed", border.Get(), CGPEdge(-1, 0, 0, 0), shadow.Get(), shadowGridding},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Wrapping again only on a change lets consecutive rows draw with the same wrapped widget.
        if (c.frame->GetWrappedWidget() != c.wrapped)
            c.frame->SetWrappedWidget(c.wrapped);
        c.frame->SetEdges(static_cast<int16_t>(c.edge.left), static_cast<int16_t>(c.edge.top),
                          static_cast<int16_t>(c.edge.right), static_cast<int16_t>(c.edge.bottom));
        Draw(c.frame);
        EXPECT_EQ(CGPRect(m_painter.m_edge.left, m_painter.m_edge.top, m_painter.m_edge.right,
                          m_painter.m_edge.bottom),
                  CGPRect(c.edge.left, c.edge.top, c.edge.right, c.edge.bottom));
        EXPECT_EQ(m_painter.m_gridding, c.gridding);
    }
    // After the last row the border still wraps the shadow; it lets go of it here, and both frames
    // give up the fixture's painter.
    border->SetWrappedWidget(nullptr);
    border->SetFirstProvider(nullptr);
    shadow->SetFirstProvider(nullptr);
}

// Unlike the shadow, a background passes the gridding key in every row, with 0 over a leaf and
// over nothing. The last row follows the gridded one, so a value left over in the bag would show
// there.
TEST_F(KeptPainterBagTest, ABackgroundsGriddingFollowsItsWrappedWidget)
{
    auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
    auto innerLeaf = MakeRef<ClipLoggingLeaf>(&m_log);
    RefPtr<CLWShadow> buddy = RefPtr<CLWShadow>::Adopt(new CLWShadow(innerLeaf.Get(), 1));
    RefPtr<CLWBackground> background = RefPtr<CLWBackground>::Adopt(new CLWBackground(leaf.Get(), 1));
    background->SetFirstProvider(&m_painter);
    const int64_t buddyGridding =
        static_cast<int64_t>(reinterpret_cast<uintptr_t>(buddy->GetGridding(nullptr)));
    // A zero gridding would make the gridded row look the same as the leaf rows.
    ASSERT_NE(buddyGridding, 0);
    struct Case
    {
        const char* name;
        IGPWidgetImpl* wrapped;
        int64_t gridding;
    };
    const Case kCases[] = {
        {"over a leaf", leaf.Get(), 0},
        {"over a leaf again", leaf.Get(), 0},
        {"over a gridded widget", buddy.Get(), buddyGridding},
        {"over nothing", nullptr, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (background->GetWrappedWidget() != c.wrapped)
            background->SetWrappedWidget(c.wrapped);
        // The count proves that this row reached the painter; otherwise the values compared below
        // could be those of the row before.
        const int draws = m_painter.m_draws;
        Draw(background.Get());
        EXPECT_EQ(m_painter.m_draws, draws + 1);
        EXPECT_EQ(m_painter.m_gridding, c.gridding);
        EXPECT_EQ(CGPRect(m_painter.m_edge.left, m_painter.m_edge.top, m_painter.m_edge.right,
                          m_painter.m_edge.bottom),
                  CGPRect(0, 0, 0, 0))
            << "no edge";
    }
    background->SetFirstProvider(nullptr);
}

} // namespace
