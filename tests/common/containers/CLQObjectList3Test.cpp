/*
 * Checks that a linked list of counted nodes takes one reference on a node it links and gives it
 * back when the node is removed, the list is cleared or the list is destroyed. The tests link
 * probe nodes from the stack, compare the order through Nodes and then read the probes' counters.
 * The probes are declared ahead of the list, so they outlive its destructor, which still calls
 * Release on linked nodes.
 */
#include "common/containers/CLQObjectList3.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// A node that counts its references without ever freeing itself.
class ProbeNode final : public CLQObjectNode3
{
public:
    void AddRef() override { ++m_held; }
    // Reaching zero deletes nothing, so a probe on the stack stays readable after the list has let
    // go of it.
    int Release() override { return --m_held; }

    int m_held = 0;
};

std::vector<CLQObjectNode3*> Nodes(const CLQObjectList3& list)
{
    std::vector<CLQObjectNode3*> forward;
    std::vector<CLQObjectNode3*> backward;
    CLQObjectNode3* sentinel = list.GetSentinel();
    for (CLQObjectNode3* node = sentinel->GetNext(); node != sentinel; node = node->GetNext())
        forward.push_back(node);
    // Inserting at the front turns the backward walk into front-to-back order. A wrong previous
    // link then shows as a difference even when the next links are right.
    for (CLQObjectNode3* node = sentinel->GetPrevious(); node != sentinel; node = node->GetPrevious())
        backward.insert(backward.begin(), node);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(list.GetLast(), sentinel->GetPrevious());
    return forward;
}

TEST(CLQObjectList3Test, HoldsOneReferencePerLinkedNode)
{
    ProbeNode a, b;
    {
        CLQObjectList3 list;
        EXPECT_TRUE(list.IsEmpty());
        list.AddTail(&a);
        list.AddTail(&b);
        // A null node is ignored; the expected contents stay at a and b.
        list.AddTail(nullptr);
        EXPECT_EQ(Nodes(list), (std::vector<CLQObjectNode3*>{&a, &b}));
        EXPECT_EQ(a.m_held, 1);
    }
    EXPECT_EQ(a.m_held, 0);
    EXPECT_EQ(b.m_held, 0);
    // An unlinked node points to itself, so it keeps no link into the destroyed list.
    EXPECT_EQ(a.GetNext(), &a);
    EXPECT_EQ(b.GetPrevious(), &b);
}

TEST(CLQObjectList3Test, RemoveUnlinksAndReleases)
{
    struct Case
    {
        const char* name;
        int removed; // index into the nodes, -1 for null, 3 for the sentinel
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"first", 0, {1, 2}},    {"middle", 1, {0, 2}},      {"last", 2, {0, 1}},
        {"null", -1, {0, 1, 2}}, {"sentinel", 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeNode nodes[3];
        CLQObjectList3 list;
        for (ProbeNode& node : nodes)
            list.AddTail(&node);
        // Index 1 gives &nodes[1], -1 gives null and 3 gives the sentinel. The upper bound keeps 3
        // from indexing past the array.
        CLQObjectNode3* removed = c.removed < 0   ? nullptr
                                  : c.removed < 3 ? &nodes[c.removed]
                                                  : list.GetSentinel();
        list.Remove(removed);
        std::vector<CLQObjectNode3*> expected;
        for (int index : c.expected)
            expected.push_back(&nodes[index]);
        EXPECT_EQ(Nodes(list), expected);
        if (c.removed >= 0 && c.removed < 3) {
            EXPECT_EQ(nodes[c.removed].m_held, 0);
            EXPECT_EQ(nodes[c.removed].GetNext(), &nodes[c.removed]);
        }
        // The removed node is already at 0 here, so a second release would show as -1.
        list.RemoveAll();
        for (const ProbeNode& node : nodes)
            EXPECT_EQ(node.m_held, 0);
    }
}

TEST(CLQObjectList3Test, AddAfterRemovingTheLastFollowsItsPredecessor)
{
    ProbeNode a, b, c;
    CLQObjectList3 list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.Remove(&b);
    // The last position must step back to a, or c would be linked behind the removed b.
    EXPECT_EQ(list.GetLast(), &a);
    list.AddTail(&c);
    EXPECT_EQ(Nodes(list), (std::vector<CLQObjectNode3*>{&a, &c}));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
