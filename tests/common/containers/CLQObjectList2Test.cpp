/*
 * Tests a doubly linked list of counted objects, closed into a ring by a sentinel node that holds
 * no object. Each node owns one reference to its object, if it has one, and gives it back when
 * removed or when the list is destroyed, unless RemoveTail passes it to the caller. After changes,
 * most tests read the list in both directions, so a link repaired on one side only is noticed.
 */
#include "common/containers/CLQObjectList2.h"

#include <vector>

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

// The objects front to back, after checking that the backward links mirror the forward ones.
std::vector<IQXVObjectRef*> Objects(const CLQObjectList2& list)
{
    std::vector<IQXVObjectRef*> forward;
    std::vector<IQXVObjectRef*> backward;
    const CLQObjectList2::Node* sentinel = list.GetSentinel();
    for (const CLQObjectList2::Node* node = sentinel->m_next; node != sentinel; node = node->m_next)
        forward.push_back(node->m_object);
    for (const CLQObjectList2::Node* node = sentinel->m_previous; node != sentinel; node = node->m_previous)
        backward.insert(backward.begin(), node->m_object);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(list.GetLast(), sentinel->m_previous);
    return forward;
}

// A failed assertion leaves this helper only, not the test that called it.
void Fill(CLQObjectList2& list, std::initializer_list<IQXVObjectRef*> objects)
{
    for (IQXVObjectRef* object : objects)
        ASSERT_NE(list.AddTail(object), nullptr);
}

TEST(CLQObjectList2Test, EveryNonNullObjectIsCounted)
{
    RefProbe probe;
    {
        CLQObjectList2 list;
        // The null gets a node of its own but no reference, so three nodes hold two references.
        Fill(list, {&probe, nullptr, &probe});
        EXPECT_EQ(probe.Held(), 2);
        EXPECT_EQ(Objects(list).size(), 3u);
    }
    EXPECT_EQ(probe.Held(), 0);
}

TEST(CLQObjectList2Test, FindSearchesFromEitherEnd)
{
    RefProbe a, b;
    CLQObjectList2 list;
    Fill(list, {&a, &b, &a});
    const CLQObjectList2::Node* sentinel = list.GetSentinel();
    EXPECT_EQ(list.Find(&a, ListDirection::Forward), sentinel->m_next);
    EXPECT_EQ(list.Find(&a, ListDirection::Backward), list.GetLast());
    EXPECT_EQ(list.Find(&b, ListDirection::Backward), sentinel->m_next->m_next);
    // Null is never matched and answers null, the same as an object that isn't in the list.
    EXPECT_EQ(list.Find(nullptr, ListDirection::Forward), nullptr);
    RefProbe absent;
    EXPECT_EQ(list.Find(&absent, ListDirection::Forward), nullptr);
}

TEST(CLQObjectList2Test, RemoveRelinksBothNeighbours)
{
    RefProbe a, b, c;
    struct Case
    {
        const char* name;
        IQXVObjectRef* removed;
        std::vector<IQXVObjectRef*> expected;
    };
    // Each list starts as a, b, c, a. Removing a takes out only the first match, so the one at the
    // tail stays.
    const Case cases[] = {
        {"first", &a, {&b, &c, &a}},
        {"middle", &b, {&a, &c, &a}},
        {"last", &c, {&a, &b, &a}},
        {"absent", nullptr, {&a, &b, &c, &a}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CLQObjectList2 list;
        Fill(list, {&a, &b, &c, &a});
        list.Remove(test.removed);
        EXPECT_EQ(Objects(list), test.expected);
    }
    // Each round's list has been destroyed by now, so any count left over would be a reference
    // that Remove or the destructor failed to return.
    EXPECT_EQ(a.Held(), 0);
    EXPECT_EQ(b.Held(), 0);
    EXPECT_EQ(c.Held(), 0);
}

TEST(CLQObjectList2Test, RemoveTailHandsOverOrReleasesTheReference)
{
    RefProbe a, b;
    CLQObjectList2 list;
    Fill(list, {&a, &b});
    EXPECT_EQ(list.RemoveTail(CLQObjectList2::TailReference::PassToCaller), &b);
    // The node is gone but its reference was not released, so the count stays at 1 and the caller
    // has to give it back.
    EXPECT_EQ(b.Held(), 1); // now the caller's
    EXPECT_EQ(list.RemoveTail(CLQObjectList2::TailReference::Release), &a);
    EXPECT_EQ(a.Held(), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.RemoveTail(CLQObjectList2::TailReference::Release), nullptr);
    Objects(list);
}

TEST(CLQObjectList2Test, AddAllAppendsFrontToBack)
{
    RefProbe a, b, c;
    CLQObjectList2 target;
    CLQObjectList2 source;
    Fill(target, {&c});
    Fill(source, {&a, &b});
    EXPECT_TRUE(target.AddAll(&source));
    EXPECT_EQ(Objects(target), (std::vector<IQXVObjectRef*>{&c, &a, &b}));
    EXPECT_EQ(Objects(source), (std::vector<IQXVObjectRef*>{&a, &b}));
    // One reference for each list, since appending copies the entries and leaves the source as it
    // was.
    EXPECT_EQ(a.Held(), 2);
    EXPECT_TRUE(target.AddAll(nullptr));

    // A list added to itself doubles once.
    EXPECT_TRUE(source.AddAll(&source));
    EXPECT_EQ(Objects(source), (std::vector<IQXVObjectRef*>{&a, &b, &a, &b}));
    // Both lists are still alive here, so they are emptied first to bring the count to zero.
    target.RemoveAll();
    source.RemoveAll();
    EXPECT_EQ(a.Held(), 0);
}

TEST(CLQObjectList2Test, RemoveAllLeavesTheSentinelAlone)
{
    RefProbe a;
    CLQObjectList2 list;
    Fill(list, {&a, &a});
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    const CLQObjectList2::Node* sentinel = list.GetSentinel();
    // An empty list is the sentinel linked to itself both ways, which is how a walk starting from
    // it ends at once.
    EXPECT_EQ(sentinel->m_next, sentinel);
    EXPECT_EQ(sentinel->m_previous, sentinel);
    EXPECT_EQ(sentinel->m_object, nullptr);
    EXPECT_EQ(a.Held(), 0);
}

} // namespace
