/*
 * Checks the order, the values and the end state of an iterator over CLQObjectList, and whether
 * the list is destroyed with it. A walk goes through the IQXVObjectIterator interface: First, then
 * IsEnd before reading the current entry, then Next. The ownership given to the constructor
 * decides what Destroy does to the list.
 */
#include "common/containers/CLQObjectListIterator.h"

#include <utility>
#include <vector>

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

using Walk = std::vector<std::pair<void*, uintptr_t>>;

// First is needed because a new iterator already stands at the end; without it the loop would
// collect nothing.
Walk WalkWithValues(IQXVObjectIterator* iterator)
{
    Walk walk;
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
        walk.emplace_back(iterator->GetCurrent(), iterator->GetCurrentValue());
    return walk;
}

TEST(CLQObjectListIteratorTest, WalksObjectsAndValuesFromTheFront)
{
    RefProbe a, b;
    struct Case
    {
        const char* name;
        CLQObjectList::Values values;
        Walk expected;
    };
    const Case cases[] = {
        {"with values", CLQObjectList::Values::With, {{&a, 10}, {PlainNumber(3), 20}, {&b, 30}}},
        {"without values", CLQObjectList::Values::Without, {{&a, 0}, {PlainNumber(3), 0}, {&b, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQObjectList list(c.values);
        ASSERT_NE(list.AddTail(&a, 10), nullptr);
        ASSERT_NE(list.AddTail(PlainNumber(3), 20), nullptr);
        ASSERT_NE(list.AddTail(&b, 30), nullptr);
        // The list lives on the stack, so it has to be lent: an owning iterator would destroy it a
        // second time.
        CLQObjectListIterator iterator(&list, ListOwnership::Borrowed);
        EXPECT_TRUE(iterator.IsEnd(0));
        EXPECT_EQ(iterator.GetCurrent(), nullptr);
        EXPECT_EQ(iterator.GetCurrentValue(), 0u);
        EXPECT_EQ(WalkWithValues(&iterator), c.expected);
        EXPECT_TRUE(iterator.IsForward());
        iterator.Next(); // stays at the end
        EXPECT_TRUE(iterator.IsEnd(0));
    }
}

TEST(CLQObjectListIteratorTest, EmptyListEndsAtOnce)
{
    CLQObjectList list(CLQObjectList::Values::With);
    CLQObjectListIterator iterator(&list, ListOwnership::Borrowed);
    iterator.First(0);
    EXPECT_TRUE(iterator.IsEnd(0));
    EXPECT_EQ(iterator.GetCurrentValue(), 0u);
}

TEST(CLQObjectListIteratorTest, OwnedListGoesWithTheIterator)
{
    RefProbe owned;
    RefProbe borrowed;
    CLQObjectList kept;
    ASSERT_NE(kept.AddTail(&borrowed), nullptr);
    // This list comes from new because the owning iterator takes it along in Destroy; the test
    // must not delete it.
    auto* ownedList = new CLQObjectList;
    ASSERT_NE(ownedList->AddTail(&owned), nullptr);

    IQXVObjectIterator* owning = new CLQObjectListIterator(ownedList, ListOwnership::Owned);
    IQXVObjectIterator* borrowing = new CLQObjectListIterator(&kept, ListOwnership::Borrowed);
    owning->Destroy();
    borrowing->Destroy();
    // The owned probe drops to 0 because its list went with the iterator. The other stays at 1,
    // since kept still links it.
    EXPECT_EQ(owned.Held(), 0);
    EXPECT_EQ(borrowed.Held(), 1);
}

} // namespace
