/*
 * Checks how a draw agent turns one DrawInRect call into painter calls. In painter mode it draws
 * through its widget's painter and the manager's further providers, setting "predraw" to 1 in its
 * bag for that time. A drawer set on the agent takes the painter's place and gets the caller's
 * state, without that mark. RecordingPainter copies the record it is given and reads the bag
 * during the call, since the bag has changed again once DrawInRect returns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/drawing/CLQDrawAgent.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A painter that records each draw: its context and the bag's "predraw" while it drew.
class RecordingPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    // The record and the rectangle are copied by value, but the pointers within the record still
    // lead to the agent's or the caller's objects. Compare such a pointer by address; what it
    // points to may not last beyond the draw.
    struct Drawn
    {
        PainterContext context;
        CGPRect rect;
        int predraw; // -1 without a bag
    };

    // The painter is a plain fixture member or local, so its lifetime does not depend on counting.
    // Release answers 1 so that no holder takes itself for the last one.
    void AddRef() override {}
    int Release() override { return 1; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return ""; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // "predraw" must be read here, as it is back at 0 after the draw. The -1 tells a missing
        // bag from a bag whose value reads 0.
        m_drawn.push_back(
            {*context, *rect, context->params != nullptr ? context->params->GetChar("predraw") : -1});
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return false; }
    bool IsOpaque(IGPWidget*) override { return false; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    std::vector<Drawn> m_drawn;
};

// A widget whose painter of index 0 is the one given (or none).
class PaintedWidget final : public TestWidget
{
public:
    IGPPainter* GetPainter(int index, IGPPainterManager*) override
    {
        // Other indices give no painter, so a draw that asked for the wrong one would leave the
        // record empty.
        return index == 0 ? m_painter : nullptr;
    }
    CLQPainterManager* GetPainterManager() override { return m_manager; }

    IGPPainter* m_painter = nullptr;        // borrowed
    // Null unless a test sets it, so by default the widget's painter is the sole one to draw.
    CLQPainterManager* m_manager = nullptr; // borrowed
};

// A window-like widget that answers a platform window.
class WindowedWidget final : public TestWidget
{
public:
    IGPWindow* GetGPWindow() override { return &m_window; }

    NullWindow m_window;
};

class CLQDrawAgentTest : public WidgetTest
{
protected:
    // Declared before the widget, which borrows its address, so that it outlives the widget.
    RecordingPainter painter;
    RefPtr<PaintedWidget> widget = MakeRef<PaintedWidget>();
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    WidgetDrawContext context;
    CGPRect rect{1, 2, 30, 40};

    void SetUp() override { widget->m_painter = &painter; }
};

TEST_F(CLQDrawAgentTest, ModeOneDrawsThroughTheWidgetsPainterWithPredrawSetMeanwhile)
{
    auto agent = RefPtr<CLQDrawAgent>::Adopt(new CLQDrawAgent(widget.Get(), bag.Get(), kDrawAgentPainter));
    EXPECT_STREQ(agent->GetName(), "draw.agent");
    WidgetStateRecord state;
    // The agent is given mouse state 2 and the draw context 1, so two different state records are
    // in play.
    state.mouseState = 2;
    agent->SetState(state, bag.Get());
    context.state.mouseState = 1;
    EXPECT_TRUE(agent->DrawInRect(nullptr, &rect, &context));
    ASSERT_EQ(painter.m_drawn.size(), 1u);
    const RecordingPainter::Drawn& drawn = painter.m_drawn[0];
    EXPECT_EQ(drawn.predraw, 1);
    EXPECT_EQ(drawn.rect, rect);
    EXPECT_EQ(drawn.context.flags, 0u);
    EXPECT_EQ(drawn.context.widget, static_cast<IGPWidget*>(widget.Get()));
    ASSERT_NE(drawn.context.state, nullptr);
    // In this mode the painter gets a state record that is not the caller's, unlike a drawer,
    // which is handed the caller's own.
    EXPECT_NE(drawn.context.state, &context.state);
    EXPECT_EQ(drawn.context.item, nullptr);
    EXPECT_EQ(drawn.context.params, static_cast<IBDPropBag*>(bag.Get()));
    // The mark is set back to 0 and not removed. The next check shows this: the key can still be
    // found as a string, while in a bag that was never marked the same lookup gives null.
    EXPECT_EQ(bag->GetChar("predraw"), 0);
    EXPECT_TRUE((bag->GetString("predraw") != nullptr));
}

// Mode 1 draws as the widget does: the painter manager's further providers draw after the
// painter, with the same record, while "predraw" is still 1.
TEST_F(CLQDrawAgentTest, ModeOneDrawsTheFurtherProvidersWhilePredrawIsSet)
{
    // The manager is built on the same painter that the widget answers, and the extra painter
    // comes in as a further provider. One DrawInRect should therefore reach each of them once.
    TestPainterManager manager(&painter);
    RecordingPainter extra;
    manager.AddProvider(&extra);
    widget->m_manager = &manager;
    auto agent = RefPtr<CLQDrawAgent>::Adopt(new CLQDrawAgent(widget.Get(), bag.Get(), kDrawAgentPainter));
    EXPECT_TRUE(agent->DrawInRect(nullptr, &rect, &context));
    ASSERT_EQ(painter.m_drawn.size(), 1u);
    ASSERT_EQ(extra.m_drawn.size(), 1u);
    const RecordingPainter::Drawn& drawn = extra.m_drawn[0];
    EXPECT_EQ(drawn.predraw, 1);
    EXPECT_EQ(drawn.rect, rect);
    EXPECT_EQ(drawn.context.widget, static_cast<IGPWidget*>(widget.Get()));
    // The same address in both records means that painter and provider draw with one shared state,
    // not with a copy each.
    EXPECT_EQ(drawn.context.state, painter.m_drawn[0].context.state);
    EXPECT_EQ(drawn.context.params, static_cast<IBDPropBag*>(bag.Get()));
    EXPECT_EQ(bag->GetChar("predraw"), 0);
}

TEST_F(CLQDrawAgentTest, WithoutABagModeOneDrawsAndWritesNoPredraw)
{
    // Without a bag there is nowhere to put the mark. The painter must still be called, with null
    // params, which it records as -1.
    auto agent = RefPtr<CLQDrawAgent>::Adopt(new CLQDrawAgent(widget.Get(), nullptr, kDrawAgentPainter));
    EXPECT_TRUE(agent->DrawInRect(nullptr, &rect, &context));
    ASSERT_EQ(painter.m_drawn.size(), 1u);
    EXPECT_EQ(painter.m_drawn[0].predraw, -1);
    EXPECT_EQ(painter.m_drawn[0].context.params, nullptr);
    // A widget without a painter, or no widget, draws nothing and is still answered true.
    widget->m_painter = nullptr;
    EXPECT_TRUE(agent->DrawInRect(nullptr, &rect, &context));
    auto alone = RefPtr<CLQDrawAgent>::Adopt(new CLQDrawAgent(nullptr, bag.Get(), kDrawAgentPainter));
    EXPECT_TRUE(alone->DrawInRect(nullptr, &rect, &context));
    // Still the single draw from the start of the test: neither of the two later calls reached the
    // painter, though both answered true.
    EXPECT_EQ(painter.m_drawn.size(), 1u);
}

TEST_F(CLQDrawAgentTest, OtherModesDrawNothingAndADrawerDrawsInstead)
{
    // Mode 2 is neither kDrawAgentPainter nor kDrawAgentNone; it is accepted and draws nothing.
    auto agent = RefPtr<CLQDrawAgent>::Adopt(new CLQDrawAgent(widget.Get(), bag.Get(), 2));
    EXPECT_TRUE(agent->DrawInRect(nullptr, &rect, &context));
    agent->SetMode(kDrawAgentNone);
    EXPECT_TRUE(agent->DrawInRect(nullptr, &rect, &context));
    EXPECT_TRUE(painter.m_drawn.empty());
    // The bag has no such key at all, so these modes return without even setting and resetting the
    // mark.
    EXPECT_FALSE((bag->GetString("predraw") != nullptr));

    RecordingPainter drawer;
    // The widget still has its painter and the mode is set back to painter mode, so the draw below
    // shows that the drawer goes first.
    agent->SetDrawer(&drawer);
    agent->SetMode(kDrawAgentPainter);
    EXPECT_TRUE(agent->DrawInRect(nullptr, &rect, &context));
    EXPECT_TRUE(painter.m_drawn.empty());
    ASSERT_EQ(drawer.m_drawn.size(), 1u);
    const PainterContext& record = drawer.m_drawn[0].context;
    EXPECT_EQ(record.flags, 0u);
    EXPECT_EQ(record.widget, static_cast<IGPWidget*>(widget.Get()));
    // The drawer gets the caller's state record itself, by address.
    EXPECT_EQ(record.state, &context.state);
    EXPECT_EQ(record.item, nullptr);
    EXPECT_EQ(record.params, static_cast<IBDPropBag*>(bag.Get()));
    // The key is absent and reads as 0. The check after it confirms that nothing was written,
    // which the 0 alone could not prove.
    EXPECT_EQ(drawer.m_drawn[0].predraw, 0);
    EXPECT_FALSE((bag->GetString("predraw") != nullptr));
}

TEST_F(CLQDrawAgentTest, TheWindowIsTheOwnersAndTheBagIsReplacedWithItsReferences)
{
    auto agent = RefPtr<CLQDrawAgent>::Adopt(new CLQDrawAgent(widget.Get(), bag.Get(), kDrawAgentPainter));
    // The widget passed to the constructor does not supply a window here; one is answered after
    // SetOwner names a widget that has it.
    EXPECT_EQ(agent->GetGPWindow(), nullptr);
    RefPtr<WindowedWidget> owner = MakeRef<WindowedWidget>();
    agent->SetOwner(owner.Get());
    EXPECT_EQ(agent->GetGPWindow(), &owner->m_window);
    auto other = MakeRef<CLQBDPropBag>(CaseFold::Off);
    // SetState replaces the bag along with the state, so the agent must let go of the old bag and
    // hold the new one.
    agent->SetState(WidgetStateRecord(), other.Get());
    EXPECT_EQ(agent->GetParams(), static_cast<IBDPropBag*>(other.Get()));
    bag->AddRef();
    // The old bag is back to the fixture's reference alone. The new one below counts 2, the
    // local's and the agent's. AddRef followed by Release reads the count without changing it.
    EXPECT_EQ(bag->Release(), 1);
    other->AddRef();
    EXPECT_EQ(other->Release(), 2);
}

} // namespace
