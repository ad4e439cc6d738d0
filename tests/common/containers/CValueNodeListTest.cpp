/*
 * Checks a list of object and value pairs that reports removed nodes to a callback given at
 * construction. The tests insert at chosen positions, compare the contents found from the
 * sentinel, and read g_released to see which pairs the callback received and in which order.
 * Remove takes an argument that decides about the callback, while RemoveAll and the destructor
 * report the nodes still linked.
 */
#include "common/containers/CValueNodeList.h"

#include <utility>
#include <vector>

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

using Pairs = ReleasedPairs;

Pairs Contents(const CValueNodeList& list)
{
    Pairs pairs;
    const CValueNodeList::Node* sentinel = list.GetSentinel();
    // The object pointer is compared as a number and is not dereferenced, so PlainObject(9) shows
    // as 9 and a null object as 0.
    for (const CValueNodeList::Node* node = sentinel->m_next; node != sentinel; node = node->m_next)
        pairs.emplace_back(reinterpret_cast<uintptr_t>(node->m_object), node->m_value);
    return pairs;
}

class CValueNodeListTest : public testing::Test
{
protected:
    // The record is global and list destructors add to it as well, so pairs left by an earlier
    // test must be dropped first.
    void SetUp() override { g_released.clear(); }
};

TEST_F(CValueNodeListTest, InsertAfterNullGoesFirst)
{
    struct Case
    {
        const char* name;
        int before; // nodes in the list beforehand
        Pairs expected;
        bool last;
    };
    const Case cases[] = {
        {"empty list", 0, {{9, 90}}, true},
        {"two nodes", 2, {{9, 90}, {1, 10}, {2, 20}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CValueNodeList list(RecordRelease);
        for (int i = 1; i <= c.before; ++i)
            ASSERT_NE(list.AddTail(PlainObject(i), i * 10), nullptr);
        // A null position means the front: 9 comes before 1 and 2.
        CValueNodeList::Node* node = list.InsertAfter(nullptr, PlainObject(9), 90);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Contents(list), c.expected);
        // The new node becomes the last one only if the list was empty. With two nodes before it,
        // the last stays at the node of 2.
        EXPECT_EQ(list.GetLast() == node, c.last);
        EXPECT_EQ(list.GetLast()->m_next, list.GetSentinel());
    }
}

TEST_F(CValueNodeListTest, InsertAfterANode)
{
    // A list may have no callback; its nodes are then destroyed without a report.
    CValueNodeList list(nullptr);
    CValueNodeList::Node* first = list.AddTail(PlainObject(1), 10);
    CValueNodeList::Node* last = list.AddTail(PlainObject(2), 20);
    ASSERT_NE(list.InsertAfter(first, PlainObject(3), 30), nullptr);
    // Inserting after the last node must move the last position to the new one, or a later AddTail
    // would go to the wrong place.
    CValueNodeList::Node* appended = list.InsertAfter(last, PlainObject(4), 40);
    EXPECT_EQ(list.GetLast(), appended);
    EXPECT_EQ(Contents(list), (Pairs{{1, 10}, {3, 30}, {2, 20}, {4, 40}}));
}

TEST_F(CValueNodeListTest, AddAfterRemovingTheLastFollowsItsPredecessor)
{
    CValueNodeList list(RecordRelease);
    CValueNodeList::Node* first = list.AddTail(PlainObject(1), 10);
    CValueNodeList::Node* last = list.AddTail(PlainObject(2), 20);
    EXPECT_TRUE(list.Remove(last, CValueNodeList::Callback::Call));
    // The last position must fall back to the first node, so that 3 is linked behind 1 and not
    // behind the deleted node.
    EXPECT_EQ(list.GetLast(), first);
    ASSERT_NE(list.AddTail(PlainObject(3), 30), nullptr);
    EXPECT_EQ(Contents(list), (Pairs{{1, 10}, {3, 30}}));
    EXPECT_EQ(g_released, (Pairs{{2, 20}}));
}

TEST_F(CValueNodeListTest, RemoveCallsBackOnlyWhenAsked)
{
    CValueNodeList list(RecordRelease);
    CValueNodeList::Node* a = list.AddTail(PlainObject(1), 10);
    CValueNodeList::Node* b = list.AddTail(PlainObject(2), 20);
    // The node leaves the list and Remove answers true, but the callback hears nothing of it.
    EXPECT_TRUE(list.Remove(a, CValueNodeList::Callback::Skip));
    EXPECT_TRUE(g_released.empty());
    EXPECT_FALSE(list.Remove(nullptr, CValueNodeList::Callback::Call));
    EXPECT_FALSE(list.Remove(list.GetSentinel(), CValueNodeList::Callback::Call));
    // A node that is not linked in this list is refused like null and the sentinel: the answer is
    // false and the callback stays silent even though Call was asked for.
    CValueNodeList::Node stranger{PlainObject(5), 50, nullptr};
    EXPECT_FALSE(list.Remove(&stranger, CValueNodeList::Callback::Call));
    EXPECT_TRUE(g_released.empty());
    EXPECT_TRUE(list.Remove(b, CValueNodeList::Callback::Call));
    EXPECT_EQ(g_released, (Pairs{{2, 20}}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(CValueNodeListTest, RemoveAllCallsBackFrontToBack)
{
    {
        CValueNodeList list(RecordRelease);
        for (uintptr_t i = 1; i <= 3; ++i)
            ASSERT_NE(list.AddTail(PlainObject(i), i * 10), nullptr);
        list.RemoveAll();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(g_released, (Pairs{{1, 10}, {2, 20}, {3, 30}}));
        // A null object is stored like others and is later reported as 0 with its value.
        ASSERT_NE(list.AddTail(nullptr, 40), nullptr);
    }
    // The destructor adds just the pair with 40, since RemoveAll had already reported and unlinked
    // the first three.
    EXPECT_EQ(g_released, (Pairs{{1, 10}, {2, 20}, {3, 30}, {0, 40}}));
}

} // namespace
