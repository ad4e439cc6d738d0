/*
 * Checks a path: an ordered list of counted seats with a cursor and two optional owners. Probe
 * objects take the place of seats and owners, and their records give the current count and note
 * deletion, so each test can tell who holds what. The first tests work on up to three seats and
 * cover walking, comparing, copying and emptying. The last one builds paths of several depths
 * around the inline capacity and follows each seat until it is released.
 */
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"

namespace {

// Three counted seats and two counted owners, each with the test's one reference.
class IGPWidgetSeatPathImplTest : public ::testing::Test
{
protected:
    // The paths are locals of the tests and are gone by now, so these releases give up the last
    // references. The records are members and outlive the probes that write to them.
    void TearDown() override
    {
        for (ProbeObject* object : {s1, s2, s3, owner1, owner2})
            object->Release();
    }

    // The path takes its own reference to both owners and to each seat added; those of the fixture
    // stay separate.
    RefPtr<IGPWidgetSeatPathImpl> MakePath(std::initializer_list<IQXVObject*> seats)
    {
        RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>(owner1, owner2);
        for (IQXVObject* seat : seats)
            path->Add(seat);
        return path;
    }

    // Declared before the probes because members are built in order of declaration, and each probe
    // is constructed with its record.
    ProbeRecord r1, r2, r3, rOwner1, rOwner2;
    ProbeObject* s1 = new ProbeObject(r1);
    ProbeObject* s2 = new ProbeObject(r2);
    ProbeObject* s3 = new ProbeObject(r3);
    ProbeObject* owner1 = new ProbeObject(rOwner1);
    ProbeObject* owner2 = new ProbeObject(rOwner2);
};

TEST_F(IGPWidgetSeatPathImplTest, AddingPutsTheCursorOnTheFirstSeat)
{
    RefPtr<IGPWidgetSeatPathImpl> path = MakePath({});
    EXPECT_TRUE(path->IsEmpty());
    EXPECT_TRUE(path->IsAtEnd());
    for (IQXVObject* seat :
         {static_cast<IQXVObject*>(s1), static_cast<IQXVObject*>(s2), static_cast<IQXVObject*>(s3)}) {
        path->Add(seat);
        // The cursor stays on the first seat however many are added after it.
        EXPECT_EQ(path->GetCurrent(), s1);
    }
    EXPECT_EQ(r1.count, 2);
    path->Next();
    path->Next();
    EXPECT_EQ(path->GetCurrent(), s3);
    path->Next();
    EXPECT_TRUE(path->IsAtEnd());
    EXPECT_EQ(path->GetCurrent(), nullptr);
    // Moving on from the end stays at the end, so one step back still reaches the last seat. At
    // the front, Previous likewise stays on the first.
    path->Next();
    EXPECT_TRUE(path->IsAtEnd());
    path->Previous();
    EXPECT_EQ(path->GetCurrent(), s3);
    path->First();
    path->Previous();
    EXPECT_EQ(path->GetCurrent(), s1);
    path->Last();
    EXPECT_EQ(path->GetCurrent(), s3);
}

TEST_F(IGPWidgetSeatPathImplTest, ComparesSeatsInOrder)
{
    RefPtr<IGPWidgetSeatPathImpl> path = MakePath({s1, s2, s3});
    struct Case
    {
        const char* name;
        std::vector<IQXVObject*> seats;
        bool equal;
    };
    // The shorter list is a prefix of the path and the longer one extends it, so equal beginnings
    // are not enough.
    const Case cases[] = {
        {"same", {s1, s2, s3}, true},
        {"swapped", {s2, s1, s3}, false},
        {"shorter", {s1, s2}, false},
        {"longer", {s1, s2, s3, s1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made without owners, whereas path has two; the first case is still equal, so the owners
        // play no part in the comparison.
        RefPtr<IGPWidgetSeatPathImpl> other = MakeRef<IGPWidgetSeatPathImpl>();
        for (IQXVObject* seat : c.seats)
            other->Add(seat);
        EXPECT_EQ(path->Compare(0, other.Get()), c.equal);
    }
    EXPECT_FALSE(path->Compare(0, nullptr));
}

TEST_F(IGPWidgetSeatPathImplTest, CloneAndCopyCarryTheSeatsAndOwners)
{
    RefPtr<IGPWidgetSeatPathImpl> path = MakePath({s1, s2, s3});
    // Moved away from the front so that the check on the clone shows that the cursor is not copied
    // but starts at the first seat.
    path->Last();
    auto clone = RefPtr<IGPWidgetSeatPath>::Adopt(path->ClonePath());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(path->Compare(0, clone.Get()));
    EXPECT_EQ(clone->GetCurrent(), s1);
    // One reference each for the fixture, the path and the clone.
    EXPECT_EQ(rOwner1.count, 3);
    RefPtr<IGPWidgetSeatPathImpl> copy = MakeRef<IGPWidgetSeatPathImpl>();
    copy->CopyPath(clone.Get());
    EXPECT_TRUE(copy->Compare(0, path.Get()));
    EXPECT_EQ(copy->GetFirstOwner(), owner1);
    EXPECT_EQ(copy->GetSecondOwner(), owner2);
    // Copying from null changes nothing: the seats from the previous copy are still there.
    copy->CopyPath(nullptr);
    EXPECT_EQ(copy->GetAt(2), s3);
    EXPECT_EQ(copy->GetAt(3), nullptr);
    EXPECT_EQ(copy->GetAt(-1), nullptr);
}

TEST_F(IGPWidgetSeatPathImplTest, ContainsAndClear)
{
    RefPtr<IGPWidgetSeatPathImpl> path = MakePath({s1, s2});
    EXPECT_TRUE(path->Contains(s2));
    EXPECT_FALSE(path->Contains(s3));
    EXPECT_FALSE(path->Contains(nullptr));
    path->Clear();
    EXPECT_TRUE(path->IsEmpty());
    EXPECT_TRUE(path->IsAtEnd());
    // Clear releases the seats and the first owner but keeps the second, whose count stays at 2
    // until the path itself is gone.
    EXPECT_EQ(rOwner1.count, 1);
    EXPECT_EQ(rOwner2.count, 2);
    EXPECT_EQ(r1.count, 1);
    path.Reset();
    EXPECT_EQ(rOwner2.count, 1);
}

// Paths of every depth, up to well past the seats a path holds in itself: each seat is
// counted once per place while held, the order holds through walking, cloning and
// copying, and emptying releases the seats front to back with the path already empty.
// Made like new, a path holds no seat, no owner and no cursor, whatever it held, and the
// owners and seats it held are released; a seat added afterwards is its only one.
TEST_F(IGPWidgetSeatPathImplTest, MadeLikeNewFromEveryState)
{
    struct Case
    {
        const char* name;
        bool firstOwner;
        bool secondOwner;
        int seats;
        bool cursorMoved;
    };
    const Case cases[] = {
        {"nothing", false, false, 0, false},
        {"a cursor alone", false, false, 0, true},
        {"the first owner", true, false, 0, false},
        {"the second owner", false, true, 0, true},
        {"both owners and seats", true, true, 2, true},
        {"seats without owners", false, false, 3, false},
    };
    ProbeObject* const seats[] = {s1, s2, s3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>(
                c.firstOwner ? owner1 : nullptr, c.secondOwner ? owner2 : nullptr);
            for (int index = 0; index < c.seats; ++index)
                path->Add(seats[index]);
            if (c.cursorMoved)
                path->First();
            path->MakeLikeNew();
            EXPECT_TRUE(path->IsEmpty());
            EXPECT_TRUE(path->IsAtEnd());
            EXPECT_EQ(path->GetFirstOwner(), nullptr);
            EXPECT_EQ(path->GetSecondOwner(), nullptr);
            EXPECT_EQ(rOwner1.count, 1);
            EXPECT_EQ(rOwner2.count, 1);
            for (const ProbeRecord* record : {&r1, &r2, &r3})
                EXPECT_EQ(record->count, 1);
            // Stepping on from this state must not make a seat appear.
            path->Next();
            EXPECT_EQ(path->GetCurrent(), nullptr);
            // The cursor is set on the empty path and then reset again, so the seat added next has
            // to become the current one without its help.
            path->First();
            path->MakeLikeNew();
            path->Add(s3);
            EXPECT_EQ(path->GetAt(0), s3);
            EXPECT_EQ(path->GetAt(1), nullptr);
            EXPECT_EQ(path->GetCurrent(), s3);
            EXPECT_EQ(r3.count, 2);
        }
        EXPECT_EQ(r3.count, 1);
    }
}

TEST(IGPWidgetSeatPathImplDepthTest, HoldsCountsAndReleasesSeatsInOrder)
{
    enum class Emptying
    {
        Clear,
        MakeLikeNew,
        CopyEmpty,
        Destroy,
    };
    struct Case
    {
        const char* name;
        int32_t depth;
        Emptying emptying;
    };
    constexpr int32_t kInline = IGPWidgetSeatPathImpl::kInlineSeats;
    // The depths lie at and just past the inline capacity, and far beyond it. Each path also
    // receives its last seat a second time, so it ends with one entry more than its depth.
    const Case cases[] = {
        {"one", 1, Emptying::Clear},
        {"full inline", kInline, Emptying::MakeLikeNew},
        {"one past inline", kInline + 1, Emptying::Clear},
        {"deep, cleared", 3 * kInline + 2, Emptying::Clear},
        {"deep, made like new", 3 * kInline + 2, Emptying::MakeLikeNew},
        {"deep, copied over", 3 * kInline + 2, Emptying::CopyEmpty},
        {"deep, destroyed", 3 * kInline + 2, Emptying::Destroy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sized once and never resized, so the records that the probes and callbacks refer to stay
        // where they are.
        std::deque<ProbeRecord> records(static_cast<size_t>(c.depth));
        std::vector<ProbeObject*> seats;
        std::vector<int32_t> released;
        RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
        for (int32_t index = 0; index < c.depth; ++index) {
            ProbeRecord& record = records[static_cast<size_t>(index)];
            // Runs when a seat is deleted, in the middle of the path being emptied. The pointer is
            // tested first because path.Reset() is one of the ways the seats can go.
            record.onDelete = [&released, &path, index] {
                released.push_back(index);
                if (path) {
                    // Nothing of the path may reach a seat already let go.
                    EXPECT_TRUE(path->IsEmpty());
                    EXPECT_EQ(path->GetAt(0), nullptr);
                    EXPECT_EQ(path->GetCurrent(), nullptr);
                }
            };
            seats.push_back(new ProbeObject(record));
            path->Add(seats.back());
        }
        // A seat held twice is counted twice.
        path->Add(seats.back());
        // One reference is the test's own, and each path adds one per place. With three paths an
        // ordinary seat has 4, and the last one, held twice by each, has 7.
        auto expectCounts = [&](int paths) {
            for (int32_t index = 0; index < c.depth; ++index)
                EXPECT_EQ(records[static_cast<size_t>(index)].count,
                          1 + paths * (index == c.depth - 1 ? 2 : 1));
        };
        expectCounts(1);

        for (int32_t index = 0; index < c.depth; ++index) {
            EXPECT_EQ(path->GetAt(index), seats[static_cast<size_t>(index)]);
            EXPECT_EQ(path->GetCurrent(), seats[static_cast<size_t>(index)]);
            path->Next();
        }
        // After as many steps as the depth, the cursor stands on the second entry of the last
        // seat.
        EXPECT_EQ(path->GetCurrent(), seats.back());
        path->Next();
        EXPECT_TRUE(path->IsAtEnd());
        EXPECT_EQ(path->GetAt(c.depth + 1), nullptr);
        // Walks back from the end, so the repeated entry comes first and the front seat last.
        for (int32_t index = c.depth; index >= 0; --index) {
            path->Previous();
            EXPECT_EQ(path->GetCurrent(),
                      index == c.depth ? seats.back() : seats[static_cast<size_t>(index)]);
        }
        EXPECT_TRUE(path->Contains(seats.front()));
        EXPECT_TRUE(path->Contains(seats.back()));

        {
            auto clone = RefPtr<IGPWidgetSeatPath>::Adopt(path->ClonePath());
            ASSERT_TRUE(clone);
            RefPtr<IGPWidgetSeatPathImpl> copy = MakeRef<IGPWidgetSeatPathImpl>();
            copy->CopyPath(clone.Get());
            EXPECT_TRUE(path->Compare(0, clone.Get()));
            EXPECT_TRUE(copy->Compare(0, path.Get()));
            // The path, the clone and the copy each hold their own references; the last two end
            // with this block, which brings the counts back to those of one path.
            expectCounts(3);
        }
        expectCounts(1);

        // From here on the path holds the only references.
        for (ProbeObject* seat : seats)
            seat->Release();
        // Nothing may be deleted yet, as the path still holds each seat.
        EXPECT_TRUE(released.empty());
        switch (c.emptying) {
        case Emptying::Clear:
            path->Clear();
            break;
        case Emptying::MakeLikeNew:
            path->MakeLikeNew();
            break;
        // Copying an empty path over a full one must release the old seats just as clearing does.
        case Emptying::CopyEmpty: {
            RefPtr<IGPWidgetSeatPathImpl> empty = MakeRef<IGPWidgetSeatPathImpl>();
            path->CopyPath(empty.Get());
            break;
        }
        case Emptying::Destroy:
            path.Reset();
            break;
        }
        std::vector<int32_t> frontToBack;
        for (int32_t index = 0; index < c.depth; ++index)
            frontToBack.push_back(index);
        // The last seat had two entries but is deleted once, when the second of them is released,
        // so it still comes last.
        EXPECT_EQ(released, frontToBack);
        for (const ProbeRecord& record : records)
            EXPECT_TRUE(record.deleted);
        if (path) {
            EXPECT_TRUE(path->IsEmpty());
            // Adding null to the emptied path leaves the cursor at the end.
            path->Add(nullptr);
            EXPECT_TRUE(path->IsAtEnd());
        }
    }
}

} // namespace
