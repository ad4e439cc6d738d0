#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"

namespace {

// Three counted seats and two counted owners, each with the test's one reference.
class IGPWidgetSeatPathImplTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (ProbeObject* object : {s1, s2, s3, owner1, owner2})
            object->Release();
    }

    RefPtr<IGPWidgetSeatPathImpl> MakePath(std::initializer_list<IQXVObject*> seats)
    {
        RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>(owner1, owner2);
        for (IQXVObject* seat : seats)
            path->Add(seat);
        return path;
    }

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
        EXPECT_EQ(path->GetCurrent(), s1);
    }
    EXPECT_EQ(r1.count, 2);
    path->Next();
    path->Next();
    EXPECT_EQ(path->GetCurrent(), s3);
    path->Next();
    EXPECT_TRUE(path->IsAtEnd());
    EXPECT_EQ(path->GetCurrent(), nullptr);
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
    const Case cases[] = {
        {"same", {s1, s2, s3}, true},
        {"swapped", {s2, s1, s3}, false},
        {"shorter", {s1, s2}, false},
        {"longer", {s1, s2, s3, s1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    path->Last();
    auto clone = RefPtr<IGPWidgetSeatPath>::Adopt(path->ClonePath());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(path->Compare(0, clone.Get()));
    EXPECT_EQ(clone->GetCurrent(), s1);
    EXPECT_EQ(rOwner1.count, 3);
    RefPtr<IGPWidgetSeatPathImpl> copy = MakeRef<IGPWidgetSeatPathImpl>();
    copy->CopyPath(clone.Get());
    EXPECT_TRUE(copy->Compare(0, path.Get()));
    EXPECT_EQ(copy->GetFirstOwner(), owner1);
    EXPECT_EQ(copy->GetSecondOwner(), owner2);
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
    EXPECT_EQ(rOwner1.count, 1);
    EXPECT_EQ(rOwner2.count, 2);
    EXPECT_EQ(r1.count, 1);
    path.Reset();
    EXPECT_EQ(rOwner2.count, 1);
}

} // namespace
