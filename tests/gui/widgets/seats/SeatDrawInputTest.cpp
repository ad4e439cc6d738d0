/*
 * Runs a seat's drawing, deferred drawing, hit testing and key handling against a surface that
 * records calls instead of painting. The fixture seats one painted leaf in a box, and the tests
 * call the seat with a shared draw context and input event, then check what was drawn and that the
 * context came back unchanged. Boxes given the shared hook list append to it as they draw, so it
 * shows both the order and the rectangles. Alerts and ties live in the widget registry and not in
 * the fixture, so a test that adds one removes it before it ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/CHelperDrawFloating.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A box with a seat at (10,10,60,40) holding a painted leaf; the spy records.
class SeatDrawInputTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_seat = m_box->Add(m_leaf.Get(), CGPRect(10, 10, 60, 40));
        m_leaf->m_hooks = &m_hooks;
        m_painter.m_logs = false;
        // The clip covers the whole seat, so a plain draw is never cut off by it.
        m_context.clip = CGPRect(0, 0, 200, 200);
        // A hit test needs a surface: without one the seat reports no hit, as HitTests checks.
        m_event.surface = &m_spy;
    }
    bool Draw(bool throughTie = false)
    {
        // The clip passed is the context's own, so a change to one during the draw is a change to
        // the other.
        return m_seat->Draw(&m_spy, &m_context.clip, &m_context, throughTie);
    }
    bool Hit(int32_t x, int32_t y)
    {
        const CGPPoint point(x, y);
        // A hit moves the event's origin to the seat's corner, so it is put back to zero first; a
        // second Hit in the same test would otherwise start from (10,10).
        m_event.origin = CGPPoint();
        return m_seat->HitTest(&point, &m_event, nullptr);
    }

    SpySurface m_spy;
    TestPainter m_painter;
    // Declared after the painter it points to and before the boxes, so that destruction drops the
    // box references first, then the manager, then the painter.
    TestPainterManager m_manager{&m_painter};
    std::vector<HookSeen> m_hooks;
    RefPtr<PaintedBox> m_box = MakeRef<PaintedBox>("box", nullptr);
    RefPtr<PaintedBox> m_leaf = MakeRef<PaintedBox>("leaf", &m_manager);
    // Borrowed: the box's m_seats holds the reference, so this is good only while the box keeps
    // the seat.
    IGPWidgetSeatImpl* m_seat = nullptr;
    WidgetDrawContext m_context;
    CWidgetInputEvent m_event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
};

TEST_F(SeatDrawInputTest, SeatsThatDoNotDraw)
{
    struct Case
    {
        const char* name;
        void (*set)(IGPWidgetSeatImpl* seat);
    };
    const Case cases[] = {
        {"hidden across", [](IGPWidgetSeatImpl* seat) { seat->SetHidden(true, true); }},
        {"hidden down", [](IGPWidgetSeatImpl* seat) { seat->SetHidden(false, true); }},
        {"display 1", [](IGPWidgetSeatImpl* seat) { seat->SetDisplay(1); }},
        {"display 2", [](IGPWidgetSeatImpl* seat) { seat->SetDisplay(2); }},
        {"pass mode 1 not hovered", [](IGPWidgetSeatImpl* seat) { seat->SetPassMode(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new leaf and seat for each case, so that no setting carries over from the case before.
        // The earlier seats stay in the box, but only the new one is drawn.
        RefPtr<PaintedBox> leaf = MakeRef<PaintedBox>("leaf", &m_manager);
        leaf->m_hooks = &m_hooks;
        IGPWidgetSeatImpl* seat = m_box->Add(leaf.Get(), CGPRect(0, 0, 10, 10));
        c.set(seat);
        EXPECT_FALSE(seat->Draw(&m_spy, &m_context.clip, &m_context, false));
        EXPECT_TRUE(m_hooks.empty());
    }
    // Refusing to draw must also leave the surface alone, with no clip begun and nothing painted.
    EXPECT_TRUE(m_spy.calls.empty());
}

TEST_F(SeatDrawInputTest, AScaledSeatDrawsItsWidgetAndItsAlertWidgetAndPutsTheContextBack)
{
    // Only axis 0 is scaled; axis 1 stays at 100, which the leaf's record confirms below.
    m_seat->SetScale(0, 50);
    RefPtr<PaintedBox> alert = MakeRef<PaintedBox>("alert", nullptr);
    alert->m_hooks = &m_hooks;
    ASSERT_TRUE(GetWidgetRegistry()->GetAlertManager()->Add(m_seat, alert.Get()));
    m_context.origin = CGPPoint(0, 0);
    m_context.seatRect = CGPRect(1, 2, 3, 4);
    // The leaf must see the seat's 50, neither this 77 nor a product of the two, and 77 must be
    // back afterwards.
    m_context.scale[0] = 77;
    // Copied after the odd values are set, so the final checks compare with these and not with
    // defaults.
    const WidgetDrawContext before = m_context;
    EXPECT_TRUE(Draw());
    // The seat draws its own widget first and the alert second, within one call to Draw.
    ASSERT_EQ(m_hooks.size(), 2u);
    EXPECT_EQ(m_hooks[0].name, "leaf");
    EXPECT_EQ(m_hooks[0].scale[0], 50);
    EXPECT_EQ(m_hooks[0].scale[1], 100);
    EXPECT_EQ(m_hooks[0].origin, CGPPoint(10, 10));
    EXPECT_EQ(m_hooks[0].rect, CGPRect(10, 10, 60, 40));
    EXPECT_EQ(m_hooks[1].name, "alert");
    EXPECT_EQ(m_context.origin, before.origin);
    EXPECT_EQ(m_context.seatRect, before.seatRect);
    EXPECT_EQ(m_context.clip, before.clip);
    EXPECT_EQ(m_context.scale[0], 77);
    EXPECT_EQ(m_context.scale[1], 100);
    EXPECT_EQ(m_context.state.display, before.state.display);
    // The entry is keyed by the seat, so it is taken out while the seat still exists.
    GetWidgetRegistry()->GetAlertManager()->Remove(m_seat);
}

TEST_F(SeatDrawInputTest, DrawingThroughATie)
{
    // Without a tied seat nothing is drawn.
    EXPECT_FALSE(Draw(true));
    EXPECT_TRUE(m_hooks.empty());
    RefPtr<PaintedBox> tied = MakeRef<PaintedBox>("tied", nullptr);
    tied->m_hooks = &m_hooks;
    CWidgetSeatTieNode* tie = GetWidgetRegistry()->GetSeatTies()->Set(m_seat, m_box.Get(), tied.Get());
    ASSERT_NE(tie, nullptr);
    // The tie has a rectangle of its own, apart from that of the seat it stands for.
    tie->SetOwnRect(CGPRect(0, 0, 20, 20));
    m_context.scale[0] = 30;
    EXPECT_TRUE(Draw(true));
    ASSERT_EQ(m_hooks.size(), 1u);
    EXPECT_EQ(m_hooks[0].name, "tied");
    // The tied widget draws at the tie's own scale of 100, not at the 30 left in the context, and
    // the 30 is restored after the draw.
    EXPECT_EQ(m_hooks[0].scale[0], 100);
    EXPECT_EQ(m_context.scale[0], 30);
    GetWidgetRegistry()->GetSeatTies()->Remove(m_seat);
}

TEST_F(SeatDrawInputTest, AFloatingSeatIsDrawnAfterItsSiblings)
{
    RefPtr<PaintedBox> sibling = MakeRef<PaintedBox>("sibling", nullptr);
    sibling->m_hooks = &m_hooks;
    m_box->Add(sibling.Get(), CGPRect(0, 0, 5, 5));
    // A seat on this layer does not draw at once when the context has a floating list; its Draw
    // adds an entry to that list instead.
    m_seat->SetLayer(kLayerSelected, false, nullptr, 0);
    CHelperDrawFloatingList floating;
    m_context.floating = &floating;
    m_context.origin = CGPPoint(100, 100);
    // The leaf's seat comes first in the box, yet after this pass only the sibling has drawn.
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_box->m_seats)
        seat->Draw(&m_spy, &m_context.clip, &m_context, false);
    ASSERT_EQ(m_hooks.size(), 1u);
    EXPECT_EQ(m_hooks[0].name, "sibling");
    ASSERT_EQ(floating.GetCount(), 1);
    // Drawn later from elsewhere, the entry puts the seat back where it was deferred.
    m_context.origin = CGPPoint(0, 0);
    floating.DrawEntries(&m_spy, &m_context.clip, &m_context);
    // The seat is still on the selected layer, but drawing from the list really draws it and does
    // not queue it again.
    ASSERT_EQ(m_hooks.size(), 2u);
    EXPECT_EQ(m_hooks[1].name, "leaf");
    // Deferred at origin (100,100), the seat's (10,10,60,40) becomes 100+10, 100+10, 100+60,
    // 100+40, although the context's origin is (0,0) by now.
    EXPECT_EQ(m_hooks[1].rect, CGPRect(110, 110, 160, 140));
    EXPECT_EQ(m_context.floating, &floating);
    EXPECT_EQ(m_context.origin, CGPPoint(0, 0));
}

TEST_F(SeatDrawInputTest, FloatingEntriesDirectAndWithSavedRectangles)
{
    CHelperDrawFloatingList list;
    list.Add(CHelperDrawFloating(m_seat, 0));
    // The last rectangle is where the seat draws and the first is its clip: the seat runs from 50
    // to 100 across while the clip ends at 80.
    list.Add(
        CHelperDrawFloating(m_seat, 0, CGPRect(0, 0, 80, 70), CGPRect(1, 1, 2, 2), CGPRect(50, 50, 100, 80)));
    // A value that neither entry uses, so a rectangle left behind by an entry would show.
    m_context.rect = CGPRect(7, 7, 8, 8);
    list.DrawEntries(&m_spy, &m_context.clip, &m_context);
    ASSERT_EQ(m_hooks.size(), 2u);
    EXPECT_EQ(m_hooks[0].rect, CGPRect(10, 10, 60, 40));
    EXPECT_EQ(m_hooks[1].rect, CGPRect(50, 50, 100, 80));
    // The second drew under its own clip: partly outside, so the clip was pushed.
    EXPECT_EQ(m_spy.calls.back().rfind("EndClip", 0), 0u);
    EXPECT_EQ(m_context.rect, CGPRect(7, 7, 8, 8));
    EXPECT_EQ(m_context.clip, CGPRect(0, 0, 200, 200));
}

TEST_F(SeatDrawInputTest, LayerAreasOfLaterDirectEntriesAreAddedWhileAnEntryDraws)
{
    RefPtr<CWidgetSeatLayerNode> layer = MakeRef<CWidgetSeatLayerNode>(m_box.Get(), 1u);
    RefPtr<PaintedBox> covered = MakeRef<PaintedBox>("covered", nullptr);
    layer->SetWidget(covered.Get());
    layer->SetLayerMode(1);
    CGPRectList region;
    m_context.layerRegion = &region;
    CHelperDrawFloatingList list;
    list.Add(CHelperDrawFloating(m_seat, 0));
    list.Add(CHelperDrawFloating(layer.Get(), 0));
    list.Add(CHelperDrawFloating(layer.Get(), 1));
    list.AddLayerAreas(0, &m_context.clip, &m_context);
    // Entry 0 is the one being drawn and adds nothing for itself; the two entries after it, both
    // for the layer seat, give one area.
    EXPECT_EQ(region.GetCount(), 1);
    region.RemoveAll();
    list.DrawEntriesWithLayerAreas(&m_spy, &m_context.clip, &m_context);
    // The areas added for the time an entry draws are taken out again, so the list ends as empty
    // as it began.
    EXPECT_TRUE(region.IsEmpty());
    // The covered widget has no hook list, so the single record is the leaf's.
    EXPECT_EQ(m_hooks.size(), 1u);
    // This seat was made directly and not through the box's Add, so the test unseats the widget
    // itself.
    layer->SetWidget(nullptr);
}

TEST_F(SeatDrawInputTest, HitTests)
{
    EXPECT_TRUE(Hit(10, 10));
    EXPECT_EQ(m_event.rect, CGPRect(10, 10, 60, 40));
    EXPECT_EQ(m_event.origin, CGPPoint(10, 10));
    EXPECT_EQ(m_event.testedSeat, m_seat);
    // The left edge at 10 belongs to the seat, the right edge at 60 does not.
    EXPECT_FALSE(Hit(60, 10));
    // Margins of 3 are not hit unless the seat ignores them.
    m_leaf->SetMargins(3, 3, 3, 3);
    // With the seat's corner at 10 and margins of 3, the area that can be hit starts at 13, so 11
    // misses and 13 hits.
    EXPECT_FALSE(Hit(11, 11));
    EXPECT_TRUE(Hit(13, 13));
    m_seat->SetIgnoreMargins(true);
    EXPECT_TRUE(Hit(11, 11));
    m_seat->SetIgnoreMargins(false);
    // The painter's shape leaves out a corner.
    m_painter.m_cornerCut = 5;
    // (14,14) is inside the margins but in the cut corner; (20,14) is at the same height and clear
    // of it.
    EXPECT_FALSE(Hit(14, 14));
    EXPECT_TRUE(Hit(20, 14));
    // No surface, display 2, pass mode 3 outside the second layer.
    m_event.surface = nullptr;
    EXPECT_FALSE(Hit(20, 20));
    m_event.surface = &m_spy;
    m_seat->SetPassMode(3);
    EXPECT_FALSE(Hit(20, 20));
    m_event.secondLayer = 1;
    EXPECT_TRUE(Hit(20, 20));
    // The second layer is still set here, so display 2 refuses the hit even when the pass mode
    // would allow it.
    m_seat->SetDisplay(2);
    EXPECT_FALSE(Hit(20, 20));
}

TEST_F(SeatDrawInputTest, TheAlertWidgetIsTestedInTheSeatsPlace)
{
    RefPtr<PaintedBox> alert = MakeRef<PaintedBox>("alert", nullptr);
    alert->SetMargins(10, 10, 10, 10);
    ASSERT_TRUE(GetWidgetRegistry()->GetAlertManager()->Add(m_seat, alert.Get()));
    // The alert's margins of 10 move the hit area's start from 10 to 20. The leaf has no margins
    // and would be hit at (12,12), as it is once the alert is gone.
    EXPECT_FALSE(Hit(12, 12));
    EXPECT_TRUE(Hit(25, 25));
    EXPECT_EQ(m_seat->GetWidgetInPlace(), alert.Get());
    GetWidgetRegistry()->GetAlertManager()->Remove(m_seat);
    EXPECT_TRUE(Hit(12, 12));
}

// Every seat drawn or hit-tested asks for an alert and an emerger in its place; without
// any, the registry makes no manager to ask.
TEST_F(SeatDrawInputTest, DrawingAndHitTestingMakeNoAlertOrEmergerManager)
{
    EXPECT_TRUE(Draw());
    EXPECT_TRUE(Hit(20, 20));
    EXPECT_FALSE(Hit(100, 100));
    // Peek tells what already exists, so the check itself does not make a manager.
    EXPECT_EQ(GetWidgetRegistry()->PeekAlertManager(), nullptr);
    EXPECT_EQ(GetWidgetRegistry()->PeekEmergerManager(), nullptr);
}

TEST_F(SeatDrawInputTest, KeysGoToTheSeatedWidgetUnlessHidden)
{
    std::vector<std::string> input;
    m_leaf->m_input = &input;
    m_leaf->m_takesKeys = true;
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    // The result is false both when the leaf gets the key and when the seat holds it back, so only
    // the input list tells the two apart.
    EXPECT_FALSE(m_seat->OnKey(5, 0, 0, &record));
    EXPECT_EQ(input, std::vector<std::string>{"leaf.key 5"});
    m_seat->SetDisplay(2);
    EXPECT_FALSE(m_seat->OnKey(6, 0, 0, &record));
    EXPECT_FALSE(m_seat->OnText("x", &record));
    EXPECT_EQ(input.size(), 1u);
    // The display of 2 that stopped the key does not stay behind in the caller's record.
    EXPECT_EQ(record.state.display, 0);
}

} // namespace
