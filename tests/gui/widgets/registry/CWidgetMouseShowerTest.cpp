/*
 * Checks how the mouse shower follows which tracked widgets the pointer is over. OnPointer puts a
 * widget on the touched list and turns its hover on; EndInput closes one input and turns hover off
 * for touched widgets that this input did not reach. Leaving therefore takes two EndInput calls
 * after the last OnPointer. The level given to OnPointer decides what a change causes: 0 only the
 * hover value, 1 a request to the top, 2 a call of the widget's hook, with a request if the hook
 * does not handle it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetMouseShower.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A tracked hover leaf under a top that records the requests reaching it.
class CWidgetMouseShowerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_top->Adopt(m_leaf.Get());
        // Tracking has to come before the lookup below: GetMouseShower(false) makes nothing, so it
        // finds a shower only because tracking the leaf has already made one.
        m_leaf->SetHoverTracked(true);
        m_shower = GetWidgetRegistry()->GetMouseShower(false);
        ASSERT_NE(m_shower, nullptr);
    }
    void TearDown() override
    {
        m_top->Drop(m_leaf.Get());
        WidgetTest::TearDown();
    }
    // The requests that reached the top as code*10 + argument.
    std::vector<int> Reached()
    {
        // With a one-digit argument, 111 reads as code 11 with argument 1, and 81 as code 8 with
        // argument 1. The record is cleared, so each call gives only what came since the one
        // before.
        std::vector<int> reached;
        for (const TestTop::Reached& r : m_top->m_reached)
            reached.push_back(r.code * 10 + r.argument);
        m_top->m_reached.clear();
        return reached;
    }
    uint8_t Hover()
    {
        // Starts at a value that is neither 0 nor 1, so a call that writes nothing shows up as 7.
        uint8_t hover = 7;
        m_shower->GetHoverState(m_leaf.Get(), &hover);
        return hover;
    }

    RefPtr<TestTop> m_top = MakeRef<TestTop>();
    RefPtr<HoverLeaf> m_leaf = MakeRef<HoverLeaf>();
    CWidgetMouseShower* m_shower = nullptr;
    CWidgetInputEvent m_event{kInputPointer, 1, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
};

TEST_F(CWidgetMouseShowerTest, ALevelOneWidgetIsRedrawnOnEnteringAndOnLeaving)
{
    EXPECT_EQ(m_shower->OnPointer(m_leaf.Get(), &m_event, 1), 1);
    EXPECT_EQ(Reached(), (std::vector<int>{111}));
    EXPECT_EQ(Hover(), 1);
    // This ends the very input that touched the leaf, so the leaf stays on the touched list.
    m_shower->EndInput();
    EXPECT_EQ(m_shower->GetTouchedCount(), 1);
    // The leaf is already hovered, so the result is 0 and no second request is sent.
    EXPECT_EQ(m_shower->OnPointer(m_leaf.Get(), &m_event, 1), 0);
    m_shower->EndInput();
    EXPECT_EQ(Reached(), std::vector<int>{});
    // The next input went elsewhere.
    m_shower->EndInput();
    EXPECT_EQ(Reached(), (std::vector<int>{111}));
    EXPECT_EQ(Hover(), 0);
    EXPECT_EQ(m_shower->GetTouchedCount(), 0);
}

TEST_F(CWidgetMouseShowerTest, LevelZeroOnlyChangesTheHoverBit)
{
    EXPECT_EQ(m_shower->OnPointer(m_leaf.Get(), &m_event, 0), 1);
    EXPECT_EQ(Hover(), 1);
    m_shower->EndInput();
    m_shower->EndInput();
    EXPECT_EQ(Hover(), 0);
    EXPECT_EQ(Reached(), std::vector<int>{});
    EXPECT_TRUE(m_leaf->m_changes.empty());
}

TEST_F(CWidgetMouseShowerTest, LevelTwoAsksTheHookAndArrangesUnlessHandled)
{
    struct Case
    {
        const char* name;
        int32_t handles;
        std::vector<int> reached;
    };
    const Case cases[] = {{"not handled", 0, {81}}, {"handled", 1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_leaf->m_handles = c.handles;
        m_leaf->m_changes.clear();
        m_shower->OnPointer(m_leaf.Get(), &m_event, 2);
        EXPECT_EQ(Reached(), c.reached);
        m_shower->EndInput();
        // The first EndInput closes the input that touched the leaf, the second finds it untouched
        // and makes it leave. The leaf is then out of hover again for the next case.
        m_shower->EndInput();
        EXPECT_EQ(Reached(), c.reached);
        // Each pair is the old and the new value: 0 to 1 on entering, 1 to 0 on leaving. The hook
        // is called both times whether or not it handles the change.
        EXPECT_EQ(m_leaf->m_changes, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 0}}));
    }
}

TEST_F(CWidgetMouseShowerTest, PointerInputHandsTheWidgetToTheSeatPathAndKeepsTheHighestLevel)
{
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    m_event.seatPath = path.Get();
    m_shower->OnPointer(m_leaf.Get(), &m_event, 2);
    m_shower->OnPointer(m_leaf.Get(), &m_event, 1);
    EXPECT_TRUE(path->Contains(m_leaf.Get()));
    // The later call with level 1 must not lower the 2 already stored.
    EXPECT_EQ(m_shower->Find(m_leaf.Get())->level, 2);
}

TEST_F(CWidgetMouseShowerTest, UntrackedWidgetsAreLeftAlone)
{
    RefPtr<HoverLeaf> other = MakeRef<HoverLeaf>();
    EXPECT_EQ(m_shower->OnPointer(other.Get(), &m_event, 1), 0);
    uint8_t hover = 5;
    // For an untracked widget the caller's own value comes back unchanged.
    EXPECT_EQ(m_shower->GetHoverState(other.Get(), &hover), 5);
    EXPECT_EQ(hover, 5);
    EXPECT_EQ(m_shower->GetTouchedCount(), 0);
    EXPECT_FALSE(other->IsHoverTracked());
}

TEST_F(CWidgetMouseShowerTest, TrackingTwiceKeepsOneNodeAndRemovingLeavesBothLists)
{
    m_leaf->SetHoverTracked(true);
    EXPECT_EQ(m_shower->GetTrackedCount(), 1);
    m_shower->OnPointer(m_leaf.Get(), &m_event, 0);
    EXPECT_EQ(m_shower->GetTouchedCount(), 1);
    m_leaf->SetHoverTracked(false);
    EXPECT_FALSE(m_leaf->IsHoverTracked());
    EXPECT_EQ(m_shower->GetTrackedCount(), 0);
    EXPECT_EQ(m_shower->GetTouchedCount(), 0);
    m_shower->EndInput();
}

TEST_F(CWidgetMouseShowerTest, AWidgetDestroyedWhileTouchedLeavesTheRegistry)
{
    RefPtr<HoverLeaf> other = MakeRef<HoverLeaf>();
    other->SetHoverTracked(true);
    m_shower->OnPointer(other.Get(), &m_event, 0);
    other = nullptr;
    // The one still tracked is m_leaf from SetUp; the destroyed widget has left both lists.
    EXPECT_EQ(m_shower->GetTrackedCount(), 1);
    EXPECT_EQ(m_shower->GetTouchedCount(), 0);
}

// A hook that stops tracking its own widget while the end of input walks the list.
class SelfRemovingLeaf final : public CLQWidgetRect
{
public:
    SelfRemovingLeaf() : CLQWidgetRect(1) {}
    IQXVObject* Clone(uint32_t) override { return nullptr; }
    // Entering only reports the change as handled. On leaving, newValue is 0 and the widget takes
    // itself off the lists from inside the walk that called it.
    void OnHoverChanged(CWidgetHoverNode*, uint32_t, uint32_t newValue, int32_t* handled) override
    {
        *handled = 1;
        if (newValue == 0)
            SetHoverTracked(false);
    }
};

TEST_F(CWidgetMouseShowerTest, AHookThatStopsTrackingDuringTheEndOfInputIsSafe)
{
    RefPtr<SelfRemovingLeaf> first = MakeRef<SelfRemovingLeaf>();
    RefPtr<SelfRemovingLeaf> second = MakeRef<SelfRemovingLeaf>();
    first->SetHoverTracked(true);
    second->SetHoverTracked(true);
    // Level 2 is needed here, since level 0 never calls the hook. Whichever widget leaves first
    // removes its node during the walk, and the other must still get its call.
    m_shower->OnPointer(first.Get(), &m_event, 2);
    m_shower->OnPointer(second.Get(), &m_event, 2);
    m_shower->EndInput();
    m_shower->EndInput();
    EXPECT_FALSE(first->IsHoverTracked());
    EXPECT_FALSE(second->IsHoverTracked());
    EXPECT_EQ(m_shower->GetTouchedCount(), 0);
}

} // namespace
