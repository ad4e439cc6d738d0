/*
 * Tests a layout that keeps floating child seats in a stacking order and tracks which of them are
 * active, shown, minimized or maximized. The leaves write their draws and state notices into one
 * log and a subscriber adds the events they fire, so a single comparison covers both what happened
 * and in what order. The container around the layout records the requests that reach it. A typical
 * test prepares its seats silently, clears the log, makes a call and compares the log, the
 * stacking order and the active seats. Rectangles are worked out by Arrange, so checks of
 * placement need it after a change.
 */
#include "gui/layouts/fore/CLKLayoutFore.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetEventer.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/layouts/fore/CWidgetSeatForeNodeUserPtr.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/layouters/CLQForeLayouterDefault.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

using ForeLog = std::vector<std::string>;

// A leaf of fixed size that logs, into a log shared by the test, its draws ("A.draw"), the
// state notifications its seat tells it ("A.notice5:1,0") and the events it is fired
// ("A.event9", through a subscriber).
class ForeLeaf final : public FixedLeaf
{
public:
    ForeLeaf(ForeLog* log, const std::string& name, int32_t width, int32_t height)
        : FixedLeaf(nullptr, name, width, height), m_foreLog(log)
    {
    }

    bool OnDrawChildren(IGPSurface*, const CGPRect*, WidgetDrawContext*) override
    {
        m_foreLog->push_back(m_name + ".draw");
        return true;
    }
    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override
    {
        m_foreLog->push_back(m_name + ".notice" + std::to_string(code) + ":" + std::to_string(a) + "," +
                             std::to_string(b));
    }

    ForeLog* m_foreLog;
};

// Logs every event its widgets fire as "<name>.event<code>"; handles none.
class ForeEventLogger final : public IGPWidgetEventer
{
public:
    explicit ForeEventLogger(ForeLog* log) : m_log(log) {}

    uint64_t GetId() override { return 0xF0E; }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag*, IQXVObject**) override
    {
        // The sender is first cast down to the widget implementation, from which the dynamic cast
        // can look for a leaf. Anything else is logged as "?" instead of being dropped.
        auto* leaf = dynamic_cast<FixedLeaf*>(static_cast<IGPWidgetImpl*>(sender));
        m_log->push_back((leaf != nullptr ? leaf->m_name : std::string("?")) + ".event" +
                         std::to_string(code));
        return false;
    }

private:
    ForeLog* m_log;
};

const CGPRect kForeArea{0, 0, 200, 100};

// A fore layout seated in a container that records the requests reaching it, and leaves
// that log into one log.
class CLKLayoutForeTest : public WidgetTest
{
protected:
    void SetUp() override { parent->Adopt(fore.Get()); }
    void TearDown() override
    {
        parent->Drop(fore.Get());
        WidgetTest::TearDown();
    }

    // The leaf is subscribed before it is seated, so no event fired by the seating is missed. The
    // fixture keeps a reference in leaves, in the order of adding, so leaves[0] is the first leaf
    // added wherever its seat stands in the stack.
    IGPWidgetSeatImpl* Add(const std::string& name, int32_t width = 40, int32_t height = 20)
    {
        leaves.push_back(MakeRef<ForeLeaf>(&log, name, width, height));
        leaves.back()->AddEventer(&events, 0, false);
        return fore->InsertChild(leaves.back().Get(), false);
    }
    // The seat floats at the rectangle and is shown (silently).
    void ShowAt(IGPWidgetSeatImpl* seat, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        fore->SetSeatRect(seat, x, y, width, height);
        fore->ShowSeat(seat, true, true);
    }
    // A, B and C shown, A and B active (not exclusive, B in front), C exclusive and not
    // active: the list reads A's divider... B, A, C from the front.
    std::vector<IGPWidgetSeatImpl*> ThreeWithTwoActive()
    {
        // Seats start out exclusive, and showing one activates it. C is therefore deactivated
        // again after it is shown, and A and B lose the exclusive bit before they are shown;
        // otherwise showing B would deactivate A and only one seat would be active.
        std::vector<IGPWidgetSeatImpl*> seats{Add("A"), Add("B"), Add("C")};
        fore->ShowSeat(seats[2], true, true);
        fore->ActivateSeat(seats[2], false, true);
        fore->SetSeatExclusive(seats[0], false);
        fore->SetSeatExclusive(seats[1], false);
        fore->ShowSeat(seats[0], true, true);
        fore->ShowSeat(seats[1], true, true);
        // Silent calls hold back the events but still write state notices, so the preparation has
        // left entries that must go before a test compares the log.
        log.clear();
        parent->m_requests.clear();
        return seats;
    }
    // The names of the child seats from the front, dividers as "|".
    std::vector<std::string> Order()
    {
        std::vector<std::string> names;
        for (IGPWidgetSeatImpl* seat = fore->GetFirstSeat(); seat != nullptr; seat = fore->GetNextSeat(seat))
            names.push_back(seat->GetWidget() != nullptr ? NameIn(seat) : "|");
        return names;
    }
    int Redraws()
    {
        int count = 0;
        for (uint8_t code : parent->m_requests)
            count += code == kRequestRedraw ? 1 : 0;
        return count;
    }
    void Arrange() { ArrangeWidget(fore.Get(), &kForeArea, 0, nullptr); }
    // Goes through the layout's hit test, which finds the child under the point and, for a press,
    // also activates its seat. The result is the child's widget, or null where nothing is
    // answered.
    IGPWidgetImpl* Press(int32_t x, int32_t y, uint8_t kind = kInputButton)
    {
        CWidgetInputEvent event{kind, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.surface = &spy;
        const CGPPoint point(x, y);
        return fore->ChildAt(&point, false, &event);
    }
    // Empties the log first, so the answer holds this one drawing only, and entries a test still
    // wants to compare must be read before the call. The log is returned as a copy.
    ForeLog Draw()
    {
        log.clear();
        WidgetDrawContext context;
        context.clip = kForeArea;
        context.rect = kForeArea;
        context.state.enabled = 1;
        (void)fore->DrawInRect(&spy, &kForeArea, &context);
        return log;
    }

    // Members are destroyed in reverse order. The subscriber and the leaves keep plain pointers to
    // this log, so it has to stand before them and before the layout that holds the leaves.
    ForeLog log;
    ForeEventLogger events{&log};
    SpySurface spy;
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<CLKLayoutFore> fore = MakeRef<CLKLayoutFore>();
    std::vector<RefPtr<ForeLeaf>> leaves;
};

TEST_F(CLKLayoutForeTest, AnExclusiveActivationDeactivatesTheOthersInStackingOrder)
{
    std::vector<IGPWidgetSeatImpl*> seats = ThreeWithTwoActive();
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "B", "A", "C"}));
    EXPECT_EQ(fore->GetActiveCount(), 2);

    fore->ActivateSeat(seats[2], true, false);
    // Both active seats are told 1,0 from the front backwards, then both fire event 9, and only
    // then is C told 0,1 and fires event 10. C moves to the front while B and A keep their order,
    // so B, A, C becomes C, B, A.
    EXPECT_EQ(log, (ForeLog{"B.notice5:1,0", "A.notice5:1,0", "B.event9", "A.event9", "C.notice5:0,1",
                            "C.event10"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "C", "B", "A"}));
    EXPECT_EQ(fore->GetActiveWidget(), leaves[2].Get());
    EXPECT_FALSE(fore->IsSeatActive(seats[0]));
    EXPECT_FALSE(fore->IsSeatActive(seats[1]));
    EXPECT_TRUE(fore->IsSeatActive(seats[2]));
    EXPECT_EQ(fore->GetActiveCount(), 1);
    EXPECT_TRUE(fore->IsListedActive(seats[2]));
    // Three seats change state, but the container is asked to redraw just once.
    EXPECT_EQ(Redraws(), 1);
}

TEST_F(CLKLayoutForeTest, SilentActivationAndReactivationFireNoEvents)
{
    std::vector<IGPWidgetSeatImpl*> seats = ThreeWithTwoActive();
    fore->ActivateSeat(seats[2], true, true);
    EXPECT_EQ(log, (ForeLog{"B.notice5:1,0", "A.notice5:1,0", "C.notice5:0,1"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "C", "B", "A"}));
    EXPECT_EQ(fore->GetActiveWidget(), leaves[2].Get());

    // An already active seat only moves to the front of its group.
    fore->SetSeatExclusive(seats[2], false);
    // The exclusive activation of C had made B inactive, so this call really activates B and turns
    // C, B, A into B, C, A. C has lost its exclusive bit and stays active beside it, which is why
    // the next call finds C already active, logs nothing and only moves it forward.
    fore->ActivateSeat(seats[1], true, false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "B", "C", "A"}));
    log.clear();
    fore->ActivateSeat(seats[2], true, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "C", "B", "A"}));
    EXPECT_TRUE(fore->IsSeatActive(seats[1]));
    EXPECT_TRUE(fore->IsSeatActive(seats[2]));
}

TEST_F(CLKLayoutForeTest, APressActivatesInPlaceUnlessTheSeatRefuses)
{
    IGPWidgetSeatImpl* a = Add("A");
    IGPWidgetSeatImpl* b = Add("B");
    ShowAt(a, 0, 0, 40, 20);
    ShowAt(b, 50, 0, 40, 20);
    // Showing B has activated it, so it is made inactive here; otherwise the press could not prove
    // that a refusing seat stays inactive.
    fore->ActivateSeat(b, false, true);
    fore->SetSeatNoActivate(b, true);
    Arrange();
    log.clear();

    // The refusal concerns activation alone: the point still finds B's leaf, which can go on to
    // handle the press.
    EXPECT_EQ(Press(60, 10), leaves[1].Get());
    EXPECT_FALSE(fore->IsSeatActive(b));
    EXPECT_TRUE(log.empty());

    fore->ActivateSeat(a, false, true);
    log.clear();
    EXPECT_EQ(Press(10, 10), leaves[0].Get());
    EXPECT_TRUE(fore->IsSeatActive(a));
    EXPECT_EQ(log, (ForeLog{"A.notice5:0,1", "A.event10"}));

    // A click outside only activates: nothing is answered.
    fore->SetSeatNoActivate(b, false);
    EXPECT_EQ(Press(60, 10, kInputClickOutside), nullptr);
    EXPECT_TRUE(fore->IsSeatActive(b));
    EXPECT_EQ(Press(150, 80), nullptr);
}

TEST_F(CLKLayoutForeTest, MaximizeAndRestoreKeepTheRectangleAndTellTheWidget)
{
    IGPWidgetSeatImpl* a = Add("A");
    fore->SetSeatRect(a, 10, 5, 40, 20);
    fore->ShowSeat(a, true, true);
    Arrange();
    EXPECT_EQ(RectOf(a), CGPRect(10, 5, 50, 25));
    log.clear();

    fore->MaximizeSeat(a, kForeAxisBoth);
    EXPECT_EQ(a->GetArrangeType(0), 2);
    EXPECT_EQ(a->GetArrangeType(1), 2);
    // SetSeatRect takes a position and a size, while the rectangle is kept as edges: 40 by 20 at
    // (10, 5) becomes (10, 5, 50, 25). Maximizing saves it so that restoring can bring it back.
    EXPECT_EQ(static_cast<CWidgetSeatForeNode*>(a)->SavedRect(), CGPRect(10, 5, 50, 25));
    EXPECT_TRUE(fore->IsSeatMaximized(a, kForeAxisBoth));
    EXPECT_EQ(log, (ForeLog{"A.notice14:0,0"}));
    Arrange();
    EXPECT_EQ(RectOf(a), kForeArea);

    log.clear();
    fore->RestoreSeat(a, kForeAxisBoth);
    // Restoring moves the saved rectangle back at once and leaves the saved one empty. The
    // rectangle the seat really occupies follows only with the next Arrange.
    EXPECT_EQ(static_cast<CWidgetSeatForeNode*>(a)->FloatRect(), CGPRect(10, 5, 50, 25));
    EXPECT_EQ(static_cast<CWidgetSeatForeNode*>(a)->SavedRect(), CGPRect());
    EXPECT_FALSE(fore->IsSeatMaximized(a, kForeAxisHorz));
    EXPECT_FALSE(fore->IsSeatMaximized(a, kForeAxisVert));
    EXPECT_EQ(log, (ForeLog{"A.notice13:0,0"}));
    Arrange();
    EXPECT_EQ(RectOf(a), CGPRect(10, 5, 50, 25));

    // Placing a seat maximized on both axes ends the maximized state.
    fore->MaximizeSeat(a, kForeAxisBoth);
    // Cleared after the maximizing, whose code 14 would otherwise stand before the code 13
    // expected here.
    log.clear();
    fore->SetSeatPosition(a, 3, 4);
    EXPECT_FALSE(fore->IsSeatMaximized(a, kForeAxisHorz));
    EXPECT_FALSE(fore->IsSeatMaximized(a, kForeAxisVert));
    EXPECT_EQ(log, (ForeLog{"A.notice13:0,0"}));
    // One axis alone is no maximized window: no code 13.
    fore->MaximizeSeat(a, kForeAxisVert);
    log.clear();
    fore->SetSeatRect(a, 0, 0, 10, 10);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(fore->IsSeatMaximized(a, kForeAxisVert));
}

TEST_F(CLKLayoutForeTest, APositionedSeatWithoutARectangleTakesItsMeasuredSize)
{
    IGPWidgetSeatImpl* a = Add("A", 40, 20);
    fore->SetSeatPosition(a, 10, 5);
    fore->ShowSeat(a, true, true);
    Arrange();
    // Only the position was given, so the leaf's own 40 by 20 is added to it: 10 + 40 = 50 and 5 +
    // 20 = 25.
    EXPECT_EQ(RectOf(a), CGPRect(10, 5, 50, 25));
    // A rectangle set with a position keeps its size and moves to the position.
    fore->SetSeatRect(a, 0, 0, 30, 12);
    fore->SetSeatPosition(a, 7, 8);
    Arrange();
    // The size of 30 by 12 from the set rectangle wins over the measured one: 7 + 30 = 37 and 8 +
    // 12 = 20.
    EXPECT_EQ(RectOf(a), CGPRect(7, 8, 37, 20));
}

TEST_F(CLKLayoutForeTest, RemovingTheActiveSeatActivatesTheNext)
{
    IGPWidgetSeatImpl* a = Add("A");
    IGPWidgetSeatImpl* b = Add("B");
    fore->ShowSeat(b, true, true);
    // A is shown last and is exclusive, so it stands in front as the one active seat and B is
    // inactive behind it.
    fore->ShowSeat(a, true, true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "A", "B"}));
    // Keeps the seat alive beyond its removal, so that the layout can still be asked about it.
    RefPtr<IGPWidgetSeatImpl> removed(a);
    log.clear();
    fore->RemoveSeat(a);
    EXPECT_FALSE(fore->IsListedActive(removed.Get()));
    EXPECT_TRUE(fore->IsSeatActive(b));
    EXPECT_TRUE(fore->IsListedActive(b));
    // Only the seat that takes over is told and fires; the removed one writes no notice and no
    // event.
    EXPECT_EQ(log, (ForeLog{"B.notice5:0,1", "B.event10"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "B"}));
}

// Every seat that leaves the layout leaves its active list, so a later exclusive
// activation notifies no freed seat (the sanitizers would catch one).
TEST_F(CLKLayoutForeTest, TheDropAllLeavesNoFreedSeatAmongTheActive)
{
    IGPWidgetSeatImpl* a = Add("A");
    IGPWidgetSeatImpl* b = Add("B");
    // Without the exclusive bit both seats become active, so the list holds two entries that the
    // removal must take out.
    fore->SetSeatExclusive(a, false);
    fore->SetSeatExclusive(b, false);
    fore->ShowSeat(a, true, true);
    fore->ShowSeat(b, true, true);
    EXPECT_EQ(fore->GetActiveCount(), 2);
    fore->RemoveAllChildren(true);
    // Gives up the fixture's own references, so the removed leaves are not kept alive by the test.
    // It also makes leaves[0] stand for C further down.
    leaves.clear();
    EXPECT_EQ(fore->GetActiveCount(), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"|"}));

    log.clear();
    IGPWidgetSeatImpl* c = Add("C");
    // C is exclusive by default, so its activation goes through the seats still listed as active;
    // a seat left over from the removal would be reached here.
    fore->ShowSeat(c, true, false);
    EXPECT_EQ(log, (ForeLog{"C.notice5:0,1", "C.event10"}));
    EXPECT_EQ(fore->GetActiveWidget(), leaves[0].Get());
}

TEST_F(CLKLayoutForeTest, ALayoutGoneWithActiveSeatsLeavesTheBarEmpty)
{
    RefPtr<TestList> bar = MakeRef<TestList>();
    // A layout of the test's own, held by this one reference. The fixture's layout is also held by
    // its container and would not go away when a single reference is dropped.
    RefPtr<CLKLayoutFore> other = MakeRef<CLKLayoutFore>();
    other->SetMinimizedBar(bar.Get());
    RefPtr<ForeLeaf> leaf = MakeRef<ForeLeaf>(&log, "A", 10, 10);
    RefPtr<ForeLeaf> icon = MakeRef<ForeLeaf>(&log, "icon", 10, 10);
    IGPWidgetSeatImpl* seat = other->InsertChild(leaf.Get(), false);
    other->SetSeatIcon(seat, icon.Get());
    other->ShowSeat(seat, true, true);
    other->MinimizeSeat(seat);
    EXPECT_EQ(ChildNames(bar.Get()), (std::vector<std::string>{"icon"}));
    // Dropping the last reference destroys the layout while its seat is still minimized. The bar
    // lives on, so the layout has to take the icon out of it on the way.
    other = nullptr;
    EXPECT_TRUE(ChildNames(bar.Get()).empty());
}

TEST_F(CLKLayoutForeTest, AMinimizedSeatIsNeitherDrawnNorHitAndItsIconStandsInTheBar)
{
    RefPtr<TestList> bar = MakeRef<TestList>();
    RefPtr<ForeLeaf> icon = MakeRef<ForeLeaf>(&log, "icon", 10, 10);
    fore->SetMinimizedBar(bar.Get());
    IGPWidgetSeatImpl* a = Add("A");
    IGPWidgetSeatImpl* b = Add("B");
    fore->SetSeatRect(a, 0, 0, 40, 20);
    fore->SetSeatRect(b, 100, 0, 40, 20);
    fore->SetSeatIcon(a, icon.Get());
    EXPECT_EQ(fore->FindSeatByIcon(icon.Get()), a);
    fore->ShowSeat(b, true, true);
    fore->ShowSeat(a, true, true);
    Arrange();
    // Drawing starts at the back. A was shown last and stands in front, so it is drawn after B.
    EXPECT_EQ(Draw(), (ForeLog{"B.draw", "A.draw"}));

    log.clear();
    fore->MinimizeSeat(a);
    EXPECT_TRUE(fore->IsSeatMinimized(a));
    EXPECT_FALSE(fore->IsSeatActive(a));
    // Minimizing takes no silent argument, so event 9 is fired as well. Unlike the removal of an
    // active seat it activates no other: B writes nothing.
    EXPECT_EQ(log, (ForeLog{"A.notice5:1,0", "A.event9"}));
    EXPECT_EQ(ChildNames(bar.Get()), (std::vector<std::string>{"icon"}));
    EXPECT_EQ(Draw(), (ForeLog{"B.draw"}));
    EXPECT_EQ(Press(10, 10), nullptr);
    // Minimizing again does not put a second icon into the bar.
    fore->MinimizeSeat(a);
    EXPECT_EQ(ChildNames(bar.Get()), (std::vector<std::string>{"icon"}));

    fore->UnminimizeSeat(a);
    EXPECT_FALSE(fore->IsSeatMinimized(a));
    // Coming back from the bar also activates the seat and leaves it in front, so the next drawing
    // ends with A again.
    EXPECT_TRUE(fore->IsSeatActive(a));
    EXPECT_TRUE(ChildNames(bar.Get()).empty());
    EXPECT_EQ(Draw(), (ForeLog{"B.draw", "A.draw"}));
}

TEST_F(CLKLayoutForeTest, ATopGroupSeatKeepsADividerThatEndsTheFrontGroup)
{
    IGPWidgetSeatImpl* a = Add("A");
    IGPWidgetSeatImpl* b = Add("B");
    fore->SetSeatRect(a, 0, 0, 40, 20);
    fore->SetSeatRect(b, 100, 0, 40, 20);
    fore->ShowSeat(b, true, true);
    fore->SetSeatExclusive(a, false);
    fore->ShowSeat(a, true, true);
    // Showing A has activated it. It is made inactive so that B is the only active seat and can be
    // seen to drop out once the divider stands between them.
    fore->ActivateSeat(a, false, true);
    Arrange();
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "A", "B"}));
    EXPECT_EQ(fore->GetActiveWidget(), leaves[1].Get());

    fore->SetSeatTopGroup(a, true);
    EXPECT_TRUE(fore->IsSeatTopGroup(a));
    // The new divider stands right behind A and cuts B off from the front group. B is then no
    // longer reported as the active widget, and the press at (110, 10), though inside B's
    // rectangle, finds nothing; A in front of the divider is still found.
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "A", "|", "B"}));
    EXPECT_EQ(fore->GetActiveWidget(), nullptr);
    EXPECT_EQ(Press(110, 10), nullptr);
    EXPECT_EQ(Press(10, 10, kInputWheel), leaves[0].Get());
    // Setting it again keeps the one divider.
    fore->SetSeatTopGroup(a, true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "A", "|", "B"}));

    fore->SetSeatTopGroup(a, false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"|", "A", "B"}));
    // B is reported again without a new activation: taking the divider away is enough.
    EXPECT_EQ(fore->GetActiveWidget(), leaves[1].Get());
    EXPECT_EQ(Press(110, 10, kInputWheel), leaves[1].Get());
}

TEST_F(CLKLayoutForeTest, DrawingGoesFromTheBackAndShowsOnlyTheActiveLook)
{
    IGPWidgetSeatImpl* a = Add("A");
    IGPWidgetSeatImpl* b = Add("B");
    IGPWidgetSeatImpl* hidden = Add("C");
    fore->SetSeatRect(a, 0, 0, 40, 20);
    fore->SetSeatRect(b, 20, 0, 40, 20);
    // The rectangle is the same as A's, but this seat is never shown, so it must not appear in the
    // drawing.
    fore->SetSeatRect(hidden, 0, 0, 40, 20);
    fore->ShowSeat(b, true, true);
    fore->ShowSeat(a, true, true);
    Arrange();
    EXPECT_EQ(Draw(), (ForeLog{"B.draw", "A.draw"}));
    EXPECT_FALSE(fore->IsSeatShown(hidden));
    // Hiding a seat also ends its active state, although no call asks for that.
    fore->ShowSeat(a, false, true);
    EXPECT_FALSE(fore->IsSeatActive(a));
    EXPECT_EQ(Draw(), (ForeLog{"B.draw"}));
}

TEST_F(CLKLayoutForeTest, TheWindowsDeactivationDeactivatesEverySeat)
{
    std::vector<IGPWidgetSeatImpl*> seats = ThreeWithTwoActive();
    fore->OnStateChanged(7, 1, 0);
    // Here each seat is told and fires its event before the next one is reached. An exclusive
    // activation instead tells all the seats it deactivates first and fires their events
    // afterwards.
    EXPECT_EQ(log, (ForeLog{"B.notice5:1,0", "B.event9", "A.notice5:1,0", "A.event9"}));
    EXPECT_EQ(fore->GetActiveCount(), 0);
    EXPECT_EQ(Redraws(), 1);
    // With b set nothing is fired; code 5 stops at the layout.
    fore->ActivateSeat(seats[0], true, true);
    log.clear();
    // The last argument is passed on as the last number of the notice, so the seat is told 1,1
    // where the call above gave 1,0.
    fore->OnStateChanged(7, 1, 1);
    EXPECT_EQ(log, (ForeLog{"A.notice5:1,1"}));
    fore->OnStateChanged(kForeNoticeActive, 1, 0);
    // The log was not cleared, so the unchanged single entry shows that this code reached no leaf.
    EXPECT_EQ(log, (ForeLog{"A.notice5:1,1"}));
}

TEST_F(CLKLayoutForeTest, UserPointerSeatsCarryTheirValue)
{
    leaves.push_back(MakeRef<ForeLeaf>(&log, "A", 10, 10));
    // The second argument chooses the kind of seat: true gives one that carries a user value,
    // starting at 0, while Add passes false and gets a plain seat.
    IGPWidgetSeatImpl* seat = fore->InsertChild(leaves.back().Get(), true);
    auto* user = dynamic_cast<CWidgetSeatForeNodeUserPtr*>(seat);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetUserValue(), 0u);
    user->SetUserValue(0xC0FFEE);
    EXPECT_EQ(user->GetUserValue(), 0xC0FFEEu);
    EXPECT_EQ(dynamic_cast<CWidgetSeatForeNodeUserPtr*>(Add("B")), nullptr);
    fore->SetSeatUserByte(seat, 200);
    // A value above 127 shows that the byte comes back unsigned.
    EXPECT_EQ(fore->GetSeatUserByte(seat), 200);
}

TEST_F(CLKLayoutForeTest, ALayouterHandedInIsNeverFreed)
{
    IGPLayouterFore* made = fore->GetLayouter();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(fore->OwnsLayouter());
    // Handing the layout its own layouter back must neither free it nor end the ownership.
    fore->SetLayouter(made);
    EXPECT_EQ(fore->GetLayouter(), made);
    EXPECT_TRUE(fore->OwnsLayouter());
    CLQForeLayouterDefault outside;
    fore->SetLayouter(&outside);
    EXPECT_FALSE(fore->OwnsLayouter());
    EXPECT_EQ(fore->GetLayouter(), &outside);
    // The outside layouter lives on the test's stack and is gone before the fixture's layout is,
    // so the layout has to let go of it here.
    fore->SetLayouter(nullptr);
    EXPECT_NE(fore->GetLayouter(), &outside);
}

TEST_F(CLKLayoutForeTest, BadSeatsAxesAndAnchorsChangeNothing)
{
    RefPtr<CLKLayoutFore> other = MakeRef<CLKLayoutFore>();
    RefPtr<ForeLeaf> stranger = MakeRef<ForeLeaf>(&log, "X", 5, 5);
    IGPWidgetSeatImpl* foreign = other->InsertChild(stranger.Get(), false);
    // A layout without children still has one divider at the front, so the first seat is no child
    // and serves as a bad argument beside null and a seat of another layout.
    IGPWidgetSeatImpl* divider = fore->GetFirstSeat();
    IGPWidgetSeatImpl* a = Add("A");
    fore->ShowSeat(a, true, true);
    log.clear();
    const std::vector<std::string> before = Order();
    for (IGPWidgetSeatImpl* bad : {static_cast<IGPWidgetSeatImpl*>(nullptr), foreign, divider}) {
        fore->ActivateSeat(bad, true, false);
        fore->ShowSeat(bad, true, false);
        fore->RemoveSeat(bad);
        fore->MinimizeSeat(bad);
        fore->UnminimizeSeat(bad);
        fore->MaximizeSeat(bad, kForeAxisBoth);
        fore->RestoreSeat(bad, kForeAxisBoth);
        fore->SetSeatPosition(bad, 1, 1);
        fore->SetSeatRect(bad, 1, 1, 1, 1);
        fore->SetSeatAnchor(bad, 7, true);
        fore->ClearSeatAnchor(bad);
        fore->ClearSeatPosition(bad);
        fore->ResetSeatRect(bad);
        fore->SetSeatInsets(bad, 255, 255, 255, 255);
        fore->SetSeatExclusive(bad, false);
        fore->SetSeatTopGroup(bad, true);
        fore->SetSeatNoActivate(bad, true);
        fore->SetSeatUserByte(bad, 9);
        fore->SetSeatIcon(bad, stranger.Get());
        fore->PlaceDivider(bad);
        EXPECT_FALSE(fore->IsSeatActive(bad));
        EXPECT_FALSE(fore->IsSeatShown(bad));
        EXPECT_FALSE(fore->IsSeatExclusive(bad));
        EXPECT_FALSE(fore->IsSeatTopGroup(bad));
        EXPECT_FALSE(fore->IsSeatNoActivate(bad));
        EXPECT_FALSE(fore->IsSeatMinimized(bad));
        EXPECT_FALSE(fore->IsSeatMaximized(bad, kForeAxisBoth));
        EXPECT_EQ(fore->GetSeatUserByte(bad), 0);
    }
    EXPECT_EQ(Order(), before);
    EXPECT_TRUE(log.empty());
    // The loop asked for the exclusive bit to be cleared on this seat too. It is still set, so a
    // seat of another layout is left untouched and not merely unreported.
    EXPECT_TRUE(other->IsSeatExclusive(foreign));
    EXPECT_EQ(fore->FindSeatByIcon(nullptr), nullptr);
    EXPECT_EQ(fore->GetSeatOf(nullptr, false), nullptr);

    // Axes other than 0, 1 and 7 change nothing; the test of such an axis reads the
    // horizontal bit.
    for (uint8_t axis : {uint8_t{2}, uint8_t{8}, uint8_t{255}}) {
        SCOPED_TRACE(axis);
        fore->MaximizeSeat(a, axis);
        // With the horizontal bit clear the answer is false; once the horizontal axis is
        // maximized, the same odd axis answers true. Restoring by the odd axis must then leave the
        // horizontal state standing.
        EXPECT_FALSE(fore->IsSeatMaximized(a, axis));
        EXPECT_EQ(a->GetArrangeType(0), 8);
        fore->MaximizeSeat(a, kForeAxisHorz);
        EXPECT_TRUE(fore->IsSeatMaximized(a, axis));
        fore->RestoreSeat(a, axis);
        EXPECT_TRUE(fore->IsSeatMaximized(a, kForeAxisHorz));
        fore->RestoreSeat(a, kForeAxisHorz);
    }
    // Three rounds leave three entries, one for each pair of horizontal calls; the calls with an
    // odd axis add none.
    EXPECT_TRUE(log.size() == 3u);

    // Every anchor byte is kept and arranges without fault.
    for (int anchor = 0; anchor < 256; ++anchor) {
        // The flag follows the lowest bit of the anchor, so odd bytes are tried with true and even
        // ones with false.
        fore->SetSeatAnchor(a, static_cast<uint8_t>(anchor), (anchor & 1) != 0);
        Arrange();
        EXPECT_EQ(static_cast<CWidgetSeatForeNode*>(a)->GetAnchor(), anchor);
    }
    fore->SetSeatAnchor(a, 7, true);
    Arrange();
    // Anchor 7 with the flag set stretches the seat over the whole layout, whatever the 255
    // anchors before it did.
    EXPECT_EQ(RectOf(a), kForeArea);
}

// A child that drags its own seat, as a frame does by its corner or its caption, hands the
// dragged rectangle up at every step; the layout floats the child there.
TEST_F(CLKLayoutForeTest, AChildDraggingItsOwnSeatFloatsAtTheDraggedRectangle)
{
    IGPWidgetSeatImpl* a = Add("A");
    IGPWidgetSeatImpl* b = Add("B");
    ShowAt(a, 10, 5, 40, 20);
    ShowAt(b, 100, 5, 40, 20);
    Arrange();
    IGPWidgetImpl* mover = leaves[0].Get();
    // Counts since the record was last cleared, so each step clears it before the move.
    const auto arranges = [this] {
        return std::count(parent->m_requests.begin(), parent->m_requests.end(), kRequestArrange);
    };
    struct Case
    {
        const char* name;
        CGPRect dragged;
        bool final;
        CGPRect placed;
    };
    // These rectangles are edges, not sizes. In the third case the left edge 95 lies beyond the
    // right edge 30 and the top 60 below the bottom 15, so each pair is swapped and the seat lands
    // at (30, 15, 95, 60).
    const Case cases[] = {
        {"lower right corner out, a live step", CGPRect(10, 5, 70, 45), false, CGPRect(10, 5, 70, 45)},
        {"moved, the end step", CGPRect(30, 15, 90, 55), true, CGPRect(30, 15, 90, 55)},
        {"upper left corner past the lower right", CGPRect(95, 60, 30, 15), false, CGPRect(30, 15, 95, 60)},
        {"to the layout's corner", CGPRect(0, 0, 1, 1), false, CGPRect(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent->m_requests.clear();
        // The live steps and the end step differ only in the last argument; both are answered with
        // true and place the seat alike.
        EXPECT_TRUE(fore->MoveChildSeat(nullptr, &c.dragged, mover, false, c.final));
        EXPECT_GE(arranges(), 1) << "the layout asks for arrangement";
        Arrange();
        EXPECT_EQ(RectOf(a), c.placed);
        EXPECT_EQ(RectOf(b), CGPRect(100, 5, 140, 25)) << "the other child stays";
    }

    // Where the seat already stands nothing is asked, and the move is still answered.
    const CGPRect same = RectOf(a);
    parent->m_requests.clear();
    // The seat stands at (0, 0, 1, 1) after the last case. The move is answered all the same,
    // because the mover is a child of this layout.
    EXPECT_TRUE(fore->MoveChildSeat(nullptr, &same, mover, false, true));
    EXPECT_EQ(arranges(), 0);

    // A maximized child dragged floats again at the rectangle.
    fore->MaximizeSeat(a, kForeAxisBoth);
    Arrange();
    ASSERT_EQ(RectOf(a), kForeArea);
    const CGPRect smaller(20, 10, 60, 40);
    EXPECT_TRUE(fore->MoveChildSeat(nullptr, &smaller, mover, false, false));
    EXPECT_FALSE(fore->IsSeatMaximized(a, kForeAxisHorz));
    EXPECT_FALSE(fore->IsSeatMaximized(a, kForeAxisVert));
    Arrange();
    EXPECT_EQ(RectOf(a), smaller);

    // Movers not seated here, a widget inside a child (its rectangle is in the child's
    // coordinates) and a missing rectangle are not answered and change nothing.
    RefPtr<CLKLayoutFore> other = MakeRef<CLKLayoutFore>();
    RefPtr<ForeLeaf> stranger = MakeRef<ForeLeaf>(&log, "X", 5, 5);
    other->InsertChild(stranger.Get(), false);
    RefPtr<TestContainer> holder = MakeRef<TestContainer>();
    RefPtr<ForeLeaf> inner = MakeRef<ForeLeaf>(&log, "I", 5, 5);
    // The inner leaf sits in the holder and the holder in the layout, so the leaf is a grandchild;
    // only a widget seated directly in the layout may move its seat.
    holder->Adopt(inner.Get());
    fore->InsertChild(holder.Get(), false);
    const CGPRect elsewhere(50, 50, 60, 60);
    parent->m_requests.clear();
    EXPECT_FALSE(fore->MoveChildSeat(nullptr, &elsewhere, stranger.Get(), false, false));
    EXPECT_FALSE(fore->MoveChildSeat(nullptr, &elsewhere, inner.Get(), false, false));
    EXPECT_FALSE(fore->MoveChildSeat(nullptr, &elsewhere, nullptr, false, false));
    EXPECT_FALSE(fore->MoveChildSeat(nullptr, nullptr, mover, false, false));
    EXPECT_EQ(arranges(), 0);
    Arrange();
    EXPECT_EQ(RectOf(a), smaller);
    EXPECT_EQ(RectOf(b), CGPRect(100, 5, 140, 25));
    holder->Drop(inner.Get());
}

TEST_F(CLKLayoutForeTest, TenThousandActivationsInTurnKeepOneActiveSeat)
{
    std::vector<IGPWidgetSeatImpl*> seats;
    for (int index = 0; index < 100; ++index) {
        seats.push_back(Add("S" + std::to_string(index), 5, 5));
        fore->ShowSeat(seats.back(), true, true);
    }
    // 37 and 100 share no factor, so every run of 100 turns activates each seat once and no turn
    // hits the seat that is already active. The last turn gives 9999 * 37 = 369963, which leaves
    // 63, so S63 must be the one active seat at the end.
    for (int turn = 0; turn < 10000; ++turn)
        fore->ActivateSeat(seats[static_cast<size_t>(turn * 37 % 100)], true, true);
    EXPECT_EQ(fore->GetActiveCount(), 1);
    EXPECT_EQ(fore->GetActiveWidget(), seats[9999 * 37 % 100]->GetWidget());
}

} // namespace
