/*
 * Tests an agent that keeps a list of seats and measures, arranges, moves, draws and hit-tests
 * them. What it does depends on the kind of seat: an external seat is given a span, a flow seat is
 * aligned within its rectangle, and a root seat hands out clones of itself through a ring. Drawing
 * needs SetDrawContext and SetRect first, and the context must stay alive until it is replaced or
 * cleared. Ring clones are made with RingAdd and walked with RingNext; FinishAll ends the walk,
 * and TakeFirst removes an entry and hands it to the caller.
 */
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetEventer.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/external/CLQExternalSeat.h"
#include "gui/widgets/external/CLQWidgetPlaceAgent.h"
#include "gui/widgets/external/CWidgetSeatTextNodeRoot.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The widget may be null, which gives an empty seat. Adopt takes over the reference the new seat
// is born with; the caller has to keep the result, since the tests pass plain pointers on from it.
RefPtr<IGPWidgetSeatImpl> NewSeat(IGPWidgetImpl* widget)
{
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    seat->SetWidget(widget);
    return seat;
}

// A leaf that keeps the rectangles it was drawn in.
class DrawnLeaf final : public CLQWidgetRect
{
public:
    DrawnLeaf() : CLQWidgetRect(1) {}
    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*) override
    {
        // Stores a copy, as the rectangle belongs to the caller and may change after the call.
        m_drawn.push_back(*rect);
        return true;
    }
    std::vector<CGPRect> m_drawn;
};

// Counts the span events (19) a widget hears.
class SpanCounter final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 19; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag*, IQXVObject**) override
    {
        // Other codes are let through uncounted, so a test sees span changes alone.
        m_events += code == 19 ? 1 : 0;
        return true;
    }
    int m_events = 0;
};

class CLQWidgetPlaceAgentTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        // The tests' local references are already gone at this point; entries left in the agent
        // are let go before the base teardown.
        m_agent.ResetAll();
        WidgetTest::TearDown();
    }

    CLQWidgetPlaceAgent m_agent;
};

TEST_F(CLQWidgetPlaceAgentTest, MeasureReportsTheSeatWithItsBaselineInSixteenBits)
{
    struct Case
    {
        const char* name;
        int32_t width;
        int32_t height;
        uint8_t tag;
        uint8_t horizontalMode;
        int32_t horizontalValue;
        uint16_t expectedWidth;
        uint16_t expectedHeight;
        CGPRect expectedRect;
    };
    // The reported height is the widget's height plus the tag: 10 + 3 gives 13. When the sum would
    // pass 65535 the rectangle gives way, not the tag: with tag 2 the 70000 becomes 65533, and
    // 65533 + 2 is 65535. Mode 5 cuts 40 to the limit of 25, while mode 1 takes its value as it
    // is, so 60 stays 60 despite the limit.
    const Case kCases[] = {
        {"tag 3", 40, 10, 3, 0, 0, 40, 13, CGPRect(0, 0, 40, 10)},
        {"no tag", 40, 10, 0, 0, 0, 40, 10, CGPRect(0, 0, 40, 10)},
        {"compress to the limit", 40, 10, 0, 5, 0, 25, 10, CGPRect(0, 0, 25, 10)},
        {"fixed wider than the widget", 40, 10, 3, 1, 60, 60, 13, CGPRect(0, 0, 60, 10)},
        {"fixed narrower than the widget", 40, 10, 0, 1, 15, 15, 10, CGPRect(0, 0, 15, 10)},
        {"wider than 16 bits", 70000, 10, 0, 0, 0, 65535, 10, CGPRect(0, 0, 65535, 10)},
        {"taller than 16 bits", 4, 70000, 2, 0, 0, 4, 65535, CGPRect(0, 0, 4, 65533)},
        {"empty with a tag", 0, 0, 5, 0, 0, 0, 5, CGPRect(0, 0, 0, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", c.width, c.height);
        RefPtr<IGPWidgetSeatImpl> seat = NewSeat(leaf.Get());
        seat->SetTag(false, c.tag);
        // Mode 0 in the table means that the seat keeps the mode it was created with.
        if (c.horizontalMode != 0)
            seat->SetHorzMode(c.horizontalMode, c.horizontalValue);
        // Both limits are 25, below the usual width of 40, so a case that wrongly applied them
        // would show.
        const int32_t limits[2] = {25, 25};
        // The outputs start with values that no case expects, which proves that Measure writes
        // them even when the answer is 0.
        uint16_t width = 0xBEEF;
        uint16_t height = 0xBEEF;
        uint8_t baseline = 0xEE;
        ArrangeContext context;
        m_agent.Measure(seat.Get(), &context, limits, &width, &height, &baseline);
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
        EXPECT_EQ(baseline, c.tag);
        EXPECT_EQ(RectOf(seat.Get()), c.expectedRect);
    }
}

TEST_F(CLQWidgetPlaceAgentTest, MeasureOfNoSeatReportsNothing)
{
    uint16_t width = 0xBEEF;
    uint16_t height = 0xBEEF;
    uint8_t baseline = 0xEE;
    // Without a seat neither the context nor the limits are needed, but the three outputs are
    // still cleared.
    m_agent.Measure(nullptr, nullptr, nullptr, &width, &height, &baseline);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(baseline, 0);
}

TEST_F(CLQWidgetPlaceAgentTest, ArrangeByTheKindOfSeat)
{
    TestArrangeFrame frame;
    // Another seat: placed through the recorders at its stored rectangle.
    auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 5, 5);
    RefPtr<IGPWidgetSeatImpl> plain = NewSeat(leaf.Get());
    plain->SetOwnRect(CGPRect(3, 4, 13, 24));
    frame.context.recorders.horizontal = &frame.horizontal;
    EXPECT_TRUE(m_agent.Arrange(plain.Get(), &frame.context));
    EXPECT_EQ(RectOf(plain.Get()), CGPRect(3, 4, 13, 24));

    // A flow seat: placed aligned on both axes within its rectangle (centred here).
    auto flowLeaf = MakeRef<FixedLeaf>(nullptr, "flow", 10, 10);
    auto flow = RefPtr<CWidgetSeatTextNode>::Adopt(new CWidgetSeatTextNode(nullptr, true));
    flow->SetWidget(flowLeaf.Get());
    // Centring a 10 x 10 leaf in 30 x 20 leaves (30 - 10) / 2 = 10 on the left and (20 - 10) / 2 =
    // 5 above, hence (10, 5, 20, 15).
    flow->SetAligns(2, 2);
    flow->SetOwnRect(CGPRect(0, 0, 30, 20));
    EXPECT_TRUE(flow->IsFlowPlaced());
    EXPECT_TRUE(m_agent.Arrange(flow.Get(), &frame.context));
    EXPECT_EQ(RectOf(flow.Get()), CGPRect(10, 5, 20, 15));

    // An external seat re-arranges from its snapshot: false.
    auto external = MakeRef<CLQExternalSeat>(0, true);
    RefPtr<IGPWidgetSeatImpl> outer = NewSeat(external.Get());
    // False tells the caller that the seat was not placed by this call; a null seat gives the same
    // answer below.
    EXPECT_FALSE(m_agent.Arrange(outer.Get(), &frame.context));
    // The flag is the second constructor argument of the external seat, read here through the seat
    // around it. A seat holding another kind of widget answers 0.
    EXPECT_EQ(m_agent.GetExternalFlag(outer.Get()), kExternalFlag);
    EXPECT_EQ(m_agent.GetExternalFlag(plain.Get()), 0);
    EXPECT_FALSE(m_agent.Arrange(nullptr, &frame.context));
}

TEST_F(CLQWidgetPlaceAgentTest, MoveAllMovesEveryEntryAndZeroTouchesNone)
{
    auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 5, 5);
    RefPtr<IGPWidgetSeatImpl> first = NewSeat(leaf.Get());
    // An entry without a widget still has a rectangle and has to move with the others.
    RefPtr<IGPWidgetSeatImpl> second = NewSeat(nullptr);
    first->SetOwnRect(CGPRect(0, 0, 10, 10));
    second->SetOwnRect(CGPRect(20, 0, 30, 10));
    m_agent.Add(first.Get());
    m_agent.Add(second.Get());
    // A null seat is not stored, so the count stays at 2.
    m_agent.Add(nullptr);
    EXPECT_EQ(m_agent.GetCount(), 2u);
    m_agent.MoveAll(0, 0);
    EXPECT_EQ(RectOf(first.Get()), CGPRect(0, 0, 10, 10));
    m_agent.MoveAll(3, 4);
    EXPECT_EQ(RectOf(first.Get()), CGPRect(3, 4, 13, 14));
    EXPECT_EQ(RectOf(second.Get()), CGPRect(23, 4, 33, 14));
    // Starts with a rectangle that matches neither seat, so an unwritten result would be noticed.
    CGPRect out(9, 9, 9, 9);
    m_agent.CopySeatRect(second.Get(), &out);
    EXPECT_EQ(out, CGPRect(23, 4, 33, 14));
    // The caller owns the walk's position: it starts at 0, each call moves it on, and null marks
    // the end of the list.
    uint32_t cursor = 0;
    EXPECT_EQ(m_agent.Next(&cursor), first.Get());
    EXPECT_EQ(m_agent.Next(&cursor), second.Get());
    EXPECT_EQ(m_agent.Next(&cursor), nullptr);
}

TEST_F(CLQWidgetPlaceAgentTest, AttachSetsTheSpanOfAnExternalSeatOnly)
{
    auto external = MakeRef<CLQExternalSeat>(0, false);
    RefPtr<IGPWidgetSeatImpl> outer = NewSeat(external.Get());
    auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 5, 5);
    RefPtr<IGPWidgetSeatImpl> plain = NewSeat(leaf.Get());
    // A seat without an external seat inside is not even added to the list, so the count stays at
    // 0.
    m_agent.Attach(plain.Get(), 0, 10, 70);
    EXPECT_EQ(m_agent.GetCount(), 0u);
    m_agent.Attach(outer.Get(), 0, 10, 70);
    EXPECT_EQ(m_agent.GetCount(), 1u);
    EXPECT_NE(external->GetMode() & kExternalSpan, 0);
    EXPECT_EQ(external->GetSpanStart(), 10);
    // The span runs from 10 to 70, which is stored as a start and a length of 60.
    EXPECT_EQ(external->GetSpanLength(), 60);
}

// The seat draws with its corner at the point whatever the context's origin (the owner's
// corner on the window), then stands where the pair puts it, without a recorder as well.
TEST_F(CLQWidgetPlaceAgentTest, DrawAtDrawsAtThePointThenPlacesTheSeatByThePair)
{
    struct Case
    {
        const char* name;
        bool recorders;
    };
    const Case cases[] = {{"through the recorders", true}, {"without recorders", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestArrangeFrame frame;
        WidgetDrawContext draw;
        if (c.recorders)
            draw.recorders = frame.context.recorders;
        // An origin other than (0, 0) shows whether it leaks into the drawing position, and
        // whether it is put back afterwards.
        draw.origin = CGPPoint(7, 9);
        draw.clip = CGPRect(0, 0, 500, 500);
        m_agent.SetDrawContext(&draw);
        m_agent.SetRect(CGPRect(10, 20, 110, 70));
        auto leaf = MakeRef<DrawnLeaf>();
        RefPtr<IGPWidgetSeatImpl> seat = NewSeat(leaf.Get());
        seat->SetOwnRect(CGPRect(0, 0, 8, 6));
        // The seat ends at the point, less the corner of the agent's rectangle, plus the pair: 50
        // - 10 + 5 = 45 and 60 - 20 + 7 = 47. Its size of 8 x 6 is kept, so the far corner is (53,
        // 53).
        const CGPPoint pair(5, 7);
        m_agent.DrawAt(nullptr, seat.Get(), 50, 60, &pair);
        EXPECT_EQ(leaf->m_drawn, std::vector<CGPRect>{CGPRect(50, 60, 58, 66)});
        EXPECT_EQ(draw.origin, CGPPoint(7, 9)) << "put back";
        EXPECT_EQ(RectOf(seat.Get()), CGPRect(45, 47, 53, 53));
        EXPECT_FALSE(m_agent.DrawAt(nullptr, nullptr, 50, 60, &pair));
        // The draw context lives for one round of the loop while the agent lives on, so the agent
        // must not keep its address.
        m_agent.SetDrawContext(nullptr);
    }
}

// Drawn again where it stands, the seat keeps its place: its span's listeners hear of the
// first placing only (one event per axis), not of a trip through (0, 0) at every drawing.
TEST_F(CLQWidgetPlaceAgentTest, DrawingASeatWhereItStandsTellsItsSpanListenersNothing)
{
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    WidgetDrawContext draw;
    draw.recorders = {&horizontal, &vertical};
    draw.clip = CGPRect(0, 0, 500, 500);
    m_agent.SetDrawContext(&draw);
    m_agent.SetRect(CGPRect(10, 20, 110, 70));
    auto leaf = MakeRef<DrawnLeaf>();
    SpanCounter spans;
    leaf->AddEventer(&spans, 0, false);
    RefPtr<IGPWidgetSeatImpl> seat = NewSeat(leaf.Get());
    // The seat starts at (0, 0) and the first drawing puts it at (40, 40), so both axes change and
    // two events are heard.
    seat->SetOwnRect(CGPRect(0, 0, 8, 6));
    const CGPPoint pair(0, 0);
    m_agent.DrawAt(nullptr, seat.Get(), 50, 60, &pair);
    EXPECT_EQ(RectOf(seat.Get()), CGPRect(40, 40, 48, 46));
    EXPECT_EQ(spans.m_events, 2);
    m_agent.DrawAt(nullptr, seat.Get(), 50, 60, &pair);
    EXPECT_EQ(spans.m_events, 2) << "drawn again in its place";
    EXPECT_EQ(leaf->m_drawn, (std::vector<CGPRect>{CGPRect(50, 60, 58, 66), CGPRect(50, 60, 58, 66)}));
    // The counter is a local object and the leaf was given its address, so it is taken off before
    // it goes out of scope.
    leaf->RemoveEventer(&spans);
    m_agent.SetDrawContext(nullptr);
}

TEST_F(CLQWidgetPlaceAgentTest, RingAddsClonesAfterARestartAndWalksThem)
{
    auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 5, 5);
    auto root = RefPtr<CWidgetSeatTextNodeRoot>::Adopt(new CWidgetSeatTextNodeRoot(nullptr, true));
    root->SetWidget(leaf.Get());
    m_agent.Add(root.Get());
    // A root that has handed out nothing is a ring of one: its next seat is itself.
    EXPECT_EQ(root->GetRingNext(), root.Get());
    EXPECT_FALSE(root->IsRingInUse());

    // The first RingAdd after a restart hands out the root itself; only the following calls make
    // clones.
    EXPECT_EQ(m_agent.RingAdd(root.Get()), root.Get());
    EXPECT_TRUE(root->IsRingInUse());
    IGPWidgetSeatImpl* clone = m_agent.RingAdd(root.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, root.Get());
    // The clone shows the same leaf as the root: the seat is copied, not the widget.
    EXPECT_EQ(clone->GetWidget(), leaf.Get());
    EXPECT_EQ(root->GetRingLast(), clone);
    EXPECT_EQ(root->GetRingNext(), clone);
    EXPECT_TRUE(dynamic_cast<CWidgetSeatTextNode*>(clone)->IsFlowPlaced());

    // The first step of a walk answers the root, the second the clone, and the third comes round
    // to the root again. The ring has no null at its end, so a caller has to count or compare.
    EXPECT_EQ(m_agent.RingNext(root.Get()), root.Get());
    EXPECT_TRUE(root->IsWalkStarted());
    EXPECT_EQ(m_agent.RingNext(root.Get()), clone);
    EXPECT_EQ(m_agent.RingNext(root.Get()), root.Get());

    // Resets the walk but keeps the clones: the cursor is back at the root.
    m_agent.FinishAll();
    EXPECT_FALSE(root->IsWalkStarted());
    EXPECT_EQ(root->GetCursor(), root.Get());

    // TakeFirst passes the agent's reference to the caller, which is why it is adopted. It also
    // marks the ring as no longer in use, so that the next RingAdd starts afresh.
    auto taken = RefPtr<IGPWidgetSeatImpl>::Adopt(m_agent.TakeFirst());
    EXPECT_EQ(taken.Get(), root.Get());
    EXPECT_FALSE(root->IsRingInUse());
    // The root was the only entry, so the list is now empty and the answer is null.
    EXPECT_EQ(m_agent.TakeFirst(), nullptr);

    // The next RingAdd drops the clone and gives the widget back to the root.
    EXPECT_EQ(m_agent.RingAdd(root.Get()), root.Get());
    EXPECT_EQ(root->GetRingNext(), root.Get());
    EXPECT_EQ(root->GetWidget(), leaf.Get());
}

TEST_F(CLQWidgetPlaceAgentTest, RingOperationsOnOtherSeatsAnswerNull)
{
    RefPtr<IGPWidgetSeatImpl> plain = NewSeat(nullptr);
    auto node = RefPtr<CWidgetSeatTextNode>::Adopt(new CWidgetSeatTextNode(nullptr, false));
    EXPECT_FALSE(node->IsFlowPlaced());
    // Covers a seat of another class, a text node that is not a root, and null. The casts are
    // needed because a braced list must have one element type.
    for (IGPWidgetSeatImpl* seat : {plain.Get(), static_cast<IGPWidgetSeatImpl*>(node.Get()),
                                    static_cast<IGPWidgetSeatImpl*>(nullptr)}) {
        EXPECT_EQ(m_agent.RingAdd(seat), nullptr);
        EXPECT_EQ(m_agent.RingNext(seat), nullptr);
    }
}

// A root destroyed with clones in its ring releases them (LeakSanitizer checks).
TEST_F(CLQWidgetPlaceAgentTest, ARootLetsItsClonesGo)
{
    auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 5, 5);
    auto root = RefPtr<CWidgetSeatTextNodeRoot>::Adopt(new CWidgetSeatTextNodeRoot(nullptr, true));
    root->SetWidget(leaf.Get());
    // This call hands out the root itself, so the two calls after it are the ones that make
    // clones.
    root->RingAdd();
    ASSERT_NE(root->RingAdd(), nullptr);
    ASSERT_NE(root->RingAdd(), nullptr);
    root = nullptr;
}

} // namespace

namespace {

// Two entries side by side, the second a box holding a child at its top-left corner.
TEST(CLQWidgetPlaceAgentHitTest, FindsTheFirstEntryHitThenTheChildUnderThePoint)
{
    SpySurface spy;
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    event.surface = &spy;
    auto box = MakeRef<PaintedBox>("box", nullptr);
    auto first = MakeRef<PaintedBox>("first", nullptr);
    auto second = MakeRef<PaintedBox>("second", nullptr);
    auto child = MakeRef<PaintedBox>("child", nullptr);
    IGPWidgetSeatImpl* firstSeat = box->Add(first.Get(), CGPRect(10, 10, 60, 40));
    IGPWidgetSeatImpl* secondSeat = box->Add(second.Get(), CGPRect(70, 10, 120, 40));
    // The child's rectangle is relative to the second box, so on the outer box it covers x 70 to
    // 90 and y 10 to 30.
    second->Add(child.Get(), CGPRect(0, 0, 20, 20));
    CLQWidgetPlaceAgent agent;
    agent.Add(firstSeat);
    agent.Add(secondSeat);
    // Each hit test moves the event's origin to the seat hit: every search starts afresh.
    const auto find = [&](int32_t x, int32_t y, bool deep) {
        const CGPPoint point(x, y);
        event.origin = CGPPoint();
        return agent.FindWidgetAt(&point, deep, &event);
    };
    // The point (75, 15) is inside both the second box and its child. A shallow search stops at
    // the entry, a deep one goes on to the child; (115, 35) misses the child and stays with the
    // box.
    EXPECT_EQ(find(75, 15, false), second.Get());
    EXPECT_EQ(find(75, 15, true), child.Get());
    EXPECT_EQ(find(115, 35, true), second.Get());
    EXPECT_EQ(find(20, 20, true), first.Get());
    // The first box ends at x 60 and the second begins at 70, so 65 falls in the gap.
    EXPECT_EQ(find(65, 20, true), nullptr);
    // This test runs without the WidgetTest fixture and cleans up itself; the agent lets its
    // entries go before the registry is freed.
    agent.ResetAll();
    FreeWidgetRegistry();
}

} // namespace
