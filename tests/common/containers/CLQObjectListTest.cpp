/*
 * Checks a list whose separately allocated nodes point to counted objects or to plain numbers
 * passed as object pointers, with an optional value beside them. The tests add at the tail, remove
 * by object, and compare both the order found from the sentinel and the reference counts left on
 * the probes. Further tests cover the value mode and a list that is itself held by reference
 * count.
 */
#include "common/containers/CLQObjectList.h"
#include "common/object/IQXVObjectT.h"

#include <vector>

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

// Follows the next links until they lead back to the sentinel, so an empty list gives an empty
// vector and a ring that is not closed would keep the loop from ending properly.
std::vector<IQXVObjectRef*> Objects(const CLQObjectList& list)
{
    std::vector<IQXVObjectRef*> objects;
    const CLQObjectList::Node* sentinel = list.GetSentinel();
    for (const CLQObjectList::Node* node = sentinel->m_next; node != sentinel; node = node->m_next)
        objects.push_back(node->m_object);
    return objects;
}

TEST(CLQObjectListTest, NewListIsTheSentinelAlone)
{
    CLQObjectList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.HasValues());
    EXPECT_EQ(list.GetLast(), list.GetSentinel());
    EXPECT_EQ(list.GetSentinel()->m_next, list.GetSentinel());
    // Searching for null in an empty list must answer null and not the sentinel.
    EXPECT_EQ(list.Find(nullptr), nullptr);
    EXPECT_TRUE(CLQObjectList(CLQObjectList::Values::With).HasValues());
}

TEST(CLQObjectListTest, EachNodeHoldsOneReference)
{
    RefProbe probe;
    {
        CLQObjectList list;
        ASSERT_NE(list.AddTail(&probe), nullptr);
        ASSERT_NE(list.AddTail(&probe), nullptr);
        EXPECT_EQ(probe.Held(), 2);
        // The object sits in two nodes and Remove takes out one of them, so the count goes from 2
        // to 1. The destructor gives back the other reference, which makes two releases in total.
        list.Remove(&probe);
        EXPECT_EQ(probe.Held(), 1);
        EXPECT_EQ(Objects(list).size(), 1u);
    }
    EXPECT_EQ(probe.Held(), 0);
    EXPECT_EQ(probe.m_releases, 2);
}

TEST(CLQObjectListTest, SmallNumbersAreNeverCounted)
{
    // Counting a number would dereference it: the sanitizers would report it.
    CLQObjectList list;
    CLQObjectList::Node* node = list.AddTail(PlainNumber(5));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(list.AddTail(PlainNumber(64)), nullptr);
    EXPECT_EQ(list.Find(PlainNumber(5)), node);
    list.Remove(PlainNumber(5));
    EXPECT_EQ(Objects(list), std::vector<IQXVObjectRef*>{PlainNumber(64)});
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(CLQObjectListTest, RemoveUnlinksTheFirstMatch)
{
    // The probes are shared by the cases; the list is local to the loop body and gives its
    // references back before the next case starts.
    RefProbe a, b, c;
    struct Case
    {
        const char* name;
        IQXVObjectRef* removed;
        std::vector<IQXVObjectRef*> expected;
        IQXVObjectRef* last;
    };
    const Case cases[] = {
        {"first", &a, {&b, &c}, &c},
        {"middle", &b, {&a, &c}, &c},
        {"last", &c, {&a, &b}, &b},
        {"null", nullptr, {&a, &b, &c}, &c},
        {"absent", PlainNumber(3), {&a, &b, &c}, &c},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CLQObjectList list;
        for (IQXVObjectRef* object : {&a, &b, &c})
            ASSERT_NE(list.AddTail(object), nullptr);
        list.Remove(test.removed);
        EXPECT_EQ(Objects(list), test.expected);
        // Removing c must move the last position back to b. In the other cases it stays at c, also
        // when nothing was removed.
        EXPECT_EQ(list.GetLast()->m_object, test.last);
    }
}

TEST(CLQObjectListTest, AddAfterRemovingTheLastFollowsItsPredecessor)
{
    RefProbe a, b, c, d;
    CLQObjectList list;
    CLQObjectList::Node* nodeB = nullptr;
    ASSERT_NE(list.AddTail(&a), nullptr);
    // Keeping the node lets the test check which node is last, not merely which object it holds.
    ASSERT_NE(nodeB = list.AddTail(&b), nullptr);
    ASSERT_NE(list.AddTail(&c), nullptr);
    list.Remove(&c);
    EXPECT_EQ(list.GetLast(), nodeB);
    ASSERT_NE(list.AddTail(&d), nullptr);
    EXPECT_EQ(Objects(list), (std::vector<IQXVObjectRef*>{&a, &b, &d}));
    // The new tail has to close the ring, since walks stop at the sentinel.
    EXPECT_EQ(list.GetLast()->m_next, list.GetSentinel());
}

TEST(CLQObjectListTest, ValuesAreKeptOnlyByListsWithValues)
{
    CLQObjectList with(CLQObjectList::Values::With);
    CLQObjectList without;
    CLQObjectList::Node* valued = with.AddTail(PlainNumber(1), 0xCAFE);
    // A list without values accepts the argument but drops it, so the same 0xCAFE reads back as 0
    // here.
    CLQObjectList::Node* plain = without.AddTail(PlainNumber(1), 0xCAFE);
    ASSERT_NE(valued, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(with.GetValue(valued), 0xCAFEu);
    EXPECT_EQ(without.GetValue(plain), 0u);
    EXPECT_EQ(with.GetValue(with.GetSentinel()), 0u);
    with.SetValue(valued, 0xBEEF);
    without.SetValue(plain, 0xBEEF);
    // The sentinel carries no value even in a list with values: writing to it has no effect and
    // reading it gives 0.
    with.SetValue(with.GetSentinel(), 0xBEEF);
    EXPECT_EQ(with.GetValue(valued), 0xBEEFu);
    EXPECT_EQ(without.GetValue(plain), 0u);
    EXPECT_EQ(with.GetValue(with.GetSentinel()), 0u);
    EXPECT_TRUE(with.HasValues());
}

TEST(CLQObjectListTest, RemoveAllReleasesEveryObject)
{
    RefProbe a, b;
    CLQObjectList list(CLQObjectList::Values::With);
    ASSERT_NE(list.AddTail(&a, 1), nullptr);
    ASSERT_NE(list.AddTail(PlainNumber(7), 2), nullptr);
    ASSERT_NE(list.AddTail(&b, 3), nullptr);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(a.Held(), 0);
    EXPECT_EQ(b.Held(), 0);
    // Clearing removes the nodes but keeps the mode the list was constructed with.
    EXPECT_TRUE(list.HasValues());
}

TEST(CLQObjectListTest, CountedListReleasesItsObjectsAtZero)
{
    RefProbe probe;
    auto* counted = new IQXVObjectT<CLQObjectList>();
    // The single Release below matches this reference and destroys the list with its nodes. The
    // pointer must not be used after that.
    counted->AddRef();
    ASSERT_NE(counted->Value().AddTail(&probe), nullptr);
    EXPECT_EQ(probe.Held(), 1);
    counted->Release();
    EXPECT_EQ(probe.Held(), 0);
}

} // namespace
