/*
 * Checks the syntax tree's node ring, its iterators, its handling of token values and the freeing
 * of nodes. The fixture builds a root with three children and reads them through iterators, while
 * the later tests build their own nodes to reach depths, widths and reuse counts the fixture does
 * not. Throughout, a node's first child is the newest one, so grammar order starts from the oldest
 * child and newest order from the first.
 */
#include "parsing/tree/ISyntaxTreeImpl.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/ISyntaxTreeIterator.h"
#include "parsing/support/SyntaxHolders.h"
#include "parsing/tree/CSyntaxTreeNode.h"

namespace {

// A token value as reader robots make them: a text from malloc.
int64_t TextValue(const char* text)
{
    // The terminator is counted in the size and copied too; the pointer itself, cast to an
    // integer, becomes the token value.
    const size_t size = std::strlen(text) + 1;
    void* copy = std::malloc(size);
    std::memcpy(copy, text, size);
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(copy));
}

// A parent with children "a", "b", "c" attached in grammar order; their user values are
// 1, 2, 3.
class CSyntaxTreeTest : public testing::Test
{
protected:
    CSyntaxTreeTest() : m_tree(new CSyntaxTreeNode())
    {
        for (int k = 0; k < 3; ++k) {
            auto* child = new CSyntaxTreeNode();
            child->m_userValue = k + 1;
            m_tree.GetRoot()->AttachChild(child);
            m_children.push_back(child);
        }
    }

    // The loop ends on IsDone rather than on a null node, and leaves the iterator done, so its
    // Current is null afterwards. A call starts over with First, whatever the iterator did before.
    std::vector<int64_t> Walk(ISyntaxTreeIterator& iterator)
    {
        std::vector<int64_t> values;
        for (CSyntaxTreeNode* node = iterator.First(); !iterator.IsDone(); node = iterator.Next())
            values.push_back(m_tree.GetUserValue(node));
        return values;
    }

    ISyntaxTreeImpl m_tree;
    // Borrowed pointers in grammar order, so index k holds user value k + 1. The fixture never
    // deletes them, and they dangle once the tree's nodes are freed.
    std::vector<CSyntaxTreeNode*> m_children;
};

TEST_F(CSyntaxTreeTest, IteratorsWalkInGrammarOrNewestOrder)
{
    CSyntaxTreeNode* root = m_tree.GetRoot();
    EXPECT_EQ(m_tree.GetChildCount(root), 3);
    IteratorPtr grammar(m_tree.CreateIterator(root, SyntaxOrder::Grammar));
    IteratorPtr newest(m_tree.CreateIterator(root, SyntaxOrder::Newest));
    EXPECT_EQ(Walk(*grammar), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(Walk(*newest), (std::vector<int64_t>{3, 2, 1}));
    EXPECT_EQ(grammar->Current(), nullptr);

    // A sibling iterator begins at the given node and wraps round the ring until each sibling was
    // seen once: from 2 forward that is 2, 3, 1, and backward 2, 1, 3.
    IteratorPtr fromMiddle(m_tree.CreateSiblingIterator(m_children[1], SyntaxOrder::Grammar));
    EXPECT_EQ(Walk(*fromMiddle), (std::vector<int64_t>{2, 3, 1}));
    IteratorPtr backFromMiddle(m_tree.CreateSiblingIterator(m_children[1], SyntaxOrder::Newest));
    EXPECT_EQ(Walk(*backFromMiddle), (std::vector<int64_t>{2, 1, 3}));

    // The root has no siblings to walk and a null node has no children, so both get no iterator at
    // all; a leaf does get one, which is done from the start.
    EXPECT_EQ(m_tree.CreateSiblingIterator(root, SyntaxOrder::Grammar), nullptr);
    EXPECT_EQ(m_tree.CreateIterator(nullptr, SyntaxOrder::Grammar), nullptr);
    IteratorPtr leaf(m_tree.CreateIterator(m_children[0], SyntaxOrder::Grammar));
    EXPECT_EQ(leaf->First(), nullptr);
    EXPECT_TRUE(leaf->IsDone());
}

// Lookups on a null node answer null for a node, 0 for marks, columns, user values and counts, and
// -1 for ids and the other values. The two setters must simply return.
TEST_F(CSyntaxTreeTest, NullNodesAnswerNeutrally)
{
    EXPECT_EQ(m_tree.GetParent(nullptr), nullptr);
    EXPECT_EQ(m_tree.IsMarked(nullptr), 0);
    EXPECT_EQ(m_tree.GetColumn(nullptr), 0);
    EXPECT_EQ(m_tree.GetUserValue(nullptr), 0);
    EXPECT_EQ(m_tree.GetChildCount(nullptr), 0);
    EXPECT_EQ(m_tree.GetProductionId(nullptr), -1);
    EXPECT_EQ(m_tree.GetTokenValue(nullptr), -1);
    EXPECT_EQ(m_tree.GetOccurrenceValue(nullptr), -1);
    EXPECT_EQ(m_tree.GetAuxValue(nullptr), -1);
    m_tree.SetTokenValue(nullptr, 5);
    m_tree.SetKeep(nullptr);
    EXPECT_EQ(m_tree.GetParent(m_children[2]), m_tree.GetRoot());
}

TEST_F(CSyntaxTreeTest, ValuesOfTextsAreDroppedAndTaken)
{
    m_children[0]->m_tokenValue = TextValue("12");
    m_children[1]->m_tokenValue = 0;
    m_children[2]->m_tokenValue = TextValue("x");

    IteratorPtr take(m_tree.CreateIterator(m_tree.GetRoot(), SyntaxOrder::Grammar));
    // TakeNumber reads "12" as 12 and leaves 0 in the node without moving on, so a second take at
    // the same node finds no text and answers 0.
    take->First();
    EXPECT_EQ(take->TakeNumber(&m_tree), 12);
    EXPECT_EQ(m_children[0]->m_tokenValue, 0);
    EXPECT_EQ(take->Current(), m_children[0]);
    EXPECT_EQ(take->TakeNumber(&m_tree), 0);

    // Skipping empties, one value is dropped; the iterator then rests past the empties.
    m_children[0]->m_tokenValue = -1;
    IteratorPtr drop(m_tree.CreateIterator(m_tree.GetRoot(), SyntaxOrder::Grammar));
    drop->First();
    // Both -1 and 0 count as empty: children 0 and 1 are passed over without using up the count of
    // 1, and "x" in child 2 is dropped. That was the last child, so the iterator is done, and the
    // -1 stays as it was.
    drop->DropValues(&m_tree, 1, SyntaxSkip::Empty);
    EXPECT_EQ(m_children[2]->m_tokenValue, 0);
    EXPECT_EQ(m_children[0]->m_tokenValue, -1);
    EXPECT_TRUE(drop->IsDone());

    m_children[1]->m_tokenValue = TextValue("y");
    // Newest order starts at child 2, whose value is already 0; dropping it with Next moves to
    // child 1, where Stay drops "y" and keeps the position.
    IteratorPtr one(m_tree.CreateIterator(m_tree.GetRoot(), SyntaxOrder::Newest));
    one->First();
    one->DropValue(&m_tree, SyntaxAdvance::Next);
    EXPECT_EQ(one->Current(), m_children[1]);
    one->DropValue(&m_tree, SyntaxAdvance::Stay);
    EXPECT_EQ(m_children[1]->m_tokenValue, 0);
    EXPECT_EQ(one->Current(), m_children[1]);
}

// Collects user values in the order nodes are freed. Note is static so that it can serve as a
// plain callback, with the log passed as its context; it reads the node, which must therefore
// still be intact when it is called.
struct FreedLog
{
    std::vector<int64_t> m_values;
    static void Note(CSyntaxTreeNode* node, void* context)
    {
        static_cast<FreedLog*>(context)->m_values.push_back(node->m_userValue);
    }
};

TEST_F(CSyntaxTreeTest, FreeTreeChildrenFreesBottomUp)
{
    auto* grandchild = new CSyntaxTreeNode();
    grandchild->m_userValue = 21;
    m_children[1]->AttachChild(grandchild);
    FreedLog log;
    FreeTreeChildren(m_tree.GetRoot(), &FreedLog::Note, &log);
    // Newest children go first and a node goes after its own descendants: 3, then 21 before its
    // parent 2, then 1. The root itself is not freed and ends up without children.
    EXPECT_EQ(log.m_values, (std::vector<int64_t>{3, 21, 2, 1}));
    EXPECT_EQ(m_tree.GetChildCount(m_tree.GetRoot()), 0);
}

// A chain of 200000 nodes would risk exhausting the stack if freeing recursed per level. The
// 100000 further children of the root make it wide as well, giving it 1 + 100000 direct children.
TEST(CSyntaxTreeDepthTest, DeepAndWideTreesAreFreedWithoutRecursion)
{
    auto* root = new CSyntaxTreeNode();
    CSyntaxTreeNode* tip = root;
    for (int k = 0; k < 200000; ++k) {
        auto* child = new CSyntaxTreeNode();
        tip->AttachChild(child);
        tip = child;
    }
    for (int k = 0; k < 100000; ++k)
        root->AttachChild(new CSyntaxTreeNode());
    EXPECT_EQ(root->CountChildren(), 100001);
    FreeTree(root, nullptr, nullptr);
}

// The nodes live on the stack, so each is detached rather than freed. Removing c, the newest, must
// move the first child to b; removing a, the oldest, leaves b alone in the ring; removing b must
// clear the parent's pointer.
TEST(CSyntaxTreeDepthTest, DetachKeepsTheRingWhole)
{
    CSyntaxTreeNode parent;
    CSyntaxTreeNode a, b, c;
    parent.AttachChild(&a);
    parent.AttachChild(&b);
    parent.AttachChild(&c);
    c.Detach();
    EXPECT_EQ(parent.m_firstChild, &b);
    EXPECT_EQ(parent.GetOldestChild(), &a);
    a.Detach();
    EXPECT_EQ(parent.CountChildren(), 1);
    b.Detach();
    EXPECT_EQ(parent.m_firstChild, nullptr);
}

// Nodes freed into a store are made again blank, however many were freed: a node made over
// a freed one carries nothing of it, and those the store does not keep, or still keeps when
// it goes, are neither lost nor freed twice (the sanitizers watch).
TEST(CSyntaxNodeStoreTest, NodesMadeAgainStartBlank)
{
    constexpr int kCount = 3000; // more than a store keeps
    // Ids and values start at -1, while links, flags, counts and the user value start at null or
    // 0.
    const auto blank = [](const CSyntaxTreeNode* node) {
        return node->m_parent == nullptr && node->m_firstChild == nullptr && node->m_next == nullptr &&
               node->m_previous == nullptr && node->m_keep == 0 && node->m_flags == 0 &&
               node->m_column == 0 && node->m_occurrence == -1 && node->m_productionId == -1 &&
               node->m_pending == 0 && node->m_auxValue == -1 && node->m_tokenValue == -1 &&
               node->m_userValue == 0 && node->m_symbol == nullptr;
    };
    CSyntaxNodeStore store;
    CSyntaxTreeNode* root = store.Make();
    for (int k = 0; k < kCount; ++k) {
        CSyntaxTreeNode* child = store.Make();
        child->m_tokenValue = k;
        child->m_userValue = k + 1;
        child->m_occurrence = 7;
        child->m_productionId = 9;
        child->m_keep = 1;
        // Each child gets a child of its own, so 3000 rounds make 6000 nodes, and 6001 with the
        // root.
        child->AttachChild(store.Make());
        root->AttachChild(child);
    }
    int freed = 0;
    // The lambda captures nothing, as a plain function pointer is needed, so the counter travels
    // through the context. Passing the store hands the freed nodes to it for reuse.
    FreeTree(
        root, [](CSyntaxTreeNode*, void* context) { ++*static_cast<int*>(context); }, &freed, &store);
    EXPECT_EQ(freed, 2 * kCount + 1);
    std::vector<CSyntaxTreeNode*> again;
    for (int k = 0; k < kCount; ++k) {
        again.push_back(store.Make());
        ASSERT_TRUE(blank(again.back())) << k;
    }
    // Even indexes go back to the store and odd ones to the heap, so each node is released exactly
    // once, and the store still holds nodes when it is destroyed.
    for (size_t k = 0; k < again.size(); k += 2)
        store.Keep(again[k]);
    for (size_t k = 1; k < again.size(); k += 2)
        delete again[k]; // the store's nodes are the heap's too
}

} // namespace
