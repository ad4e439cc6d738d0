/*
 * Tests a linked list of widget seats, covering order, ownership, cloning, state notices and
 * refused calls. The fixture owns the list, a parent container that records requests and
 * references to the leaves; a test seats A, B and C or its own widgets, changes the list and
 * compares the names in order. Where requests matter, the list is seated in the parent and the log
 * emptied before the call under test. Several tests rely on seats and widgets being separate
 * things: a seat can be empty, swapped seats exchange their children, and a widget moves from one
 * seat to another.
 */
#include "gui/layouts/lists/CLQWidgetList.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/NothrowNewFailure.h"
#include "gui/layouts/lists/CWidgetSeatListNodeUserPtr.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

class CLQWidgetListTest : public WidgetTest
{
protected:
    // Zeroes the static tally, because tests that count freed widgets compare exact totals.
    void SetUp() override { WidgetTally::Destroyed() = 0; }

    // A new leaf, held by the test.
    DrawnLeaf* Leaf(const std::string& name, int32_t width = 10, int32_t height = 5)
    {
        // Tests refer to leaves by creation order, so a Leaf call before AddABC shifts the indices
        // of A, B and C.
        leaves.push_back(MakeRef<DrawnLeaf>(nullptr, name, width, height));
        return leaves.back().Get();
    }
    // Leaves A, B and C in the list; answers their seats.
    std::vector<IGPWidgetSeatImpl*> AddABC()
    {
        // The braced list is evaluated left to right, which fixes both the order of the children
        // and the order of the answered seats.
        return {list->InsertChild(Leaf("A"), false), list->InsertChild(Leaf("B"), false),
                list->InsertChild(Leaf("C"), false)};
    }
    // The list seated in a parent that records the requests passing it.
    void SeatInParent() { parent->InsertChild(list.Get(), false); }
    // The requests the parent saw since the last call.
    std::vector<uint8_t> TakeRequests()
    {
        // The copy is taken before clearing, so requests are not reported twice.
        std::vector<uint8_t> seen = parent->m_requests;
        parent->m_requests.clear();
        return seen;
    }

    std::vector<RefPtr<DrawnLeaf>> leaves;
    RefPtr<TestList> list = MakeRef<TestList>();
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
};

TEST_F(CLQWidgetListTest, NeighboursAndPositionsEndAtTheEnds)
{
    const std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    EXPECT_EQ(list->GetSeatCount(), 3);
    // At the ends the neighbour lookups answer null; they do not wrap from the first seat to the
    // last.
    EXPECT_EQ(list->GetPrevSeat(seats[0]), nullptr);
    EXPECT_EQ(list->GetNextSeat(seats[2]), nullptr);
    EXPECT_EQ(list->GetNextSeat(seats[0]), seats[1]);
    EXPECT_EQ(list->GetPrevSeat(seats[2]), seats[1]);
    struct Case
    {
        const char* name;
        int32_t position;
        const char* leaf;
    };
    // With three seats, 0 to 2 are valid and 3 is the first position past the end. An empty leaf
    // name means that both the seat and the widget must be null.
    const Case cases[] = {
        {"first", 0, "A"}, {"last", 2, "C"},     {"count", 3, ""},
        {"below", -1, ""}, {"far", INT_MAX, ""}, {"lowest", INT_MIN, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameIn(list->GetSeatAt(c.position)), c.leaf);
        IGPWidgetImpl* widget = list->GetWidgetAt(c.position);
        EXPECT_EQ(widget != nullptr ? static_cast<DrawnLeaf*>(widget)->m_name : "", c.leaf);
    }
    EXPECT_EQ(list->GetFirstSeat(), seats[0]);
    EXPECT_EQ(list->GetLastSeat(), seats[2]);
    EXPECT_EQ(list->GetFirstWidget(), leaves[0].Get());
    EXPECT_EQ(list->GetLastWidget(), leaves[2].Get());
    EXPECT_EQ(list->GetSeatWidget(nullptr), nullptr);
    EXPECT_EQ(seats[1]->GetPosition(), 1);
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"A", "B", "C"}));
    // Null is accepted as a seat and answers null, so callers can chain neighbour lookups past an
    // end.
    EXPECT_EQ(list->GetPrevSeat(nullptr), nullptr);
    EXPECT_EQ(list->GetNextSeat(nullptr), nullptr);
    EXPECT_FALSE(list->IsSeatListEmpty());
    EXPECT_TRUE(list->IsContainer());
}

TEST_F(CLQWidgetListTest, AnEmptyListAnswersNothing)
{
    EXPECT_TRUE(list->IsSeatListEmpty());
    EXPECT_EQ(list->GetFirstSeat(), nullptr);
    EXPECT_EQ(list->GetLastSeat(), nullptr);
    EXPECT_EQ(list->GetFirstWidget(), nullptr);
    EXPECT_EQ(list->GetLastWidget(), nullptr);
    EXPECT_EQ(list->GetSeatAt(0), nullptr);
    EXPECT_EQ(list->GetLastContentWidget(), nullptr);
    // Asking with null or false only looks for a setting and finds none. Asking with true creates
    // it, and the later lookup must answer that same object.
    EXPECT_EQ(list->GetArrangeSetting(nullptr), nullptr);
    EXPECT_EQ(list->GetArrangeSetting(false), nullptr);
    CSeatsArrangeSetting* setting = list->GetArrangeSetting(true);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(list->GetArrangeSetting(nullptr), setting);
    EXPECT_TRUE(ChildNames(list.Get()).empty());
}

TEST_F(CLQWidgetListTest, InsertingAfterNoSeatPutsTheChildFirstAndRemovingAllKeepsTheListUsable)
{
    AddABC();
    // A null anchor means the front of the list, not the end.
    IGPWidgetSeatImpl* first = list->InsertAfterSeat(nullptr, Leaf("w"), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list->GetFirstSeat(), first);
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"w", "A", "B", "C"}));
    // AddABC used indices 0 to 2, so leaves[3] is w.
    EXPECT_EQ(leaves[3]->GetParent(), list.Get());

    list->RemoveAllChildren(true);
    EXPECT_EQ(list->GetSeatCount(), 0);
    for (const RefPtr<DrawnLeaf>& leaf : leaves)
        EXPECT_EQ(leaf->GetParent(), nullptr) << leaf->m_name;
    // The fixture's reference kept w alive through the removal. Seated again, it must be first and
    // last at once, which shows that the emptied list was left consistent.
    IGPWidgetSeatImpl* again = list->InsertChild(leaves[3].Get(), false);
    EXPECT_EQ(list->GetSeatCount(), 1);
    EXPECT_EQ(list->GetFirstSeat(), again);
    EXPECT_EQ(list->GetLastSeat(), again);
}

TEST_F(CLQWidgetListTest, InsertingAtAPosition)
{
    struct Case
    {
        const char* name;
        int32_t position;
        std::vector<std::string> order;
    };
    // With A and B seated, valid places run from 0 to 2. Negative positions clamp to the front and
    // anything above 2 to the end, so 99 and INT_MAX both give A, B, w.
    const Case cases[] = {
        {"first", 0, {"w", "A", "B"}},          {"between", 1, {"A", "w", "B"}},
        {"last", 2, {"A", "B", "w"}},           {"past the end", 99, {"A", "B", "w"}},
        {"negative", -4, {"w", "A", "B"}},      {"largest", INT_MAX, {"A", "B", "w"}},
        {"smallest", INT_MIN, {"w", "A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case keeps earlier insertions from shifting the positions.
        RefPtr<TestList> two = MakeRef<TestList>();
        two->InsertChild(Leaf("A"), false);
        two->InsertChild(Leaf("B"), false);
        // The list answers the new seat, not a position, so a refused insertion answers null, as
        // the null child below shows.
        IGPWidgetSeatImpl* seat = two->InsertChildAt(c.position, Leaf("w"), false);
        EXPECT_EQ(NameIn(seat), "w");
        EXPECT_EQ(ChildNames(two.Get()), c.order);
        EXPECT_EQ(two->GetSeatCount(), 3);
    }
    EXPECT_EQ(list->InsertChildAt(0, nullptr, false), nullptr);
    // Appending after the last seat must also work when there is none, so z becomes the only seat.
    IGPWidgetSeatImpl* appended = list->AppendChildAfterLast(Leaf("z"), false);
    EXPECT_EQ(appended, list->GetLastSeat());
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"z"}));
}

TEST_F(CLQWidgetListTest, MovingASeatBeforeAnother)
{
    struct Case
    {
        const char* name;
        int moved;  // index into A, B, C; -1 for null
        int target; // the same
        std::vector<std::string> order;
    };
    // Moving A before B, or B before itself, already matches the current order and counts as no
    // change. Moving C before A gives C, A, B. A null on either side leaves the list as it was.
    const Case cases[] = {
        {"already before", 0, 1, {"A", "B", "C"}}, {"last to front", 2, 0, {"C", "A", "B"}},
        {"null seat", -1, 0, {"A", "B", "C"}},     {"null target", 0, -1, {"A", "B", "C"}},
        {"itself", 1, 1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestList> three = MakeRef<TestList>();
        // A new parent for each case takes the place of the last one, so the log cannot carry
        // requests over from the previous case.
        parent = MakeRef<TestContainer>();
        parent->InsertChild(three.Get(), false);
        std::vector<IGPWidgetSeatImpl*> seats;
        for (const char* name : {"A", "B", "C"})
            seats.push_back(three->InsertChild(Leaf(name), false));
        TakeRequests();
        three->MoveSeatBefore(c.moved < 0 ? nullptr : seats[c.moved],
                              c.target < 0 ? nullptr : seats[c.target]);
        EXPECT_EQ(ChildNames(three.Get()), c.order);
        // The expected requests follow from the expected order: exactly one arrangement if it
        // differs from A, B, C, and none at all otherwise.
        const bool moved = c.order != std::vector<std::string>{"A", "B", "C"};
        EXPECT_EQ(TakeRequests(), moved ? std::vector<uint8_t>{kRequestArrange} : std::vector<uint8_t>{});
    }
}

TEST_F(CLQWidgetListTest, UserPointerSeatsKeepAWordForTheirOwner)
{
    IGPWidgetSeatImpl* plain = list->InsertChild(Leaf("A"), false);
    IGPWidgetSeatImpl* seat = list->InsertChild(Leaf("B"), true);
    EXPECT_EQ(dynamic_cast<CWidgetSeatListNodeUserPtr*>(plain), nullptr);
    auto* user = dynamic_cast<CWidgetSeatListNodeUserPtr*>(seat);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetUserPointer(), 0u);
    // Puts 0x1234 into the upper half of the word: shifted by 32 bits where a pointer has eight
    // bytes, by 16 where it has four. Storing only the lower half would lose it.
    const auto word = static_cast<uintptr_t>(0x1234) << (sizeof(uintptr_t) > 4 ? 32 : 16);
    user->SetUserPointer(word);
    EXPECT_EQ(user->GetUserPointer(), word);
    // C goes in front, which makes the order C, A, B. That is why the copy is checked for the
    // stored word at index 2, a user pointer seat at 0 and a plain seat at 1.
    EXPECT_EQ(list->InsertChildFront(Leaf("C"), true)->GetPosition(), 0);

    // A copy of the list keeps each seat's class and word.
    auto copy = RefPtr<TestList>::Adopt(static_cast<TestList*>(list->Clone(1)));
    ASSERT_TRUE(copy);
    auto* copied = dynamic_cast<CWidgetSeatListNodeUserPtr*>(copy->GetSeatAt(2));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetUserPointer(), word);
    EXPECT_NE(dynamic_cast<CWidgetSeatListNodeUserPtr*>(copy->GetSeatAt(0)), nullptr);
    EXPECT_EQ(dynamic_cast<CWidgetSeatListNodeUserPtr*>(copy->GetSeatAt(1)), nullptr);
}

// Feeds a table of changes to the shared helper, each with a flag for whether an arrangement
// request must follow. Calls that cannot change anything, such as a null child, a null seat or a
// swap of a seat with itself, must leave the parent undisturbed.
TEST_F(CLQWidgetListTest, EveryChangeOfTheChildrenEndsWithAnArrangementRequest)
{
    SeatInParent();
    using Seats = std::vector<IGPWidgetSeatImpl*>;
    const std::vector<ChildrenChange> changes = {
        {"insert", [this](const Seats&) { list->InsertChild(Leaf("x"), false); }, true},
        {"insert front", [this](const Seats&) { list->InsertChildFront(Leaf("x"), false); }, true},
        {"insert after", [this](const Seats& s) { list->InsertAfterSeat(s[0], Leaf("x"), false); }, true},
        {"insert at", [this](const Seats&) { list->InsertChildAt(1, Leaf("x"), false); }, true},
        {"remove", [this](const Seats& s) { list->RemoveSeat(s[1]); }, true},
        {"remove all", [this](const Seats&) { list->RemoveAllChildren(true); }, true},
        {"swap", [this](const Seats& s) { list->SwapSeats(s[0], s[2]); }, true},
        {"replace", [this](const Seats& s) { list->SetSeatWidget(s[1], Leaf("x")); }, true},
        {"insert null", [this](const Seats&) { list->InsertChild(nullptr, false); }, false},
        {"insert null after", [this](const Seats& s) { list->InsertAfterSeat(s[0], nullptr, false); }, false},
        {"remove null", [this](const Seats&) { list->RemoveSeat(nullptr); }, false},
        {"swap with null", [this](const Seats& s) { list->SwapSeats(s[0], nullptr); }, false},
        {"swap with itself", [this](const Seats& s) { list->SwapSeats(s[0], s[0]); }, false},
        {"replace with null", [this](const Seats& s) { list->SetSeatWidget(s[1], nullptr); }, false},
        {"replace in null", [this](const Seats&) { list->SetSeatWidget(nullptr, Leaf("x")); }, false},
    };
    ExpectArrangeRequests(
        list.Get(), parent.Get(), [this] { return AddABC(); }, changes);
}

TEST_F(CLQWidgetListTest, SwappedSeatsExchangeTheirChildren)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    // The seats stay where they are and trade widgets: seats[0] is still first but now holds C,
    // and A's own seat is now seats[2].
    list->SwapSeats(seats[0], seats[2]);
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(leaves[0]->GetSeat(false), seats[2]);
    EXPECT_EQ(leaves[2]->GetSeat(false), seats[0]);
    // Swapping a seat with itself must keep its child, not drop it halfway through the exchange.
    list->SwapSeats(seats[1], seats[1]);
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(CLQWidgetListTest, TheEndWidgetsAreReplacedInTheirSeats)
{
    // An empty list has no seat to seat them in.
    list->SetFirstWidget(Leaf("x"));
    list->SetLastWidget(Leaf("y"));
    EXPECT_TRUE(list->IsSeatListEmpty());
    // The refused widget must not be left with a parent.
    EXPECT_EQ(leaves[0]->GetParent(), nullptr);

    // x and y already occupy leaves[0] and leaves[1], so A, B and C are leaves[2] to leaves[4].
    const std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    // Replaces the child and keeps the seat: x takes A's place in seats[0] and y takes C's in
    // seats[2], so the first and last seats are the same objects as before.
    list->SetFirstWidget(leaves[0].Get());
    list->SetLastWidget(leaves[1].Get());
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"x", "B", "y"}));
    EXPECT_EQ(list->GetFirstSeat(), seats[0]);
    EXPECT_EQ(list->GetLastSeat(), seats[2]);
    EXPECT_EQ(leaves[2]->GetParent(), nullptr) << "A left its seat";
    // Null does not empty the seat; x stays.
    list->SetFirstWidget(nullptr);
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"x", "B", "y"}));
}

TEST_F(CLQWidgetListTest, ACloneHoldsCopiesOfTheChildrenAndASettingOfItsOwn)
{
    AddABC();
    // Sets mode 7 and value 3 for the horizontal direction; the checks at the end read both from
    // the copy with true, which selects that direction.
    list->GetArrangeSetting(true)->SetHorzMode(7, 3);
    auto copy = RefPtr<TestList>::Adopt(static_cast<TestList*>(list->Clone(1)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSeatCount(), 3);
    EXPECT_EQ(ChildNames(copy.Get()), (std::vector<std::string>{"A", "B", "C"}));
    for (int32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        IGPWidgetImpl* widget = copy->GetWidgetAt(index);
        // Each copied child is a separate widget whose parent is the copy, and each copied seat
        // names the copy as its owner, so neither refers back to the source list.
        EXPECT_NE(widget, list->GetWidgetAt(index));
        EXPECT_EQ(widget->GetParent(), copy.Get());
        EXPECT_EQ(copy->GetSeatAt(index)->GetOwner(), copy.Get());
    }
    CSeatsArrangeSetting* setting = copy->GetArrangeSetting(false);
    ASSERT_NE(setting, nullptr);
    // The setting must be a separate object holding the same numbers, so that the two lists can be
    // arranged independently.
    EXPECT_NE(setting, list->GetArrangeSetting(false));
    EXPECT_EQ(setting->GetMode(true), 7);
    EXPECT_EQ(setting->GetValue(true), 3);
}

TEST_F(CLQWidgetListTest, TheLastContentWidgetLooksThroughBehaviours)
{
    EXPECT_EQ(list->GetLastContentWidget(), nullptr);
    list->InsertChild(Leaf("A"), false);
    // A plain widget is its own content, so A is answered directly.
    EXPECT_EQ(list->GetLastContentWidget(), leaves[0].Get());
    RefPtr<DrawnLeaf> table = MakeRef<DrawnLeaf>(nullptr, "table", 10, 10);
    RefPtr<TestBehaviour> inner = MakeRef<TestBehaviour>(table.Get());
    // Two nested layers show that the search goes on past the first one: the last widget is outer,
    // but its content is table, reached through inner.
    RefPtr<TestBehaviour> outer = MakeRef<TestBehaviour>(inner.Get());
    list->InsertChild(outer.Get(), false);
    EXPECT_EQ(list->GetLastWidget(), outer.Get());
    EXPECT_EQ(list->GetLastContentWidget(), table.Get());
}

TEST_F(CLQWidgetListTest, TheSeatOfAWidgetInsideTheList)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    RefPtr<TestList> inner = MakeRef<TestList>();
    IGPWidgetSeatImpl* innerSeat = list->InsertChild(inner.Get(), false);
    RefPtr<DrawnLeaf> deep = MakeRef<DrawnLeaf>(nullptr, "deep", 1, 1);
    inner->InsertChild(deep.Get(), false);
    EXPECT_EQ(list->SeatOf(leaves[1].Get()), seats[1]);
    // deep sits in the inner list and not in this one, so the answer is the seat here whose
    // subtree contains it.
    EXPECT_EQ(list->SeatOf(deep.Get()), innerSeat);
    RefPtr<DrawnLeaf> outside = MakeRef<DrawnLeaf>(nullptr, "outside", 1, 1);
    EXPECT_EQ(list->SeatOf(outside.Get()), nullptr);
    EXPECT_EQ(list->SeatOf(nullptr), nullptr);
    // The list is not inside itself, so asking for its own seat answers null, the same as for null
    // or a widget outside.
    EXPECT_EQ(list->SeatOf(list.Get()), nullptr);
}

TEST_F(CLQWidgetListTest, StateChangesReachEveryChild)
{
    RefPtr<RecordingWidget> first = MakeRef<RecordingWidget>();
    RefPtr<RecordingWidget> second = MakeRef<RecordingWidget>();
    list->InsertChild(first.Get(), false);
    list->InsertChild(second.Get(), false);
    // The three arguments must arrive unchanged and just once at both children.
    list->OnStateChanged(8, 0, 2);
    EXPECT_EQ(first->m_log, (SeatLog{"state(8,0,2)"}));
    EXPECT_EQ(second->m_log, (SeatLog{"state(8,0,2)"}));

    // The quiet notice reaches a child that re-arranges on hover, which counts it.
    RefPtr<HoverLeaf> hover = MakeRef<HoverLeaf>();
    hover->SetHoverLevel(2);
    hover->m_handles = 1;
    list->InsertChild(hover.Get(), false);
    int32_t counter = 0;
    list->PassStateToChildren(0, 1, &counter);
    // The second call passes no counter, which must be accepted. The total of 2 therefore comes
    // from the first call alone, while the hover leaf records both.
    list->PassStateToChildren(1, 0, nullptr);
    EXPECT_EQ(hover->m_changes, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(counter, 2);
}

// A widget that holds no seats makes none and hands nothing on.
TEST_F(CLQWidgetListTest, AWidgetWithoutSeatsAnswersTheSeatHooksNeutrally)
{
    RefPtr<DrawnLeaf> leaf = MakeRef<DrawnLeaf>(nullptr, "leaf", 1, 1);
    // A plain leaf makes no seat with either flag and leaves the counter at 0, so these calls can
    // be made on a widget without knowing whether it holds children.
    EXPECT_EQ(leaf->NewSeat(false), nullptr);
    EXPECT_EQ(leaf->NewSeat(true), nullptr);
    int32_t counter = 0;
    leaf->PassStateToChildren(0, 1, &counter);
    EXPECT_EQ(counter, 0);
    IGPWidgetSeatImpl* seat = list->NewSeat(false);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->GetOwner(), list.Get());
    EXPECT_EQ(list->GetSeatCount(), 0) << "a new seat is not linked";
    // The seat was never linked, so the list holds no reference to it; the test has to give up its
    // own or the seat would leak.
    seat->Release();
}

// A seat of another list, given to this one, is refused: unlinking it would corrupt both
// rings.
TEST_F(CLQWidgetListTest, ASeatOfAnotherListIsRefused)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    RefPtr<TestList> other = MakeRef<TestList>();
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("F"), false);
    // A second seat gives the foreign one a neighbour, so damage to the other list's links would
    // show in its names or its count.
    other->InsertChild(Leaf("G"), false);
    SeatInParent();
    // Seating the list in the parent may itself leave requests; they are dropped so that the final
    // check covers only the refused calls.
    TakeRequests();

    list->RemoveSeat(foreign);
    list->SwapSeats(seats[0], foreign);
    list->SetSeatWidget(foreign, Leaf("x"));
    EXPECT_EQ(list->InsertAfterSeat(foreign, Leaf("y"), false), nullptr);
    EXPECT_EQ(list->GetPrevSeat(foreign), nullptr);
    EXPECT_EQ(list->GetNextSeat(foreign), nullptr);
    list->MoveSeatBefore(foreign, seats[0]);
    // The foreign seat is tried as the seat to move and as the target, since either would tie the
    // two lists together.
    list->MoveSeatBefore(seats[0], foreign);
    list->InsertSeatAfter(seats[0], foreign);
    // Here both arguments are unusable: the anchor belongs to the other list and there is no seat
    // to insert.
    list->InsertSeatAfter(foreign, nullptr);

    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ChildNames(other.Get()), (std::vector<std::string>{"F", "G"}));
    EXPECT_EQ(list->GetSeatCount(), 3);
    EXPECT_EQ(other->GetSeatCount(), 2);
    EXPECT_TRUE(TakeRequests().empty());
}

// A widget has one place in a tree: seated here, it leaves the seat it held elsewhere.
TEST_F(CLQWidgetListTest, AWidgetSeatedHereLeavesItsFormerPlace)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    RefPtr<TestList> other = MakeRef<TestList>();
    // B leaves this list as it enters the other, so A and C remain here and B's parent becomes the
    // other list.
    IGPWidgetSeatImpl* moved = other->InsertChild(leaves[1].Get(), false);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(ChildNames(other.Get()), std::vector<std::string>{"B"});
    EXPECT_EQ(leaves[1]->GetParent(), other.Get());
    EXPECT_EQ(list->GetSeatCount(), 2);

    // Within the list: the widget moves; after its own seat it stays.
    EXPECT_EQ(NameIn(list->InsertChild(leaves[0].Get(), false)), "A");
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "A"}));
    IGPWidgetSeatImpl* own = list->GetLastSeat();
    // The anchor is A's own seat. Unseating A first would remove the very seat to insert after, so
    // the widget stays and its seat is answered.
    EXPECT_EQ(list->InsertAfterSeat(own, leaves[0].Get(), false), own);
    EXPECT_EQ(NameIn(list->InsertAfterSeat(list->GetFirstSeat(), leaves[0].Get(), false)), "A");
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "A"}));
    // Brings B back from the other list, between C and A, and leaves that list empty.
    list->InsertAfterSeat(list->GetFirstSeat(), leaves[1].Get(), false);
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(other->IsSeatListEmpty());
    EXPECT_EQ(NameIn(list->InsertChildAt(0, leaves[0].Get(), false)), "A");
    // From C, B, A the widget A leaves the end and enters at the front.
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"A", "C", "B"}));

    // Replacing moves the widget too; in its own seat it simply stays.
    list->SetSeatWidget(list->GetFirstSeat(), leaves[2].Get());
    // C left its own seat to replace A in the first one, so A, C, B shrinks to C, B and A ends
    // without a parent.
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "B"}));
    list->SetSeatWidget(list->GetFirstSeat(), leaves[2].Get());
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(leaves[0]->GetParent(), nullptr);

    // A widget that another widget holds directly stays there.
    RefPtr<TestBehaviour> behaviour = MakeRef<TestBehaviour>(Leaf("inner"));
    // The behaviour holds its inner widget directly and not through a list seat, so the list
    // cannot take it away. The insertion answers null, and the replacement further down leaves C
    // in place.
    EXPECT_EQ(list->InsertChild(leaves.back().Get(), false), nullptr);
    EXPECT_EQ(behaviour->GetInnerWidget(), leaves.back().Get());
    EXPECT_EQ(leaves.back()->GetParent(), behaviour.Get());
    list->SetSeatWidget(list->GetFirstSeat(), leaves.back().Get());
    EXPECT_EQ(ChildNames(list.Get()), (std::vector<std::string>{"C", "B"}));
}

TEST_F(CLQWidgetListTest, ANewSeatIsLinkedEmptyAfterASeat)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    // Held by a raw pointer because the list takes over this reference on success; a smart pointer
    // would release it a second time.
    auto* fresh = new CWidgetSeatListNode(list.Get(), 1);
    list->InsertSeatAfter(seats[0], fresh);
    ASSERT_TRUE(fresh->IsLinked()) << "the list took the seat and its reference";
    EXPECT_EQ(list->GetSeatCount(), 4);
    EXPECT_EQ(list->GetNextSeat(seats[0]), fresh);
    EXPECT_EQ(fresh->GetWidget(), nullptr);
    auto* first = new CWidgetSeatListNode(list.Get(), 1);
    // A null anchor links the seat in front, which brings the count to 5.
    list->InsertSeatAfter(nullptr, first);
    EXPECT_EQ(list->GetFirstSeat(), first);
    // Linked already, or made for another owner: refused, the caller keeps its reference.
    list->InsertSeatAfter(seats[2], fresh);
    EXPECT_EQ(list->GetSeatCount(), 5);
    // Owned by the parent container, so this list must refuse it. The reference stays with the
    // test, which releases it below; fresh, also refused a second time, is already held by the
    // list.
    auto* stranger = new CWidgetSeatListNode(parent.Get(), 1);
    list->InsertSeatAfter(seats[2], stranger);
    EXPECT_FALSE(stranger->IsLinked());
    stranger->Release();
    list->InsertSeatAfter(seats[0], nullptr);
    EXPECT_EQ(list->GetSeatCount(), 5);
}

TEST_F(CLQWidgetListTest, AnEmptySeatIsAppendedLastAndHeldByTheList)
{
    // In an empty list the appended seat is also the first one.
    IGPWidgetSeatImpl* onlySeat = list->AppendEmptySeat();
    ASSERT_NE(onlySeat, nullptr);
    EXPECT_EQ(list->GetFirstSeat(), onlySeat);
    const std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    IGPWidgetSeatImpl* last = list->AppendEmptySeat();
    ASSERT_NE(last, nullptr);
    // One empty seat, then A, B and C, then another empty seat: five in all, with the last at
    // index 4, where D is seated later.
    EXPECT_EQ(list->GetSeatCount(), 5);
    EXPECT_EQ(list->GetLastSeat(), last);
    EXPECT_EQ(list->GetPrevSeat(last), seats[2]);
    EXPECT_EQ(last->GetWidget(), nullptr);
    list->SetSeatWidget(last, Leaf("D"));
    EXPECT_EQ(NameIn(list->GetSeatAt(4)), "D") << "the place is filled later";
    // The very first allocation fails, so the append must answer null and the list must keep its
    // five seats.
    NothrowNewFailure failure(0);
    EXPECT_EQ(list->AppendEmptySeat(), nullptr);
    EXPECT_EQ(list->GetSeatCount(), 5);
}

TEST_F(CLQWidgetListTest, DestroyingTheListFreesTheChildrenNobodyElseHolds)
{
    RefPtr<DrawnLeaf> kept = MakeRef<DrawnLeaf>(nullptr, "kept", 1, 1);
    list->InsertChild(kept.Get(), false);
    for (const char* name : {"x", "y"})
        list->InsertChild(MakeRef<DrawnLeaf>(nullptr, name, 1, 1).Get(), false);
    // The temporary references to x and y are gone by now, so a tally of 0 proves that the list
    // keeps them alive.
    EXPECT_EQ(WidgetTally::Destroyed(), 0);
    list = nullptr;
    // x and y were held by the list alone and go with it. kept survives through the test's
    // reference and must have both its parent and its owner cleared, or they would point to a
    // destroyed list.
    EXPECT_EQ(WidgetTally::Destroyed(), 2);
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->GetOwner(), nullptr);
}

TEST_F(CLQWidgetListTest, TenThousandChildren)
{
    constexpr int32_t kCount = 10000;
    // ASSERT stops at the first refused insertion instead of reporting thousands of failures.
    for (int32_t index = 0; index < kCount; ++index)
        ASSERT_NE(list->InsertChild(MakeRef<DrawnLeaf>(nullptr, std::to_string(index), 1, 1).Get(), false),
                  nullptr);
    EXPECT_EQ(list->GetSeatCount(), kCount);
    // Children are appended, so the child named 9999 is found at index 9999, and looking it up by
    // position must agree with the last seat.
    EXPECT_EQ(NameIn(list->GetSeatAt(kCount - 1)), std::to_string(kCount - 1));
    EXPECT_EQ(NameIn(list->GetLastSeat()), std::to_string(kCount - 1));
    list->RemoveAllChildren(true);
    // The list held the only references, so removing all children must destroy every one of the
    // ten thousand.
    EXPECT_EQ(WidgetTally::Destroyed(), kCount);
    EXPECT_TRUE(list->IsSeatListEmpty());
}

} // namespace
