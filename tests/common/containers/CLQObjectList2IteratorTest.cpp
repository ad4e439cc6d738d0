/*
 * Walks an object list through the iterator interface, forward or backward, and checks who frees
 * the list. An iterator starts at its end and First must be called to place it; the direction can
 * be changed between walks. A borrowed list stays with the caller, while an owned one is deleted
 * when the iterator is destroyed.
 */
#include "common/containers/CLQObjectList2Iterator.h"

#include <vector>

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

// First comes before the end test, so the same iterator can be walked again. The value that goes
// with each object is expected to be 0.
std::vector<void*> WalkAll(IQXVObjectIterator* iterator)
{
    std::vector<void*> walk;
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next()) {
        EXPECT_EQ(iterator->GetCurrentValue(), 0u);
        walk.push_back(iterator->GetCurrent());
    }
    return walk;
}

TEST(CLQObjectList2IteratorTest, WalksInItsDirection)
{
    RefProbe a, b, c;
    CLQObjectList2 list;
    for (IQXVObjectRef* object : {&a, &b, &c})
        ASSERT_NE(list.AddTail(object), nullptr);

    CLQObjectList2Iterator iterator(&list, ListOwnership::Borrowed, ListDirection::Backward);
    EXPECT_TRUE(iterator.IsEnd(0));
    EXPECT_FALSE(iterator.IsForward());
    EXPECT_EQ(WalkAll(&iterator), (std::vector<void*>{&c, &b, &a}));
    iterator.SetForward(true);
    EXPECT_TRUE(iterator.IsForward());
    EXPECT_EQ(WalkAll(&iterator), (std::vector<void*>{&a, &b, &c}));
    // Once the walk has run off the list there is no current object, and asking for it gives null.
    EXPECT_EQ(iterator.GetCurrent(), nullptr);
}

TEST(CLQObjectList2IteratorTest, EmptyListEndsAtOnce)
{
    CLQObjectList2 list;
    for (ListDirection direction : {ListDirection::Forward, ListDirection::Backward}) {
        CLQObjectList2Iterator iterator(&list, ListOwnership::Borrowed, direction);
        iterator.First(0);
        EXPECT_TRUE(iterator.IsEnd(0));
    }
}

TEST(CLQObjectList2IteratorTest, OwnedListGoesWithTheIterator)
{
    RefProbe probe;
    auto* list = new CLQObjectList2;
    ASSERT_NE(list->AddTail(&probe), nullptr);
    IQXVObjectIterator* iterator =
        new CLQObjectList2Iterator(list, ListOwnership::Owned, ListDirection::Forward);
    // The list is freed along with the iterator, which also returns the list's reference to the
    // probe; deleting the list here as well would free it twice.
    iterator->Destroy();
    EXPECT_EQ(probe.Held(), 0);
}

} // namespace
