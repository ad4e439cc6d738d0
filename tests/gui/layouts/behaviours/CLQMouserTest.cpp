/*
 * Checks how a mouser turns window input into states, cursors and events on the widget inside it.
 * A test scripts the pointer track, calls Press, Enter or MoveTo, and then reads the mouser's list
 * of states and the codes heard on the leaf. In those lists state 0 is normal, 1 hover, 2 pressed
 * with the pointer inside and 3 pressed with it outside. The later tests nest mousers, draw while
 * a press is held and drop a mouser from within its own events.
 */
#include "gui/layouts/behaviours/CLQMouser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

const CGPRect kMouserSeat{10, 10, 110, 30};
const CGPPoint kMouserInside{20, 15};
const CGPPoint kMouserOutside{200, 15};
// Outside the window: the root finds nothing there and lets the window's mouser go.
const CGPPoint kMouserGone{400, 300};

// A mouser with presses accepted around a quiet leaf whose seat lies at (10,10)-(110,30);
// a subscriber on the leaf (the event target) hears its events.
class CLQMouserTest : public BehaviourRootTest
{
protected:
    // Presses must be switched on explicitly, since a new mouser ignores them. The subscriber sits
    // on the leaf and not on the mouser, because the events are raised there.
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
        mouser = MakeRef<TestMouser>(leaf.Get());
        mouser->SetIgnorePresses(false);
        leaf->AddEventer(&heard, 0, false);
        Seat(mouser.Get(), kMouserSeat);
        Start();
    }
    void TearDown() override
    {
        leaf->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    // Answers the bag of the first event with this code, or null when there is none; an event
    // heard without a bag looks the same. The bag belongs to the heard list and must not be used
    // once that is cleared.
    IBDPropBag* BagOf(uint32_t code)
    {
        for (const HeardEvent& event : heard.m_heard) {
            if (event.code == code)
                return event.bag.Get();
        }
        return nullptr;
    }

    RefPtr<QuietLeaf> leaf;
    RefPtr<TestMouser> mouser;
    HearingEventer heard;
};

TEST_F(CLQMouserTest, AClickInPlaceRaisesPressClickAndReleaseWithTheMouseBag)
{
    window.m_script = {TrackEnd(20, 15)};
    EXPECT_TRUE(Press(kMouserInside));
    EXPECT_EQ(window.m_tracks, 1);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(BagPoint(BagOf(1), "point"), "20,15");
    // Pressed inside, then straight to hover, because the button is released while the pointer is
    // still over the mouser.
    EXPECT_EQ(mouser->m_states, (std::vector<int>{2, 1}));
    EXPECT_EQ(mouser->GetMouseState(), kMouseHover);
    // The click and the release carry the full set of mouse values. The pointer never moved, so
    // old point, point and origin are all the press point.
    for (uint32_t code : {2u, 3u}) {
        SCOPED_TRACE(code);
        IBDPropBag* bag = BagOf(code);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(BagPoint(bag, "seat_origin"), "10,10");
        EXPECT_EQ(BagRect(bag, "seat_rect"), "10,10,110,30");
        EXPECT_EQ(BagPoint(bag, "old_point"), "20,15");
        EXPECT_EQ(BagPoint(bag, "point"), "20,15");
        EXPECT_EQ(BagPoint(bag, "origin"), "20,15");
        EXPECT_TRUE(bag->GetBool("in_me"));
        EXPECT_FALSE(bag->GetBool("disable_mouse_state"));
    }
    // The mouser handles the input, yet the events name the inner widget as their sender.
    for (const HeardEvent& event : heard.m_heard)
        EXPECT_EQ(event.sender, leaf.Get());
}

TEST_F(CLQMouserTest, StatesFollowThePointerOutAndBackWhilePressed)
{
    struct Case
    {
        const char* name;
        std::vector<TrackStep> script;
        std::vector<int> states;
        std::vector<uint32_t> codes;
    };
    // Leaving the seat at x 200 changes state 2 to 3, and coming back returns it to 2. A release
    // inside ends in hover with codes 2 and 3; a release outside ends in normal, and the press
    // stays the only event.
    const Case cases[] = {
        {"back inside", {TrackMove(200, 15), TrackMove(20, 15), TrackEnd(20, 15)}, {2, 3, 2, 1}, {1, 2, 3}},
        {"released outside", {TrackMove(200, 15), TrackEnd(200, 15)}, {2, 3, 0}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only changes are logged, so the second case expects the same start although the first
        // one left the mouser hovered.
        mouser->m_states.clear();
        heard.m_heard.clear();
        window.m_script = c.script;
        Press(kMouserInside);
        EXPECT_EQ(mouser->m_states, c.states);
        EXPECT_EQ(heard.Codes(), c.codes);
    }
}

// The event's bag works in both directions: the mouser reads the flag back after the handler
// returns, and then skips the hover state although the pointer is still inside.
TEST_F(CLQMouserTest, AHandlerThatDisablesTheMouseStateEndsInStateZeroWithTheCursorRestored)
{
    heard.m_onEvent = [](uint32_t code, IBDPropBag* bag) {
        const bool on = true;
        if (code == 2)
            bag->SetBool("disable_mouse_state", &on);
    };
    window.m_script = {TrackEnd(20, 15)};
    Press(kMouserInside);
    EXPECT_EQ(mouser->GetMouseState(), kMouseNormal);
    ASSERT_FALSE(window.m_cursorLog.empty());
    EXPECT_EQ(window.m_cursorLog.back(), "std:0");
    // The press cursor was asked of the supplier with (0, 1, id).
    EXPECT_EQ(supplier.m_asked, (std::vector<std::string>{"0,1,0"}));
}

TEST_F(CLQMouserTest, APressWhileAnotherWindowHoldsTheCaptureRaisesNothing)
{
    // The capture cannot be taken, so no tracking follows. The press still counts as handled until
    // passing on is enabled, after which Press answers false.
    window.m_captureHeldElsewhere = true;
    EXPECT_TRUE(Press(kMouserInside));
    EXPECT_TRUE(heard.m_heard.empty());
    mouser->SetPassOn(true);
    EXPECT_FALSE(Press(kMouserInside));
    EXPECT_TRUE(heard.m_heard.empty());
    EXPECT_EQ(mouser->GetMouseState(), kMouseNormal);
}

// Losing the capture is not a release: neither 2 nor 3 is raised, and the mouser stays in the
// pressed state it had.
TEST_F(CLQMouserTest, ALostCaptureRunsNoEndStep)
{
    window.m_script = {TrackMove(40, 15), TrackLost()};
    Press(kMouserInside);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1}));
    EXPECT_EQ(mouser->GetMouseState(), kMousePressedIn);
}

TEST_F(CLQMouserTest, TenThousandMovesInOneDragEndOnce)
{
    // x runs from 10 to 159 and starts over, so every round leaves the seat past its right edge at
    // 110 and comes back into it.
    for (int i = 0; i < 10000; ++i)
        window.m_script.push_back(TrackMove(10 + i % 150, 15));
    window.m_script.push_back(TrackEnd(20, 15));
    Press(kMouserInside);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(mouser->GetMouseState(), kMouseHover);
}

// Drives the hover event through the publisher's ticks alone, so the test depends on no real time.
TEST_F(CLQMouserTest, HoverStateAndTheHoverEventFollowTheDelay)
{
    mouser->SetHoverDelay(5);
    EXPECT_TRUE(Enter(kMouserInside));
    EXPECT_EQ(mouser->GetMouseState(), kMouseHover);
    EXPECT_EQ(Context()->currentMouser, mouser.Get());
    // The first tick after entering sets the start. With a delay of 5, a distance of 300 is still
    // too short and 301 is enough.
    window.m_publisher.Tick(1000);
    window.m_publisher.Tick(1300);
    EXPECT_TRUE(heard.m_heard.empty());
    window.m_publisher.Tick(1301);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{8}));
    EXPECT_EQ(heard.m_heard[0].bag.Get(), nullptr);
    // Staying longer raises nothing more: there is one hover event for each stay.
    window.m_publisher.Tick(2000);
    window.m_publisher.Tick(3000);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{8}));

    // Leaving before the delay runs out cancels it.
    heard.m_heard.clear();
    Leave(kMouserGone);
    EXPECT_EQ(mouser->GetMouseState(), kMouseNormal);
    EXPECT_EQ(Context()->currentMouser, nullptr);
    Enter(kMouserInside);
    // Starts the delay for the second stay; the ticks after leaving lie far enough behind it to
    // fire if it were still running.
    window.m_publisher.Tick(4000);
    Leave(kMouserGone);
    window.m_publisher.Tick(4400);
    window.m_publisher.Tick(5000);
    EXPECT_TRUE(heard.m_heard.empty());
}

// Two different ways to take no press. The new mouser merely ignores presses and still hovers,
// while the disabled one refuses the pointer as well.
TEST_F(CLQMouserTest, ADisabledMouserAndANewOneTakeNoPresses)
{
    RefPtr<QuietLeaf> other = MakeRef<QuietLeaf>(&log, "other");
    RefPtr<TestMouser> fresh = MakeRef<TestMouser>(other.Get());
    Seat(fresh.Get(), CGPRect(10, 50, 110, 70));
    HearingEventer freshHeard;
    other->AddEventer(&freshHeard, 0, false);
    EXPECT_FALSE(Press(CGPPoint(20, 60)));
    EXPECT_EQ(window.m_tracks, 0);
    EXPECT_TRUE(Enter(CGPPoint(20, 60)));
    EXPECT_EQ(fresh->GetMouseState(), kMouseHover);

    mouser->SetEnabled(false);
    EXPECT_FALSE(Press(kMouserInside));
    EXPECT_FALSE(Enter(kMouserInside));
    EXPECT_EQ(mouser->GetMouseState(), kMouseNormal);
    EXPECT_EQ(window.m_tracks, 0);
    EXPECT_TRUE(heard.m_heard.empty());
    EXPECT_TRUE(freshHeard.m_heard.empty());
    other->RemoveEventer(&freshHeard);
}

// Presses are switched on here, so the missing inner widget is the sole reason for the refusal.
TEST_F(CLQMouserTest, WithoutInnerWidgetTheMouserIgnoresInput)
{
    RefPtr<TestMouser> empty = MakeRef<TestMouser>(nullptr);
    empty->SetIgnorePresses(false);
    Seat(empty.Get(), CGPRect(10, 50, 110, 70));
    EXPECT_FALSE(Press(CGPPoint(20, 60)));
    EXPECT_FALSE(Enter(CGPPoint(20, 60)));
    EXPECT_EQ(empty->GetMouseState(), kMouseNormal);
    EXPECT_EQ(window.m_tracks, 0);
}

TEST_F(CLQMouserTest, BadInputKindsAndButtonsChangeNothing)
{
    struct Case
    {
        const char* name;
        uint8_t kind;
        uint8_t detail;
        uint8_t second;
    };
    // Each row spoils one part of the input: an unknown kind, a button number out of range,
    // pressed and released, or an unknown pointer detail.
    const Case cases[] = {
        {"kind 0", 0, 1, 0},           {"kind 7", 7, 1, 0},
        {"button 9", 2, 9, 0},         {"button 9 released", 2, 9, 1},
        {"pointer detail 9", 3, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input(c.kind, c.detail, c.second, kMouserInside);
        EXPECT_EQ(window.m_tracks, 0);
        EXPECT_TRUE(heard.m_heard.empty());
    }
    // A wheel delta of 0x8000 on a mouser that does not scroll is not taken.
    EXPECT_FALSE(root->OnWheel(mouser.Get(), &window, &kMouserInside, 0x8000, 0));
    EXPECT_TRUE(leaf->m_scrolls.empty());
}

TEST_F(CLQMouserTest, TheWheelScrollsTheInnerWidgetOnlyForBehaviourKindOne)
{
    // A scrolling mouser (kind 1) around a plain one (kind 0) around a leaf.
    RefPtr<QuietLeaf> inner = MakeRef<QuietLeaf>(&log, "inner");
    RefPtr<TestMouser> plain = MakeRef<TestMouser>(inner.Get());
    RefPtr<TestMouser> scroller = MakeRef<TestMouser>(plain.Get());
    scroller->SetMouseBehaviour(1);
    Seat(scroller.Get(), CGPRect(10, 50, 110, 70));
    const CGPPoint point(20, 60);
    // OnWheel is given one particular mouser and does not go on to the enclosing one by itself, so
    // the test calls both in turn.
    EXPECT_FALSE(root->OnWheel(plain.Get(), &window, &point, 120, 0));
    EXPECT_TRUE(inner->m_scrolls.empty());
    // The plain one does not take it; the enclosing one scrolls its inner widget, which
    // hands the scroll down to the leaf.
    EXPECT_TRUE(root->OnWheel(scroller.Get(), &window, &point, 120, 0));
    // The wheel's 120 reaches the leaf with its sign turned, in both values.
    EXPECT_EQ(inner->m_scrolls, (std::vector<std::string>{"-120,-120,true"}));
}

// The inner mouser handles the press completely and passes it on. The outer one then adds its
// click action when the release is inside, without any tracking, events or states of its own.
TEST_F(CLQMouserTest, AnOuterMouserOnlyRunsItsClickActionForAPressPassedOn)
{
    RefPtr<QuietLeaf> deepLeaf = MakeRef<QuietLeaf>(&log, "deep");
    RefPtr<TestMouser> inner = MakeRef<TestMouser>(deepLeaf.Get());
    RefPtr<TestMouser> outer = MakeRef<TestMouser>(inner.Get());
    inner->SetIgnorePresses(false);
    inner->SetPassOn(true);
    outer->SetIgnorePresses(false);
    HearingEventer deepHeard;
    deepLeaf->AddEventer(&deepHeard, 0, false);
    Seat(outer.Get(), CGPRect(10, 50, 110, 70));
    struct Case
    {
        const char* name;
        CGPPoint end;
        std::vector<uint32_t> codes;
        int clickActions;
    };
    const Case cases[] = {
        {"released inside", CGPPoint(30, 60), {1, 2, 3}, 1},
        {"released outside", CGPPoint(200, 60), {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deepHeard.m_heard.clear();
        outer->m_clickActions = 0;
        inner->m_clickActions = 0;
        window.m_tracks = 0;
        window.m_script = {TrackEnd(c.end.x, c.end.y)};
        EXPECT_TRUE(Press(CGPPoint(20, 60)));
        // Both mousers accept presses, but the button is tracked once.
        EXPECT_EQ(window.m_tracks, 1);
        EXPECT_EQ(deepHeard.Codes(), c.codes);
        EXPECT_EQ(outer->m_clickActions, c.clickActions);
        // Not cleared between the cases, so this covers both of them.
        EXPECT_EQ(outer->m_states, std::vector<int>{});
    }
    deepLeaf->RemoveEventer(&deepHeard);
}

// The follower lies innermost under the pointer, yet the window's slot goes to the mouser around
// it, and the follower copies each state that one takes.
TEST_F(CLQMouserTest, AFollowingMouserLeavesTheSlotToTheOuterAndTakesItsState)
{
    RefPtr<QuietLeaf> deepLeaf = MakeRef<QuietLeaf>(&log, "deep");
    RefPtr<TestMouser> follower = MakeRef<TestMouser>(deepLeaf.Get());
    RefPtr<TestMouser> outer = MakeRef<TestMouser>(follower.Get());
    follower->SetFollowOuter(true);
    outer->SetIgnorePresses(false);
    Seat(outer.Get(), CGPRect(10, 50, 110, 70));
    EXPECT_TRUE(Enter(CGPPoint(20, 60)));
    EXPECT_EQ(Context()->currentMouser, outer.Get());
    EXPECT_EQ(follower->GetMouseState(), kMouseHover);
    EXPECT_TRUE(MoveTo(CGPPoint(25, 60)));
    EXPECT_EQ(Context()->currentMouser, outer.Get());
    window.m_script = {TrackMove(200, 60), TrackEnd(200, 60)};
    Press(CGPPoint(25, 60));
    // Hover on entering, pressed inside, pressed outside at x 200, and normal after the release
    // there. The move to (25,60) adds no entry because the state was already hover.
    EXPECT_EQ(outer->m_states, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(follower->GetMouseState(), outer->GetMouseState());
    EXPECT_EQ(follower->m_states.back(), 0);
}

// The pressed state must reach what is drawn inside the mouser and no further. The second leaf is
// drawn in the same pass, so a state left in place after the mouser would show on it.
TEST_F(CLQMouserTest, TheInnerWidgetDrawsWithThePressedStateWhileThePressIsHeld)
{
    RefPtr<QuietLeaf> after = MakeRef<QuietLeaf>(&log, "after");
    Seat(after.Get(), CGPRect(10, 50, 110, 70));
    // Draws the whole tree in the middle of the press, the one moment when the mouser is in its
    // pressed state.
    window.m_duringTrack = [&] {
        const CGPRect all(0, 0, 300, 200);
        root->Draw(&window.m_surface, &all);
    };
    leaf->m_drawStates.clear();
    after->m_drawStates.clear();
    window.m_script = {TrackEnd(20, 15)};
    Press(kMouserInside);
    ASSERT_FALSE(leaf->m_drawStates.empty());
    EXPECT_EQ(leaf->m_drawStates.front().mouseState, kMousePressedIn);
    ASSERT_FALSE(after->m_drawStates.empty());
    EXPECT_EQ(after->m_drawStates.front().mouseState, kMouseNormal);
}

TEST_F(CLQMouserTest, TheMouseStateQueryAnswersTheMousersState)
{
    Enter(kMouserInside);
    WidgetStateRecord state;
    // A start value that is none of the mouser's states, so the check fails if the query writes
    // nothing.
    state.mouseState = 9;
    // The leaf puts the question to its parent, which is the mouser.
    leaf->NotifyParentShort(0x40, &state, 0);
    EXPECT_EQ(state.mouseState, kMouseHover);
}

// The window keeps its current mouser in a slot, so a mouser that is destroyed while hovered has
// to clear that slot itself.
TEST_F(CLQMouserTest, ADestroyedMouserLeavesNoWindowSlot)
{
    Enter(kMouserInside);
    ASSERT_EQ(Context()->currentMouser, mouser.Get());
    leaf->RemoveEventer(&heard);
    // Drops the reference held through the seat; the assignment below then drops the fixture's,
    // and that ends the mouser.
    top->Clear();
    mouser = nullptr;
    EXPECT_EQ(Context()->currentMouser, nullptr);
    CWidgetTemps* temps = GetWidgetRegistry()->GetTemps();
    EXPECT_EQ(temps->GetMousers()->GetCount(), 0);
    // Subscribed again because the fixture's TearDown removes this subscriber.
    leaf->AddEventer(&heard, 0, false);
}

// The mouser loses its seat and its last outside reference inside its own event, while Press is
// still running, and must get through the rest of the press.
TEST_F(CLQMouserTest, HandlersThatDropTheMouserMidPressLeaveNoDanglingUse)
{
    struct Case
    {
        const char* name;
        uint32_t dropAt;
    };
    for (const Case& c : {Case{"removed at the press", 1}, Case{"last reference dropped at the click", 2}}) {
        SCOPED_TRACE(c.name);
        // The previous case has destroyed the mouser, so it is built anew around the leaf, which
        // the fixture still holds.
        if (!mouser) {
            mouser = MakeRef<TestMouser>(leaf.Get());
            mouser->SetIgnorePresses(false);
            Seat(mouser.Get(), kMouserSeat);
        }
        heard.m_heard.clear();
        heard.m_onEvent = [&](uint32_t code, IBDPropBag*) {
            if (code == c.dropAt) {
                top->Clear();
                mouser = nullptr;
            }
        };
        window.m_script = {TrackMove(30, 15), TrackEnd(30, 15)};
        Press(kMouserInside);
        // The pointer is reset in the handler alone, so this also proves that the awaited event
        // was raised.
        EXPECT_FALSE(mouser);
        // The handler refers to this round's case by reference and must not outlast it.
        heard.m_onEvent = nullptr;
    }
}

// Separates the state a mouser has from the state it shows. The pointer belongs to the inner
// mouser in both cases, and the outer one keeps state normal throughout.
TEST_F(CLQMouserTest, AnOuterMouserDrawsHoveredWhileAMouserInsideHoldsThePointer)
{
    RefPtr<QuietLeaf> deepLeaf = MakeRef<QuietLeaf>(&log, "deep");
    RefPtr<TestMouser> inner = MakeRef<TestMouser>(deepLeaf.Get());
    RefPtr<RootBox> holder = MakeRef<RootBox>(nullptr, "holder");
    // Measured within the holder, so in the window the inner mouser covers x 10 to 60 and y 50 to
    // 70, which contains the point entered below.
    holder->Add(inner.Get(), CGPRect(0, 0, 50, 20));
    RefPtr<TestMouser> outer = MakeRef<TestMouser>(holder.Get());
    Seat(outer.Get(), CGPRect(10, 50, 110, 70));
    const CGPRect all(0, 0, 300, 200);
    struct Case
    {
        const char* name;
        bool follows;
        uint8_t shown;
    };
    for (const Case& c :
         {Case{"hover follows descendants", true, kMouseHover}, Case{"plain", false, kMouseNormal}}) {
        SCOPED_TRACE(c.name);
        outer->SetHoverFollowsDescendants(c.follows);
        Enter(CGPPoint(20, 60));
        ASSERT_EQ(Context()->currentMouser, inner.Get());
        EXPECT_EQ(outer->GetMouseState(), kMouseNormal);
        holder->m_drawStates.clear();
        root->Draw(&window.m_surface, &all);
        ASSERT_FALSE(holder->m_drawStates.empty());
        EXPECT_EQ(holder->m_drawStates.front().mouseState, c.shown);
        WidgetStateRecord state;
        // The query from inside gives the same answer as the draw, so a widget that asks and a
        // widget that is drawn agree.
        holder->NotifyParentShort(0x40, &state, 0);
        EXPECT_EQ(state.mouseState, c.shown);
    }
    holder->Clear();
}

// A parent that plays one role and logs the roles it is asked.
class RolePlayingParent final : public TestContainer
{
public:
    // Logs every role asked, so a test can also see which questions never reached the parent.
    bool HasRole(uint32_t role) override
    {
        m_asked.push_back(role);
        return role == 5;
    }
    std::vector<uint32_t> m_asked;
};

// Builds the chain by hand, without a window or a root. The mouser answers kRoleInMouser itself
// and hands other roles to its parent.
TEST(CLQMouserRoleTest, AMouserEnclosesWhatItHoldsAndAsksItsParentTheOtherRoles)
{
    RefPtr<RolePlayingParent> parent = MakeRef<RolePlayingParent>();
    RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
    RefPtr<TestMouser> mouser = MakeRef<TestMouser>(leaf.Get());
    // Alone: role 0 is the mouser's own answer, another role finds no parent.
    EXPECT_TRUE(mouser->HasRole(kRoleInMouser));
    // There is nobody to ask yet. The same question answers true once the parent is adopted below.
    EXPECT_FALSE(mouser->HasRole(5));
    // A behaviour around the mouser asks its way down to it; a plain widget never says yes.
    RefPtr<TestBehaviour> around = MakeRef<TestBehaviour>(mouser.Get());
    EXPECT_TRUE(around->HasRole(kRoleInMouser));
    EXPECT_FALSE(leaf->HasRole(kRoleInMouser));
    // Takes the mouser out of the behaviour before it is given to another parent.
    around->SetInnerWidget(nullptr);

    parent->Adopt(mouser.Get());
    EXPECT_TRUE(mouser->HasRole(kRoleInMouser));
    EXPECT_TRUE(mouser->HasRole(5));
    EXPECT_FALSE(mouser->HasRole(6));
    EXPECT_EQ(parent->m_asked, (std::vector<uint32_t>{5, 6})) << "role 0 never climbs";
    parent->Drop(mouser.Get());
}

} // namespace
