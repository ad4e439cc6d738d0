/*
 * Checks what a widget does between a DrawInRect or Draw call and its painter: whether it draws at
 * all, which surface calls surround the drawing, and what the painter receives. Three nested boxes
 * share two logs, m_hooks for the draw hooks that ran and the spy's list of surface calls. Each
 * hook entry also notes how many surface calls came before it, which is how the tests fix the
 * order of the two. The draw context is an input and an output, as drawing and the mode methods
 * write some of its fields back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetMouseShower.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A painted leaf in a middle box under a top, drawn straight with DrawInRect onto the spy.
class CLQWidgetRectDrawTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_top->Add(m_middle.Get(), CGPRect(0, 0, 200, 200));
        m_middle->Add(m_leaf.Get(), CGPRect(0, 0, 100, 100));
        for (PaintedBox* box : {m_top.Get(), m_middle.Get(), m_leaf.Get()}) {
            // The boxes report to the fixture's logs through plain pointers. Without the spy's
            // list they could not tell how many surface calls had been made before a hook.
            box->m_hooks = &m_hooks;
            box->m_surfaceCalls = &m_spy.calls;
        }
        m_painter.m_logs = false;
        // Large enough to hold the leaf's whole seat, so by default nothing is cut off; tests that
        // need a cut set their own clip.
        m_context.clip = CGPRect(0, 0, 200, 200);
    }
    bool Draw(const CGPRect& rect) { return m_leaf->DrawInRect(&m_spy, &rect, &m_context); }

    // The order of these members matters: the manager takes the painter's address and the leaf
    // takes the manager's. Destruction runs the other way, so the boxes let go before the objects
    // they point to are gone.
    SpySurface m_spy;
    TestPainter m_painter;
    TestPainterManager m_manager{&m_painter};
    std::vector<HookSeen> m_hooks;
    RefPtr<PaintedBox> m_top = MakeRef<PaintedBox>("top", nullptr);
    RefPtr<PaintedBox> m_middle = MakeRef<PaintedBox>("middle", nullptr);
    RefPtr<PaintedBox> m_leaf = MakeRef<PaintedBox>("leaf", &m_manager);
    WidgetDrawContext m_context;
};

TEST_F(CLQWidgetRectDrawTest, TheVisiblePercentDecides)
{
    struct Case
    {
        const char* name;
        int32_t percent; // -1: take the parent's
        int32_t clipRight;
        bool drawn;
    };
    // The rectangle is 100 by 100 and the clip covers its full height, so clipRight is also the
    // visible percentage. At 49 of 100 the limit of 50 is missed, and at exactly 50 it is met.
    // With -1 the leaf's own limit no longer applies, and 1 % is enough.
    const Case cases[] = {
        {"49 % of 50", 50, 49, false},
        {"50 % of 50", 50, 50, true},
        {"1 % inherited under a child of the top", -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_leaf->SetVisiblePercent(1, c.percent);
        m_context.clip = CGPRect(0, 0, c.clipRight, 200);
        m_hooks.clear();
        EXPECT_EQ(Draw(CGPRect(0, 0, 100, 100)), c.drawn);
        EXPECT_EQ(m_hooks.size(), c.drawn ? 1u : 0u);
    }
    // A child of the top itself takes 0 too.
    m_middle->SetVisiblePercent(0, -1);
    m_context.clip = CGPRect(0, 0, 200, 1);
    EXPECT_TRUE(m_middle->DrawInRect(&m_spy, &m_context.clip, &m_context));
}

TEST_F(CLQWidgetRectDrawTest, NothingIsDrawnOutsideTheClipHiddenOrWithoutArea)
{
    struct Case
    {
        const char* name;
        CGPRect clip;
        CGPRect rect;
        uint8_t visibility;
        uint8_t beyond[2];
    };
    // The beyond bytes tell on which side a rectangle was missed. A left edge at 50 already counts
    // as beyond a clip that ends at 50, since right edges are exclusive. A rectangle to the left
    // of the clip is not drawn either but sets neither byte.
    const Case cases[] = {
        {"right of the clip", CGPRect(0, 0, 50, 200), CGPRect(60, 0, 80, 20), 3, {1, 0}},
        {"at the clip's right edge", CGPRect(0, 0, 50, 200), CGPRect(50, 0, 80, 20), 3, {1, 0}},
        {"below the clip", CGPRect(0, 0, 200, 50), CGPRect(0, 60, 20, 80), 3, {0, 1}},
        {"beyond both", CGPRect(0, 0, 50, 50), CGPRect(60, 60, 80, 80), 3, {1, 1}},
        {"left of the clip", CGPRect(50, 0, 100, 200), CGPRect(0, 0, 20, 20), 3, {0, 0}},
        {"hidden", CGPRect(0, 0, 200, 200), CGPRect(0, 0, 20, 20), 0, {0, 0}},
        {"empty", CGPRect(0, 0, 200, 200), CGPRect(5, 5, 5, 20), 3, {0, 0}},
        {"left above right", CGPRect(0, 0, 200, 200), CGPRect(20, 0, 10, 20), 3, {0, 0}},
        {"an empty clip", CGPRect(10, 10, 10, 10), CGPRect(0, 0, 20, 20), 3, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_context.clip = c.clip;
        // Neither 0 nor 1, so the checks below prove that both bytes are written even when the
        // widget is hidden or has no area.
        m_context.beyondRight = m_context.beyondBottom = 7;
        m_leaf->SetVisibility(c.visibility);
        EXPECT_FALSE(Draw(c.rect));
        EXPECT_EQ(m_context.beyondRight, c.beyond[0]);
        EXPECT_EQ(m_context.beyondBottom, c.beyond[1]);
        // The surface sees nothing at all, not even a clip region being opened and closed.
        EXPECT_TRUE(m_spy.calls.empty());
        EXPECT_TRUE(m_hooks.empty());
    }
}

TEST_F(CLQWidgetRectDrawTest, TheClipIsPushedOnlyForARectanglePartlyOutside)
{
    m_context.clip = CGPRect(0, 0, 50, 50);
    // The right edge at 60 passes the clip's 50, so part of the rectangle lies outside and the
    // clip must be pushed.
    ASSERT_TRUE(Draw(CGPRect(10, 10, 60, 40)));
    ASSERT_EQ(m_hooks.size(), 1u);
    // One surface call came before the hook, the BeginClipRegion, so whatever the hook draws is
    // already limited.
    EXPECT_EQ(m_hooks[0].callsBefore, 1u);
    ASSERT_EQ(m_spy.calls.size(), 3u);
    EXPECT_EQ(m_spy.calls[0], "BeginClipRegion {(0,0,50,50)},1");
    // The painter still gets the full rectangle, not one cut to 50; the surface does the cutting.
    // Searching with rfind from position 0 compares the start of the string and ignores the rest.
    EXPECT_EQ(m_spy.calls[1].rfind("FillRect 10,10,60,40", 0), 0u);
    // The spy's first token.
    EXPECT_EQ(m_spy.calls[2].rfind("EndClip ", 0), 0u);
    m_spy.calls.clear();
    ASSERT_TRUE(Draw(CGPRect(10, 10, 40, 40)));
    ASSERT_EQ(m_spy.calls.size(), 1u);
    EXPECT_EQ(m_spy.calls[0].rfind("FillRect", 0), 0u);
}

TEST_F(CLQWidgetRectDrawTest, OptionThirteenProtectsTheRectangleBeforeTheHook)
{
    m_spy.offersHandier = true;
    m_leaf->SetOption13(true);
    ASSERT_TRUE(Draw(CGPRect(10, 10, 40, 40)));
    ASSERT_EQ(m_hooks.size(), 1u);
    // The rectangle lies wholly inside the clip, so no clip region is opened, and the one call
    // before the hook must be the one that protects the rectangle.
    EXPECT_EQ(m_hooks[0].callsBefore, 1u);
    EXPECT_EQ(m_spy.calls[0], "SetForbidAlpha {(10,10,40,40)}");
}

TEST_F(CLQWidgetRectDrawTest, ATrackedWidgetUnderThePointerSeesTheHoverByteWhileItDraws)
{
    m_leaf->SetHoverTracked(true);
    CWidgetInputEvent event(kInputPointer, 1, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    // Tells the registry's mouse shower that the pointer is over the leaf, which is where the draw
    // looks for it.
    GetWidgetRegistry()->GetMouseShower(false)->OnPointer(m_leaf.Get(), &event, 0);
    // A marker to tell three cases apart: the hook must see 1 while the leaf draws, the context
    // must hold 5 again afterwards, and an untracked widget must see the 5 unchanged.
    m_context.state.hover = 5;
    ASSERT_TRUE(Draw(CGPRect(10, 10, 40, 40)));
    ASSERT_EQ(m_hooks.size(), 1u);
    EXPECT_EQ(m_hooks[0].hover, 1);
    EXPECT_EQ(m_context.state.hover, 5);
    // An untracked widget leaves the byte alone.
    m_hooks.clear();
    ASSERT_TRUE(m_middle->DrawInRect(&m_spy, &m_context.clip, &m_context));
    EXPECT_EQ(m_hooks[0].hover, 5);
}

TEST_F(CLQWidgetRectDrawTest, DrawTakesTheSeatRectangleMovedByTheOrigin)
{
    m_context.seatRect = CGPRect(0, 0, 30, 20);
    m_context.origin = CGPPoint(5, 6);
    ASSERT_TRUE(m_leaf->Draw(&m_spy, &m_context));
    // The seat rectangle (0,0,30,20) shifted by (5,6) gives (5,6,35,26); the size stays 30 by 20.
    EXPECT_EQ(m_hooks[0].rect, CGPRect(5, 6, 35, 26));
}

TEST_F(CLQWidgetRectDrawTest, TheChildrenModeByteIsTakenOnce)
{
    struct Case
    {
        uint8_t mode;
        bool option2;
        bool skip;
        bool content;
        uint8_t after;
    };
    // Modes 1 and 2 are used up by the first method that reads them and fall back to 0, while 3
    // stays. Mode 3 does not skip the children, and option 2 changes just its content answer.
    const Case cases[] = {
        {0, false, false, false, 0}, {1, false, true, true, 0},  {2, false, true, true, 0},
        {3, false, false, true, 3},  {3, true, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m_leaf->SetOption2(c.option2);
        m_context.childrenMode = c.mode;
        EXPECT_EQ(m_leaf->SkipChildrenOnce(&m_context), c.skip);
        EXPECT_EQ(m_context.childrenMode, c.after);
        // Put back before each call, because the method before it may have reset the byte to 0.
        m_context.childrenMode = c.mode;
        EXPECT_EQ(m_leaf->TakeChildrenMode(&m_context), c.mode);
        EXPECT_EQ(m_context.childrenMode, c.after);
        m_context.childrenMode = c.mode;
        EXPECT_EQ(m_leaf->TakeContentMode(&m_context), c.content);
        EXPECT_EQ(m_context.childrenMode, c.after);
    }
}

TEST_F(CLQWidgetRectDrawTest, ClipToContentLimitsToTheRectangleLessTheMargins)
{
    m_leaf->SetMargins(2, 2, 2, 2);
    CGPRect out;
    CGPRect clip(0, 0, 15, 100);
    CGPRect second(5, 0, 100, 100);
    const CGPRect rect(0, 0, 20, 20);
    // The margins shrink the rectangle to (2,2,18,18), and both clips are cut to that:
    // (0,0,15,100) becomes (2,2,15,18). The first output receives the clip as it was before the
    // cut.
    m_leaf->ClipToContent(&out, &clip, &second, &rect);
    EXPECT_EQ(out, CGPRect(0, 0, 15, 100));
    EXPECT_EQ(clip, CGPRect(2, 2, 15, 18));
    EXPECT_EQ(second, CGPRect(5, 2, 18, 18));
}

TEST_F(CLQWidgetRectDrawTest, DrawWithPainterHandsThePainterTheRecord)
{
    m_painter.m_logs = true;
    WidgetStateRecord state;
    int item = 0;
    // A made-up address that is only compared, so nothing on the way to the painter may
    // dereference it.
    auto* bag = reinterpret_cast<IBDPropBag*>(0x50);
    const CGPRect rect(1, 2, 3, 4);
    // The middle box is passed although the leaf does the drawing, which shows that the record
    // names the widget given as argument and not the one whose painter is used.
    m_leaf->DrawWithPainter(&m_spy, m_middle.Get(), &rect, &state, &item, bag);
    EXPECT_EQ(m_painter.m_log, std::vector<std::string>{"draw (1,2,3,4) flags 0"});
    EXPECT_EQ(m_painter.m_last.widget, static_cast<IGPWidget*>(m_middle.Get()));
    EXPECT_EQ(m_painter.m_last.state, &state);
    EXPECT_EQ(m_painter.m_last.item, &item);
    EXPECT_EQ(m_painter.m_last.params, bag);
    EXPECT_EQ(m_manager.m_asks, 1);
    // Without a painter nothing is drawn.
    m_manager.m_painter = nullptr;
    m_spy.calls.clear();
    m_leaf->DrawWithPainter(&m_spy, m_leaf.Get(), &rect, &state, nullptr, nullptr);
    EXPECT_TRUE(m_spy.calls.empty());
    // This box was built without a manager, so there is nobody to ask for a painter.
    EXPECT_EQ(m_middle->GetPainter(0, nullptr), nullptr);
}

// The manager's further providers draw after the painter, in the order they were added,
// with the same surface, rectangle and record. Without a painter they still draw.
TEST_F(CLQWidgetRectDrawTest, DrawWithPainterDrawsTheFurtherProvidersAfter)
{
    std::vector<std::string> order;
    TestPainter first;
    TestPainter second;
    // The three painters write their names into one list, which makes their order visible.
    m_painter.m_order = first.m_order = second.m_order = &order;
    m_painter.m_name = "main";
    first.m_name = "first";
    second.m_name = "second";
    m_manager.AddProvider(&first);
    m_manager.AddProvider(&second);
    WidgetStateRecord state;
    int item = 0;
    auto* bag = reinterpret_cast<IBDPropBag*>(0x50);
    const CGPRect rect(1, 2, 3, 4);
    m_leaf->DrawWithPainter(&m_spy, m_middle.Get(), &rect, &state, &item, bag);
    EXPECT_EQ(order, (std::vector<std::string>{"main", "first", "second"}));
    for (TestPainter* extra : {&first, &second}) {
        SCOPED_TRACE(extra->m_name);
        EXPECT_EQ(extra->m_log, std::vector<std::string>{"draw (1,2,3,4) flags 0"});
        EXPECT_EQ(extra->m_last.widget, static_cast<IGPWidget*>(m_middle.Get()));
        EXPECT_EQ(extra->m_last.state, &state);
        EXPECT_EQ(extra->m_last.item, &item);
        EXPECT_EQ(extra->m_last.params, bag);
    }
    // One surface call for each of the three painters.
    EXPECT_EQ(m_spy.calls.size(), 3u);

    order.clear();
    m_manager.RemoveProvider(&first);
    // With no main painter and the first provider removed, the second one must still be reached.
    m_manager.m_painter = nullptr;
    m_leaf->DrawWithPainter(&m_spy, m_leaf.Get(), &rect, &state, nullptr, nullptr);
    EXPECT_EQ(order, std::vector<std::string>{"second"});
}

} // namespace
