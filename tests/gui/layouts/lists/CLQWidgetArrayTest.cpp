/*
 * Tests an indexed container of widget seats through a shared fixture that owns the array, a
 * parent container and references to the leaves. A typical test seats a, b and c, changes the
 * array, then compares the child names in order and checks that each seat's position equals its
 * index. Tests about arrangement requests first seat the array in the parent, whose log is read
 * and emptied by TakeRequests, so requests left by the setup have to be drained before the calls
 * under test. The closing test brings its own array and seat classes to count how often seats are
 * told a position.
 */
#include "gui/layouts/lists/CLQWidgetArray.h"

#include <climits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/NothrowNewFailure.h"
#include "gui/layouts/lists/CWidgetSeatArrayNodeUserPtr.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"

namespace {

class CLQWidgetArrayTest : public WidgetTest
{
protected:
    // The destruction tally is static and outlives a single test, so it is zeroed here for the
    // tests that compare exact counts.
    void SetUp() override { WidgetTally::Destroyed() = 0; }

    // Keeps a reference in leaves, so the raw pointer stays usable after the array drops the
    // widget. Tests address leaves by creation order: after AddABC on a fresh fixture, leaves[0]
    // is a and leaves[2] is c.
    DrawnLeaf* Leaf(const std::string& name)
    {
        leaves.push_back(MakeRef<DrawnLeaf>(nullptr, name, 10, 5));
        return leaves.back().Get();
    }
    std::vector<IGPWidgetSeatImpl*> AddABC()
    {
        // Elements of a braced list are evaluated left to right, so the children are appended as
        // a, b, c and the answer holds their seats in that order.
        return {array->InsertChild(Leaf("a"), false), array->InsertChild(Leaf("b"), false),
                array->InsertChild(Leaf("c"), false)};
    }
    // Every seat's position equals its index.
    void ExpectNumbered()
    {
        for (int32_t index = 0; index < array->GetSeatCount(); ++index)
            EXPECT_EQ(array->GetSeatAt(index)->GetPosition(), index) << "index " << index;
    }
    std::vector<uint8_t> TakeRequests()
    {
        // Copies the log before clearing it, so each call answers just the requests made since the
        // one before.
        std::vector<uint8_t> seen = parent->m_requests;
        parent->m_requests.clear();
        return seen;
    }

    std::vector<RefPtr<DrawnLeaf>> leaves;
    RefPtr<TestArray> array = MakeRef<TestArray>();
    // Members are destroyed in reverse order: the parent lets go first, then the array, and the
    // leaves' references last.
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
};

TEST_F(CLQWidgetArrayTest, NeighboursWrapOnlyWhenAsked)
{
    const std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    ExpectNumbered();
    EXPECT_EQ(array->GetPrevSeat(seats[1]), seats[0]);
    EXPECT_EQ(array->GetPrevSeat(seats[0]), nullptr);
    EXPECT_EQ(array->GetNextSeat(seats[2]), nullptr);
    EXPECT_EQ(array->GetNextSeat(seats[0]), seats[1]);
    // The wrapping variants take a position instead of a seat. With three seats, the one before 0
    // is seat 2 and the one after 2 is seat 0, while the plain variants above answer null at the
    // ends.
    EXPECT_EQ(array->GetPrevSeatWrapped(0), seats[2]);
    EXPECT_EQ(array->GetNextSeatWrapped(2), seats[0]);
    EXPECT_EQ(array->GetNextSeatWrapped(0), seats[1]);
    EXPECT_EQ(array->GetPrevSeatWrapped(2), seats[1]);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"a", "b", "c"}));
    struct Case
    {
        const char* name;
        int32_t position;
        const char* leaf;
    };
    // Position 3 equals the count and is the first one out of range. An empty leaf name stands for
    // a null seat and a null widget.
    const Case cases[] = {
        {"first", 0, "a"}, {"last", 2, "c"}, {"count", 3, ""}, {"below", -1, ""}, {"far", INT_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameIn(array->GetSeatAt(c.position)), c.leaf);
        IGPWidgetImpl* widget = array->GetWidgetAt(c.position);
        EXPECT_EQ(widget != nullptr ? static_cast<DrawnLeaf*>(widget)->m_name : "", c.leaf);
    }
    RefPtr<TestArray> empty = MakeRef<TestArray>();
    // With no seats there is nothing to wrap to, so the answer must be null and not some index
    // computed from a count of zero.
    EXPECT_EQ(empty->GetNextSeatWrapped(0), nullptr);
    EXPECT_EQ(empty->GetPrevSeatWrapped(0), nullptr);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->IsSeatListEmpty());
}

TEST_F(CLQWidgetArrayTest, RemovingRenumbersAndInsertingClampsThePosition)
{
    parent->InsertChild(array.Get(), false);
    const std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    // Drops the requests caused by seating a, b and c, so that the removal below can be compared
    // with exactly one request.
    TakeRequests();
    // Takes b out; c moves from position 2 to 1 and keeps its seat object, while b loses its
    // parent.
    array->RemoveAt(1);
    EXPECT_EQ(array->GetSeatAt(1), seats[2]);
    EXPECT_EQ(seats[2]->GetPosition(), 1);
    EXPECT_EQ(leaves[1]->GetParent(), nullptr);
    EXPECT_EQ(TakeRequests(), std::vector<uint8_t>{kRequestArrange});

    // Starting from a, c: -5 clamps to 0 and gives w, a, c; 99 clamps to the count 3 and appends
    // v; INT_MAX clamps to 4 and appends u; INT_MIN clamps to 0 and puts t in front. The answer is
    // the clamped position, not the requested one.
    EXPECT_EQ(array->InsertChildAt(-5, Leaf("w"), false), 0);
    EXPECT_EQ(array->InsertChildAt(99, Leaf("v"), false), 3);
    EXPECT_EQ(array->InsertChildAt(INT_MAX, Leaf("u"), false), 4);
    EXPECT_EQ(array->InsertChildAt(INT_MIN, Leaf("t"), false), 0);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"t", "w", "a", "c", "v", "u"}));
    ExpectNumbered();
    // Besides checking that the insertions asked for something, this empties the log, so the check
    // after the refused calls sees only what those calls add.
    ASSERT_FALSE(TakeRequests().empty());

    // Positions out of range, null widgets: nothing changes, nothing is asked.
    array->RemoveAt(-1);
    // The array holds six seats here, so 6 is the first position past the end.
    array->RemoveAt(6);
    array->RemoveAt(INT_MAX);
    array->SetWidgetAt(-1, Leaf("x"));
    array->SetWidgetAt(6, Leaf("x"));
    array->SetWidgetAt(INT_MAX, Leaf("x"));
    array->SetWidgetAt(0, nullptr);
    // InsertChildAt answers a position and signals refusal with -1; InsertChild answers a seat and
    // signals it with null.
    EXPECT_EQ(array->InsertChildAt(1, nullptr, false), -1);
    EXPECT_EQ(array->InsertChild(nullptr, false), nullptr);
    array->RemoveSeat(nullptr);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"t", "w", "a", "c", "v", "u"}));
    EXPECT_TRUE(TakeRequests().empty());

    // Position 2 holds a, which is leaves[0]. The replacement s takes over that place, the
    // neighbours stay put and a is left without a parent.
    array->SetWidgetAt(2, Leaf("s"));
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"t", "w", "s", "c", "v", "u"}));
    EXPECT_EQ(leaves[0]->GetParent(), nullptr);
    // Only the last request is compared, so a replacement may ask for other things before the
    // arrangement.
    EXPECT_EQ(TakeRequests().back(), kRequestArrange);
}

// Into a, b, c as they stand: the positions clamp to the ends.
TEST_F(CLQWidgetArrayTest, InsertingAtClampedPositionsNumbersEverySeat)
{
    AddABC();
    EXPECT_EQ(array->InsertChildAt(-5, Leaf("w"), false), 0);
    // The insertion of w has already raised the count to 4, so 99 clamps to 4 and not to 3.
    EXPECT_EQ(array->InsertChildAt(99, Leaf("v"), false), 4);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"w", "a", "b", "c", "v"}));
    ExpectNumbered();
}

// Runs a table of changes through a shared helper. Each entry holds a name, an action on the seats
// of a, b and c, and whether that action must end with an arrangement request; calls with a null
// child or null seat must not ask for one.
TEST_F(CLQWidgetArrayTest, EveryChangeOfTheChildrenEndsWithAnArrangementRequest)
{
    parent->InsertChild(array.Get(), false);
    using Seats = std::vector<IGPWidgetSeatImpl*>;
    const std::vector<ChildrenChange> changes = {
        {"insert", [this](const Seats&) { array->InsertChild(Leaf("x"), false); }, true},
        {"insert front", [this](const Seats&) { array->InsertChildFront(Leaf("x"), false); }, true},
        {"insert after", [this](const Seats& s) { array->InsertAfterSeat(s[0], Leaf("x"), false); }, true},
        {"insert at", [this](const Seats&) { array->InsertChildAt(1, Leaf("x"), false); }, true},
        {"remove", [this](const Seats& s) { array->RemoveSeat(s[1]); }, true},
        {"remove at", [this](const Seats&) { array->RemoveAt(2); }, true},
        {"remove all", [this](const Seats&) { array->RemoveAllChildren(true); }, true},
        {"replace", [this](const Seats& s) { array->SetSeatWidget(s[1], Leaf("x")); }, true},
        {"insert null", [this](const Seats&) { array->InsertChild(nullptr, false); }, false},
        {"insert null front", [this](const Seats&) { array->InsertChildFront(nullptr, false); }, false},
        {"insert null after", [this](const Seats& s) { array->InsertAfterSeat(s[0], nullptr, false); },
         false},
        {"remove null", [this](const Seats&) { array->RemoveSeat(nullptr); }, false},
        {"replace with null", [this](const Seats& s) { array->SetSeatWidget(s[1], nullptr); }, false},
        {"replace in null", [this](const Seats&) { array->SetSeatWidget(nullptr, Leaf("x")); }, false},
        {"neighbours of null",
         [this](const Seats&) {
             // These lookups change nothing, so the entry checks both the null answers and that
             // reading leaves the request log alone.
             EXPECT_EQ(array->GetPrevSeat(nullptr), nullptr);
             EXPECT_EQ(array->GetNextSeat(nullptr), nullptr);
         },
         false},
    };
    // AddABC is handed over as a callback, so the helper can obtain the seats that the actions
    // receive.
    ExpectArrangeRequests(
        array.Get(), parent.Get(), [this] { return AddABC(); }, changes);
    ExpectNumbered();
}

TEST_F(CLQWidgetArrayTest, InsertingAfterNoSeatPutsTheChildFirstAndRemovingAllKeepsTheArrayUsable)
{
    const std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    IGPWidgetSeatImpl* first = array->InsertAfterSeat(nullptr, Leaf("w"), false);
    EXPECT_EQ(array->GetSeatAt(0), first);
    // With w in front, b stands at position 2, so x lands at 3. Inserting y at the front
    // afterwards shifts x to 4, which gives y, w, a, b, x, c.
    IGPWidgetSeatImpl* after = array->InsertAfterSeat(seats[1], Leaf("x"), false);
    EXPECT_EQ(after->GetPosition(), 3);
    EXPECT_EQ(array->InsertChildFront(Leaf("y"), false)->GetPosition(), 0);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"y", "w", "a", "b", "x", "c"}));
    ExpectNumbered();

    array->RemoveAllChildren(true);
    EXPECT_EQ(array->GetSeatCount(), 0);
    EXPECT_EQ(leaves[0]->GetParent(), nullptr);
    // leaves[0] still holds a after the removal, so the same widget can be seated again; numbering
    // must restart at 0.
    IGPWidgetSeatImpl* again = array->InsertChild(leaves[0].Get(), false);
    EXPECT_EQ(array->GetSeatCount(), 1);
    EXPECT_EQ(array->GetSeatAt(0), again);
    EXPECT_EQ(again->GetPosition(), 0);
}

TEST_F(CLQWidgetArrayTest, UserPointerSeatsKeepAWordForTheirOwner)
{
    IGPWidgetSeatImpl* plain = array->InsertChild(Leaf("a"), false);
    // The second argument selects the seat class: true gives a seat with room for a user word,
    // false a plain one, as the two casts below confirm.
    IGPWidgetSeatImpl* seat = array->InsertChild(Leaf("b"), true);
    EXPECT_EQ(dynamic_cast<CWidgetSeatArrayNodeUserPtr*>(plain), nullptr);
    auto* user = dynamic_cast<CWidgetSeatArrayNodeUserPtr*>(seat);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetUserPointer(), 0u);
    // All bits set shows that the whole width of the word is stored; a narrower field would lose
    // the upper bits.
    user->SetUserPointer(UINTPTR_MAX);
    EXPECT_EQ(user->GetUserPointer(), UINTPTR_MAX);
    // Clone answers a reference that the caller owns. Adopt takes it over without adding another,
    // so the copy is freed when the pointer goes.
    auto copy = RefPtr<TestArray>::Adopt(static_cast<TestArray*>(array->Clone(1)));
    ASSERT_TRUE(copy);
    auto* copied = dynamic_cast<CWidgetSeatArrayNodeUserPtr*>(copy->GetSeatAt(1));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetUserPointer(), UINTPTR_MAX);
}

TEST_F(CLQWidgetArrayTest, ACloneHoldsCopiesAtTheSamePositions)
{
    AddABC();
    // Stores mode 1 and value 9 for the vertical direction in a setting created on demand; the
    // last check reads that 9 back from the copy, where false selects the vertical value.
    array->GetArrangeSetting(true)->SetVertMode(1, 9);
    auto copy = RefPtr<TestArray>::Adopt(static_cast<TestArray*>(array->Clone(1)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(ChildNames(copy.Get()), (std::vector<std::string>{"a", "b", "c"}));
    for (int32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(copy->GetSeatAt(index)->GetPosition(), index);
        // The names match but the widgets must be different objects, each parented to the copy,
        // since a widget has one parent.
        EXPECT_NE(copy->GetWidgetAt(index), array->GetWidgetAt(index));
        EXPECT_EQ(copy->GetWidgetAt(index)->GetParent(), copy.Get());
    }
    ASSERT_NE(copy->GetArrangeSetting(false), nullptr);
    // The copy needs a setting object of its own, otherwise changing one array's arrangement would
    // change the other's.
    EXPECT_NE(copy->GetArrangeSetting(false), array->GetArrangeSetting(false));
    EXPECT_EQ(copy->GetArrangeSetting(nullptr)->GetValue(false), 9);
}

TEST_F(CLQWidgetArrayTest, AWidgetSeatedHereLeavesItsFormerPlace)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    RefPtr<TestArray> other = MakeRef<TestArray>();
    // Seating a in the other array takes it out of this one, so b and c move down to positions 0
    // and 1.
    EXPECT_EQ(other->InsertChildAt(0, leaves[0].Get(), false), 0);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(ChildNames(other.Get()), std::vector<std::string>{"a"});
    ExpectNumbered();
    // Within the array: after its own seat the widget stays; anywhere else it moves.
    EXPECT_EQ(array->InsertAfterSeat(seats[2], leaves[2].Get(), false), seats[2]);
    // b leaves position 0 first, which leaves only c. The requested 99 then clamps to the
    // remaining count, so the answer is 1 and the order c, b.
    EXPECT_EQ(array->InsertChildAt(99, leaves[1].Get(), false), 1);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"c", "b"}));
    // Pulls a back out of the other array, which becomes empty, and puts it behind b.
    array->InsertAfterSeat(array->GetSeatAt(1), leaves[0].Get(), false);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(other->IsEmpty());
    ExpectNumbered();
}

TEST_F(CLQWidgetArrayTest, ASeatNotInTheArrayIsRefused)
{
    parent->InsertChild(array.Get(), false);
    const std::vector<IGPWidgetSeatImpl*> seats = AddABC();
    RefPtr<TestArray> other = MakeRef<TestArray>();
    // Position 0 is valid in this array too, so a check on the index alone would act on a.
    // Membership has to be decided by the seat itself.
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("f"), false);
    TakeRequests();
    // The foreign seat stands at position 0 of its own array, not of this one.
    array->RemoveSeat(foreign);
    array->SetSeatWidget(foreign, Leaf("x"));
    EXPECT_EQ(array->InsertAfterSeat(foreign, Leaf("y"), false), nullptr);
    EXPECT_EQ(array->GetPrevSeat(foreign), nullptr);
    EXPECT_EQ(array->GetNextSeat(foreign), nullptr);
    EXPECT_EQ(ChildNames(array.Get()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ChildNames(other.Get()), (std::vector<std::string>{"f"}));
    EXPECT_TRUE(TakeRequests().empty());
    // A seat removed earlier is no longer the array's.
    RefPtr<IGPWidgetSeatImpl> removed(seats[2]);
    array->RemoveSeat(seats[2]);
    // The reference in removed keeps the seat alive for this second call, which must not lower the
    // count of 2 again.
    array->RemoveSeat(removed.Get());
    EXPECT_EQ(array->GetSeatCount(), 2);
}

// Each allocation of an insertion fails in turn. Where the insertion fails, it answers -1
// (or null), the seat it made goes (the sanitizers see no leak) and every seat stays where
// it was; the growth of the full storage is one of those places.
TEST_F(CLQWidgetArrayTest, AnArrayThatCannotGrowKeepsItsSeats)
{
    // Sixteen seats fill the first storage; the next insertion must grow it.
    for (int index = 0; index < 16; ++index)
        array->InsertChild(Leaf(std::to_string(index)), false);
    // The order every refused insertion has to leave behind.
    const std::vector<std::string> before = ChildNames(array.Get());
    int refused = 0;
    // skip is the number of allocations allowed to succeed before one fails. It rises by one per
    // round until the insertion finishes without reaching the failing allocation.
    for (int skip = 0;; ++skip) {
        SCOPED_TRACE(skip);
        // Made before the failure is armed, so the leaf's own allocations don't use up skip. A new
        // leaf per round also keeps the reference count check independent of earlier rounds.
        RefPtr<DrawnLeaf> leaf = MakeRef<DrawnLeaf>(nullptr, "new", 1, 1);
        NothrowNewFailure failure(skip);
        const int32_t position = array->InsertChildAt(3, leaf.Get(), false);
        // The insertion needed no more than skip allocations, so every allocation point has been
        // tried and this round's child stays in the array.
        if (!failure.Happened()) {
            EXPECT_EQ(position, 3);
            break;
        }
        ExpectNumbered();
        if (position >= 0) {
            // A failure the insertion could live with: undo it for the next round.
            array->RemoveAt(position);
            // A failed allocation does not have to mean a refused insertion. With the child taken
            // out again, the next round starts from the same sixteen seats.
            continue;
        }
        ++refused;
        EXPECT_EQ(leaf->GetParent(), nullptr);
        EXPECT_EQ(CountOf(leaf.Get()), 1) << "only the test holds the widget";
        EXPECT_EQ(ChildNames(array.Get()), before);
        // Repeats the round on the appending path with the same number of allowed allocations; it
        // reports refusal with null and must keep the count at 16.
        NothrowNewFailure again(skip);
        EXPECT_EQ(array->InsertChild(leaf.Get(), false), nullptr);
        EXPECT_EQ(array->GetSeatCount(), 16);
    }
    EXPECT_GE(refused, 2) << "the seat and the storage";
    // The sixteen original seats plus the one from the round that ended the loop.
    EXPECT_EQ(array->GetSeatCount(), 17);
    EXPECT_EQ(NameIn(array->GetSeatAt(3)), "new");
    ExpectNumbered();
}

TEST_F(CLQWidgetArrayTest, AnEmptySeatIsAppendedAtTheNextPosition)
{
    (void)AddABC();
    // The new seat takes index 3, behind a, b and c, and holds no widget until SetWidgetAt fills
    // it.
    IGPWidgetSeatImpl* seat = array->AppendEmptySeat();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(array->GetSeatAt(3), seat);
    EXPECT_EQ(seat->GetWidget(), nullptr);
    ExpectNumbered();
    array->SetWidgetAt(3, Leaf("d"));
    EXPECT_EQ(NameIn(array->GetSeatAt(3)), "d") << "the place is filled later";
    // With 0 allowed allocations the very first one fails, so the append must answer null and
    // leave the four seats as they are.
    NothrowNewFailure failure(0);
    EXPECT_EQ(array->AppendEmptySeat(), nullptr);
    EXPECT_EQ(array->GetSeatCount(), 4);
}

TEST_F(CLQWidgetArrayTest, DestroyingTheArrayFreesTheChildrenNobodyElseHolds)
{
    RefPtr<DrawnLeaf> kept = MakeRef<DrawnLeaf>(nullptr, "kept", 1, 1);
    array->InsertChild(kept.Get(), false);
    // The temporary references end with each statement, so x and y are held by the array alone,
    // while kept is also held by the test.
    for (const char* name : {"x", "y"})
        array->InsertChild(MakeRef<DrawnLeaf>(nullptr, name, 1, 1).Get(), false);
    array = nullptr;
    // x and y go with the array; kept survives and must have its parent cleared, or it would point
    // to a destroyed array.
    EXPECT_EQ(WidgetTally::Destroyed(), 2);
    EXPECT_EQ(kept->GetParent(), nullptr);
}

// Inserts each child at the front, so later children push earlier ones back: the last one, 9999,
// ends at position 0 and the first one, 0, at position 9999. Removing all must then destroy each
// of the ten thousand.
TEST_F(CLQWidgetArrayTest, TenThousandChildren)
{
    constexpr int32_t kCount = 10000;
    for (int32_t index = 0; index < kCount; ++index)
        ASSERT_EQ(
            array->InsertChildAt(0, MakeRef<DrawnLeaf>(nullptr, std::to_string(index), 1, 1).Get(), false),
            0);
    EXPECT_EQ(array->GetSeatCount(), kCount);
    ExpectNumbered();
    EXPECT_EQ(NameIn(array->GetSeatAt(0)), std::to_string(kCount - 1));
    EXPECT_EQ(NameIn(array->GetSeatAt(kCount - 1)), "0");
    array->RemoveAllChildren(true);
    EXPECT_EQ(WidgetTally::Destroyed(), kCount);
}

// An array seat that counts the positions it is told one by one.
class CountedPositionSeat final : public CWidgetSeatArrayNode
{
public:
    CountedPositionSeat(IGPWidget2* owner, int64_t* told) : CWidgetSeatArrayNode(owner, 1), m_told(told) {}

    void SetPosition(int32_t index) override
    {
        ++*m_told;
        CWidgetSeatArrayNode::SetPosition(index);
    }

private:
    ~CountedPositionSeat() override = default;

    // Points at the counter inside the array that made the seat, so SetPosition must not be called
    // on a seat that outlives its array.
    int64_t* m_told;
};

// Replaces the seat factory so that inserted children get counting seats, all of which report to
// the one counter in this array.
class CountedPositionArray final : public CLQWidgetArray
{
public:
    CountedPositionArray() : CLQWidgetArray(1) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    IGPWidgetSeatImpl* NewSeat(bool) override { return new CountedPositionSeat(this, &told); }

    int64_t told = 0;

private:
    ~CountedPositionArray() override = default;
};

// Seeded insertions and removals anywhere, against a vector of the same seats: every seat
// answers its index after each change, yet none is told its position one by one, so a
// change costs the seats on its shorter side at most. A seat taken out, or held past its
// array, keeps the place it had.
TEST_F(CLQWidgetArrayTest, PositionsFollowIrregularChangesWithoutTellingEachSeat)
{
    RefPtr<CountedPositionArray> counted = MakeRef<CountedPositionArray>();
    std::vector<IGPWidgetSeatImpl*> model;
    // The fixed seed repeats the same sequence on each run with a given standard library, so the
    // step number in a failure message can be reproduced.
    std::mt19937 random(151);
    for (int step = 0; step < 600; ++step) {
        const auto count = static_cast<int32_t>(model.size());
        // Runs from 0 to count inclusive. The value count is a valid place to insert but not to
        // remove, hence the extra test on at in the branch below.
        const int32_t at = std::uniform_int_distribution<int32_t>(0, count)(random);
        if (count > 0 && at < count && random() % 3 == 0) {
            // Holds the seat across the removal, so that its position can still be read once the
            // array has let it go.
            RefPtr<IGPWidgetSeatImpl> removed(model[static_cast<size_t>(at)]);
            counted->RemoveAt(at);
            model.erase(model.begin() + at);
            ASSERT_EQ(removed->GetPosition(), at) << "step " << step;
        } else {
            // A quarter of the insertions are forced to the front, so changes near the start occur
            // often even when the array is long.
            const int32_t place = random() % 4 == 0 ? 0 : at;
            ASSERT_EQ(counted->InsertChildAt(place, MakeRef<DrawnLeaf>(nullptr, "x", 1, 1).Get(), false),
                      place);
            // InsertChildAt answers only the position, so the model fetches the new seat from the
            // array.
            model.insert(model.begin() + place, counted->GetSeatAt(place));
        }
        // Compares the whole array after each step: the seat at every index must be the model's,
        // and it must answer that index itself.
        for (int32_t index = 0; index < counted->GetSeatCount(); ++index) {
            ASSERT_EQ(counted->GetSeatAt(index), model[static_cast<size_t>(index)]) << "step " << step;
            ASSERT_EQ(model[static_cast<size_t>(index)]->GetPosition(), index) << "step " << step;
        }
    }
    // No seat was told a position through SetPosition, although the positions were right
    // throughout; the array has to maintain them in another way.
    EXPECT_EQ(counted->told, 0);
    ASSERT_GE(model.size(), 3u);
    RefPtr<IGPWidgetSeatImpl> last(model.back());
    // Computed while the array still exists. The seat held in last must answer the same place
    // after the array is gone.
    const auto lastPlace = static_cast<int32_t>(model.size() - 1);
    counted = nullptr;
    EXPECT_EQ(last->GetPosition(), lastPlace);
}

} // namespace
