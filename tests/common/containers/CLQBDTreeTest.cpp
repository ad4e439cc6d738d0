/*
 * Exercises an intrusive tree whose nodes embed their link and are freed by a callback given to
 * the constructor. The tests build trees with SetRoot and AddChild, read sibling order back
 * through the iterator, and let the tree leave scope to see what it releases and in which order.
 * The callback receives nothing but the node, so it reaches the log through a global pointer,
 * which the fixture aims at its own vector for the length of a test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/containers/CLQBDTree.h"

namespace {

// A named node that records its release in a shared log.
struct BDTreeTestNode
{
    CLQBDTreeNode link; // first: the tree's pointer is the node's
    std::string name;
};

std::vector<std::string>* g_bdTreeReleased = nullptr;

// The name is copied into the log before the delete, since it dies with the node. Without a log
// the node is freed and nothing is recorded.
void ReleaseBDTreeTestNode(CLQBDTreeNode* node)
{
    auto* named = reinterpret_cast<BDTreeTestNode*>(node);
    if (g_bdTreeReleased != nullptr)
        g_bdTreeReleased->push_back(named->name);
    delete named;
}

BDTreeTestNode* NewBDTreeNode(const char* name)
{
    return new BDTreeTestNode{{}, name};
}

// Joins the names of the direct children; grandchildren are not visited by the trees used here. A
// null parent gives an empty string.
std::string ChildNames(const CLQBDTreeNode* parent, CLQBDTreeIterator::Order order)
{
    std::string names;
    for (CLQBDTreeIterator it(parent, order); !it.IsEnd(); it.Next())
        names += reinterpret_cast<BDTreeTestNode*>(it.GetCurrent())->name;
    return names;
}

class CLQBDTreeTest : public ::testing::Test
{
protected:
    void SetUp() override { g_bdTreeReleased = &released; }
    void TearDown() override { g_bdTreeReleased = nullptr; }

    std::vector<std::string> released;
};

TEST_F(CLQBDTreeTest, ChildrenWalkInBothOrdersWithTheNewestAtTheHead)
{
    CLQBDTree tree(ReleaseBDTreeTestNode);
    BDTreeTestNode* root = NewBDTreeNode("r");
    ASSERT_TRUE(tree.SetRoot(&root->link));
    EXPECT_FALSE(tree.SetRoot(&root->link)) << "a tree takes one root";
    struct Case
    {
        const char* added;
        const char* oldestFirst;
        const char* newestFirst;
    };
    // The rows build on each other: each adds one child to the same root, so the strings hold all
    // children so far. The first row adds none and covers a childless root.
    const Case cases[] = {
        {"", "", ""}, {"a", "a", "a"}, {"b", "ab", "ba"}, {"c", "abc", "cba"}, {"d", "abcd", "dcba"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        if (*c.added != '\0') {
            BDTreeTestNode* child = NewBDTreeNode(c.added);
            CLQBDTree::AddChild(&root->link, &child->link);
            EXPECT_EQ(child->link.m_parent, &root->link);
            EXPECT_EQ(root->link.m_newestChild, &child->link);
        }
        EXPECT_EQ(ChildNames(&root->link, CLQBDTreeIterator::Order::OldestFirst), c.oldestFirst);
        EXPECT_EQ(ChildNames(&root->link, CLQBDTreeIterator::Order::NewestFirst), c.newestFirst);
    }
    EXPECT_EQ(ChildNames(nullptr, CLQBDTreeIterator::Order::OldestFirst), "");
}

TEST_F(CLQBDTreeTest, DestroyingReleasesEveryNodeChildrenBeforeTheirParent)
{
    {
        CLQBDTree tree(ReleaseBDTreeTestNode);
        BDTreeTestNode* root = NewBDTreeNode("r");
        ASSERT_TRUE(tree.SetRoot(&root->link));
        BDTreeTestNode* a = NewBDTreeNode("a");
        BDTreeTestNode* b = NewBDTreeNode("b");
        CLQBDTree::AddChild(&root->link, &a->link);
        CLQBDTree::AddChild(&root->link, &b->link);
        CLQBDTree::AddChild(&a->link, &NewBDTreeNode("a1")->link);
        CLQBDTree::AddChild(&a->link, &NewBDTreeNode("a2")->link);
        CLQBDTree::AddChild(&b->link, &NewBDTreeNode("b1")->link);
    }
    // The newest child goes first at each level and a parent follows its children: b is newer than
    // a, so b1 and b precede a2, a1 and a, and the root comes last.
    EXPECT_EQ(released, (std::vector<std::string>{"b1", "b", "a2", "a1", "a", "r"}));
}

// A million nodes in one chain: a recursive free would overflow any thread's stack.
TEST_F(CLQBDTreeTest, AChainOfAnyDepthIsFreedWithoutRecursion)
{
    // Detached from the log, the callback only deletes, so a million empty names are not
    // collected.
    g_bdTreeReleased = nullptr;
    CLQBDTree tree(ReleaseBDTreeTestNode);
    BDTreeTestNode* parent = NewBDTreeNode("");
    ASSERT_TRUE(tree.SetRoot(&parent->link));
    for (int k = 0; k < 1000000; ++k) {
        BDTreeTestNode* child = NewBDTreeNode("");
        CLQBDTree::AddChild(&parent->link, &child->link);
        // Stepping down to the new child gives each node a single child, so the tree grows by one
        // level per round.
        parent = child;
    }
}

TEST_F(CLQBDTreeTest, ATreeWithoutReleaseLeavesTheNodesToTheirOwner)
{
    // Both nodes live on the stack, outside the tree's scope, so they outlive it and can be
    // inspected afterwards.
    BDTreeTestNode root{{}, "r"};
    BDTreeTestNode child{{}, "c"};
    {
        CLQBDTree tree(nullptr);
        ASSERT_TRUE(tree.SetRoot(&root.link));
        CLQBDTree::AddChild(&root.link, &child.link);
    }
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(root.link.m_newestChild, nullptr) << "the walk unlinked what it visited";
}

} // namespace
