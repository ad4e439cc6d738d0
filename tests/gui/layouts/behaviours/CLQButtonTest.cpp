/*
 * Checks how CLQButton turns presses, double clicks and keys into an action and into events for
 * its subscribers. The fixture seats a logging button around a leaf and subscribes one listener to
 * it; tests script the tracking, press, and compare the event codes heard with the actions logged.
 * A completed click raises 1, 6, 2, 3, with a 5 in between for each scripted move, while a handled
 * key raises a lone 2. The last test places a button in a layout box to see how selection fits
 * into that order.
 */
#include "gui/layouts/behaviours/CLQButton.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"

namespace {

const CGPRect kButtonSeat{10, 10, 110, 30};
const CGPPoint kButtonPoint{20, 15};

// A button that logs its actions: "action" with the press, "action(null)" for a key.
class LoggingButton final : public CLQButton
{
public:
    explicit LoggingButton(IGPWidgetImpl* inner) : CLQButton(inner, 1) {}

    void OnAction(CWidgetInputEvent* event, const CGPPoint*) override
    {
        // The event pointer is what tells the two sources apart: a click passes its input event
        // and a key passes null.
        m_actions.push_back(event != nullptr ? "action" : "action(null)");
    }
    std::vector<std::string> m_actions;

private:
    ~LoggingButton() override = default;
};

// A button around a quiet leaf at (10,10)-(110,30); a subscriber on the button hears its
// own events and those its leaf raises (they climb to it).
class CLQButtonTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
        button = MakeRef<LoggingButton>(leaf.Get());
        button->AddEventer(&heard, 0, false);
        seat = Seat(button.Get(), kButtonSeat);
        Start();
    }
    void TearDown() override
    {
        // Unsubscribes before the base class takes its part down, so nothing raised during that
        // time reaches the listener.
        button->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }

    RefPtr<QuietLeaf> leaf;
    RefPtr<LoggingButton> button;
    IGPWidgetSeatImpl* seat = nullptr;
    HearingEventer heard;
};

TEST_F(CLQButtonTest, AClickActsOnceAndMovesRaiseDragMoves)
{
    // Each TrackMove yields one code 5. The second one reports the step from (22, 15) to (30, 18),
    // so its old point is the previous move and not the press point.
    window.m_script = {TrackMove(22, 15), TrackMove(30, 18), TrackEnd(30, 18)};
    EXPECT_TRUE(Press(kButtonPoint));
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 5, 5, 6, 2, 3}));
    EXPECT_EQ(button->m_actions, (std::vector<std::string>{"action"}));
    EXPECT_EQ(heard.m_heard[1].sender, button.Get());
    EXPECT_EQ(BagPoint(heard.m_heard[2].bag.Get(), "old_point"), "22,15");
    EXPECT_EQ(BagPoint(heard.m_heard[2].bag.Get(), "point"), "30,18");
    EXPECT_TRUE(heard.m_heard[2].bag->GetBool("in_me"));
    // The click event comes from the leaf and climbs to the button's subscriber, unlike the drag
    // moves, whose sender is the button itself.
    EXPECT_EQ(heard.m_heard[4].sender, leaf.Get());
}

TEST_F(CLQButtonTest, ActingOnDoubleClickLeavesTheClickWithoutAction)
{
    button->SetActOnDoubleClick(true);
    window.m_script = {TrackEnd(20, 15)};
    Press(kButtonPoint);
    // The single click still raises its full row of events; only the action is held back.
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 6, 2, 3}));
    EXPECT_TRUE(button->m_actions.empty());
    heard.m_heard.clear();
    // The double click is the reverse: it acts, with a real input event, but raises nothing.
    EXPECT_TRUE(Input(2, 1, 2, kButtonPoint));
    EXPECT_EQ(button->m_actions, (std::vector<std::string>{"action"}));
    EXPECT_TRUE(heard.m_heard.empty());
}

TEST_F(CLQButtonTest, ParentsReportingAnotherEnableStateSuppressTheClick)
{
    struct Case
    {
        const char* name;
        uint8_t mark;
        std::vector<uint32_t> codes;
        size_t actions;
    };
    // Mark 2 drops the action together with codes 2 and 3, while 1 and 6 are still raised. No
    // answer counts like state 1. The suppressed case runs first, so the later ones also show that
    // the suppression does not stick.
    const Case cases[] = {
        {"state 2", 2, {1, 6}, 0},
        {"state 1", 1, {1, 6, 2, 3}, 1},
        {"no answer", 0, {1, 6, 2, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.m_heard.clear();
        button->m_actions.clear();
        seat->SetMark(c.mark);
        window.m_script = {TrackEnd(20, 15)};
        Press(kButtonPoint);
        EXPECT_EQ(heard.Codes(), c.codes);
        EXPECT_EQ(button->m_actions.size(), c.actions);
    }
}

// The window's key handlers offer typed characters and key-ups only: an access key reaches
// the button as its character, of state 1.
TEST_F(CLQButtonTest, TheEnterKeyAndAnAccessKeyActAndClickWithoutBag)
{
    struct Case
    {
        const char* name;
        uint32_t code;
        uint32_t state;
        uint8_t dispatch;
        uint8_t mark;
        bool handled;
    };
    // In these cases a key is handled when its state is 1, the mark is 1, and either the code is
    // the Enter one or dispatch is 1. So 'a' is refused with dispatch 0, accepted with 1, and
    // refused again once the mark is 2.
    const Case cases[] = {
        {"Enter down", 0x7F00000D, 1, 0, 1, true},
        {"Enter up", 13, 2, 0, 1, false},
        {"another key down", 0x7F000041, 1, 0, 1, false},
        {"another key while the handlers ask", 0x7F000041, 1, 1, 1, true},
        {"a typed letter while the handlers ask", 'a', 1, 1, 1, true},
        {"a typed letter alone", 'a', 1, 0, 1, false},
        {"a key-up while the handlers ask", 0x41, 2, 1, 1, false},
        {"a typed letter while the handlers ask, not enabled", 'a', 1, 1, 2, false},
        {"Enter down, not enabled", 0x7F00000D, 1, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.m_heard.clear();
        button->m_actions.clear();
        // Built anew for each case, so no dispatch or mark carries over from the one before.
        CWidgetKeyEvent record(&window, 1, Context(), root.Get());
        record.dispatch = c.dispatch;
        record.state.mark = c.mark;
        EXPECT_EQ(button->OnKey(c.code, 0x10, c.state, &record), c.handled);
        if (c.handled) {
            EXPECT_EQ(button->m_actions, (std::vector<std::string>{"action(null)"}));
            // Stops the test on a mismatch, because the next lines index the first heard event.
            ASSERT_EQ(heard.Codes(), (std::vector<uint32_t>{2}));
            EXPECT_EQ(heard.m_heard[0].bag.Get(), nullptr);
            EXPECT_EQ(heard.m_heard[0].sender, button.Get());
        } else {
            EXPECT_TRUE(button->m_actions.empty());
            EXPECT_TRUE(heard.m_heard.empty());
        }
    }
}

TEST_F(CLQButtonTest, SelectOnClickLetsTheChooserSelectTheSeatBeforeTheClick)
{
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    auto chooser = std::make_unique<CWidgetSelectionChooser>(false);
    // The box gets a plain pointer and the chooser stays with the unique_ptr, so it must be taken
    // out of the box again before the test ends.
    box->SetItemData(chooser.get());
    box->SetChooserEnabled(0);
    RefPtr<QuietLeaf> inner = MakeRef<QuietLeaf>(&log, "inner");
    RefPtr<LoggingButton> selecting = MakeRef<LoggingButton>(inner.Get());
    selecting->SetSelectOnClick(true);
    IGPWidgetSeatImpl* buttonSeat = box->InsertChild(selecting.Get(), false);
    buttonSeat->SetHorzMode(1, 60);
    buttonSeat->SetVertMode(1, 20);
    HearingEventer boxHeard;
    box->AddEventer(&boxHeard, 0, false);
    Seat(box.Get(), CGPRect(10, 50, 210, 70));
    // The box's own coordinates: 200x20, the size of its seat from (10, 50) to (210, 70).
    const CGPRect boxRect(0, 0, 200, 20);
    ArrangeWidget(box.Get(), &boxRect, 0, nullptr);
    // Forgets whatever seating and arranging raised, leaving only the events of the click.
    boxHeard.m_heard.clear();

    window.m_script = {TrackEnd(20, 60)};
    Press(CGPPoint(20, 60));
    // Codes 15 and 16 come from the selection and fall between 6 and 2, so a subscriber to the
    // click already finds the seat selected.
    EXPECT_EQ(boxHeard.Codes(), (std::vector<uint32_t>{1, 6, 15, 16, 2, 3}));
    EXPECT_EQ(chooser->GetCurrentSeat(), buttonSeat);
    box->RemoveEventer(&boxHeard);
    // The chooser is destroyed before the box reference, as it was declared later; clearing the
    // item data keeps the box from pointing at a dead object.
    box->SetItemData(nullptr);
}

} // namespace
