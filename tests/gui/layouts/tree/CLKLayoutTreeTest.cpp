/*
 * Drives a layout tree through its public calls and checks where nodes land, which requests reach
 * its container and who owns what. Nodes are added to the fixture's tree under an optional parent
 * node, an explicit arrange pass lays them out, and spans are then read along axis 1. A node's
 * span is measured inside its own level, so nodes in different branches can report the same
 * numbers. Adding a node or changing a size moves nothing by itself, so each group of span checks
 * follows a fresh arrange.
 */
#include "gui/layouts/tree/CLKLayoutTree.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/tree/CWidgetSeatTreeNodeUserPtr.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

// Members are destroyed in reverse order, so the leaf references go last and every leaf made by
// Leaf outlives the tree that seats it. Tests can therefore still look at a leaf after its node
// has been removed.
class CLKLayoutTreeTest : public WidgetTest
{
protected:
    // The returned pointer is borrowed from the vector, which keeps its reference until the
    // fixture ends. A leaf that the tree refuses is freed in the same way.
    DrawnLeaf* Leaf(const std::string& name, int32_t width = 20, int32_t height = 10)
    {
        leaves.push_back(MakeRef<DrawnLeaf>(nullptr, name, width, height));
        return leaves.back().Get();
    }
    // INT_MAX lies past the end of any level, so nodes line up in the order of the calls.
    CWidgetSeatTreeNode* Add(const std::string& name, CWidgetSeatTreeNode* parent = nullptr)
    {
        return tree->AddNode(Leaf(name), parent, INT_MAX);
    }
    // Reading also empties the log, so each call reports only what was requested since the
    // previous one. It stays empty unless the tree has been inserted into the container.
    std::vector<uint8_t> TakeRequests()
    {
        std::vector<uint8_t> seen = parent->m_requests;
        parent->m_requests.clear();
        return seen;
    }
    static bool Has(const std::vector<uint8_t>& requests, uint8_t code)
    {
        return std::find(requests.begin(), requests.end(), code) != requests.end();
    }
    void Arrange(const CGPRect& rect) { ArrangeWidget(tree.Get(), &rect, 0, nullptr); }

    std::vector<RefPtr<DrawnLeaf>> leaves;
    RefPtr<CLKLayoutTree> tree = MakeRef<CLKLayoutTree>(1u);
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
};

TEST_F(CLKLayoutTreeTest, ANewTreeStacksItsTopNodesWithoutGapsAndTheTopGapFallsBackToTheGap)
{
    uint8_t kind = 0;
    EXPECT_FALSE(tree->GetColumnMode(&kind));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(tree->GetIndent(), 13);
    EXPECT_EQ(tree->GetDefaultIndent(), 13);
    EXPECT_EQ(tree->GetOwnDirection(), 1);
    EXPECT_EQ(tree->GetTopGap(), 128);
    EXPECT_EQ(tree->GetLevelGap(), 0);
    EXPECT_EQ(tree->GetChooser(), nullptr);
    EXPECT_EQ(tree->GetTopNode(), nullptr);
    EXPECT_EQ(tree->GetParentLevel(), nullptr);
    EXPECT_EQ(tree->GetRootTree(), tree.Get());

    // A braced list is evaluated left to right, so A, B and C are added in index order.
    std::vector<CWidgetSeatTreeNode*> nodes{Add("A"), Add("B"), Add("C")};
    Arrange(CGPRect(0, 0, 100, 100));
    EXPECT_EQ(SpanOf(nodes[0], 1), std::make_pair(0, 10));
    EXPECT_EQ(SpanOf(nodes[1], 1), std::make_pair(10, 20));
    EXPECT_EQ(SpanOf(nodes[2], 1), std::make_pair(20, 30));

    struct Case
    {
        uint8_t gap;
        uint8_t topGap;
        int32_t levelGap;
    };
    // A top gap of 128 means "use the ordinary gap", so 7/128 gives 7. Other values are taken
    // literally: 0 really is no gap even when the gap is 7, and 127 is still a distance.
    constexpr Case kCases[] = {{0, 5, 5}, {7, 128, 7}, {7, 0, 0}, {3, 127, 127}};
    for (const Case& c : kCases) {
        tree->SetGap(c.gap);
        tree->SetTopGap(c.topGap);
        EXPECT_EQ(tree->GetLevelGap(), c.levelGap) << int{c.gap} << "/" << int{c.topGap};
    }
    // With 10-high nodes and a gap of 4, B starts at 10 + 4 = 14 and C at 24 + 4 = 28.
    tree->SetGap(4);
    tree->SetTopGap(128);
    Arrange(CGPRect(0, 0, 100, 101));
    EXPECT_EQ(SpanOf(nodes[1], 1), std::make_pair(14, 24));
    EXPECT_EQ(SpanOf(nodes[2], 1), std::make_pair(28, 38));
}

TEST_F(CLKLayoutTreeTest, AChildOfACollapsedNodeAsksNoRedrawUntilTheNodeOpens)
{
    // Requests are recorded by the container, so the tree has to be inside it before the first
    // node is added.
    parent->InsertChild(tree.Get(), false);
    CWidgetSeatTreeNode* a = Add("A");
    EXPECT_TRUE(Has(TakeRequests(), kRequestRedraw));
    CWidgetSeatTreeNode* child = Add("a1", a);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParentNode(), a);
    EXPECT_EQ(child->GetOwner(), tree.Get());
    EXPECT_FALSE(Has(TakeRequests(), kRequestRedraw));
    EXPECT_FALSE(a->ShowsSubtree());

    a->SetFoldOpen(true);
    EXPECT_TRUE(a->ShowsSubtree());
    // Opening the node may have logged requests of its own; they are dropped here so that the next
    // check sees only those caused by adding a2.
    TakeRequests();
    EXPECT_NE(Add("a2", a), nullptr);
    EXPECT_TRUE(Has(TakeRequests(), kRequestRedraw));

    // The open node's level now shows below it, indented by the tree's indent.
    Arrange(CGPRect(0, 0, 100, 100));
    auto* level = dynamic_cast<CLKSubTree*>(a->GetSubtreeWidget());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetHolder(), a);
    EXPECT_EQ(level->GetRootTree(), tree.Get());
    EXPECT_EQ(level->GetParentLevel(), tree.Get());
    EXPECT_EQ(level->GetDirection(), 1);
    EXPECT_EQ(level->GetSeatCount(), 2);
    EXPECT_EQ(SpanOf(a, 1).first, 0);
    // The span covers the node's own row of 10 and two children of 10 each, hence at least 30.
    EXPECT_GE(SpanOf(a, 1).second, 30);
}

TEST_F(CLKLayoutTreeTest, RemovingTheTopNodeShowsItsParentsBranchThenTheWholeTree)
{
    CWidgetSeatTreeNode* a = Add("A");
    CWidgetSeatTreeNode* b = Add("B");
    CWidgetSeatTreeNode* a1 = Add("a1", a);
    CWidgetSeatTreeNode* a11 = Add("a11", a1);
    ASSERT_NE(a11, nullptr);

    // The top node is a1, two levels above nothing but A, so its removal has to hand the role to
    // A. Removing A, which has no parent node, then clears it. The a1 and a11 pointers must not be
    // used after the first removal.
    tree->SetTopNode(a1);
    EXPECT_EQ(tree->GetTopNode(), a1);
    tree->RemoveNode(a1);
    EXPECT_EQ(tree->GetTopNode(), a);
    EXPECT_EQ(a->GetSubtreeWidget()->GetSeatCount(), 0);
    // Leaves are numbered in the order of the Add calls, so index 2 is a1's widget; removal has
    // detached it from its seat.
    EXPECT_EQ(leaves[2]->GetParent(), nullptr);

    tree->RemoveNode(a);
    EXPECT_EQ(tree->GetTopNode(), nullptr);
    EXPECT_EQ(tree->GetSeatCount(), 1);
    EXPECT_EQ(tree->GetFirstSeat(), b);

    // The top node shown alone: arrangement walks that node only.
    CWidgetSeatTreeNode* c = Add("C");
    // C stands behind B in the level and would normally start at 10. As the top node it starts at
    // 0.
    tree->SetTopNode(c);
    Arrange(CGPRect(0, 0, 100, 100));
    EXPECT_EQ(SpanOf(c, 1), std::make_pair(0, 10));
}

// One node's change runs the passes of its branch and its ancestors only: a branch that
// merely moved keeps its nodes where they are, relative to their level, without a pass.
TEST_F(CLKLayoutTreeTest, AChangeReArrangesItsBranchAndLeavesMovedBranchesAlone)
{
    PassLog passes;
    std::vector<RefPtr<FixedLeaf>> logged;
    // The parameter hides the fixture's container of the same name. The order of the calls below
    // fixes the indices used later: logged[1] is a1 and logged[5] is b2.
    const auto add = [&](const char* name, CWidgetSeatTreeNode* parent) {
        logged.push_back(MakeRef<FixedLeaf>(&passes, name, 20, 10));
        return tree->AddNode(logged.back().Get(), parent, INT_MAX);
    };
    CWidgetSeatTreeNode* a = add("A", nullptr);
    CWidgetSeatTreeNode* a1 = add("a1", a);
    CWidgetSeatTreeNode* a2 = add("a2", a);
    CWidgetSeatTreeNode* b = add("B", nullptr);
    CWidgetSeatTreeNode* b1 = add("b1", b);
    CWidgetSeatTreeNode* b2 = add("b2", b);
    a->SetFoldOpen(true);
    b->SetFoldOpen(true);
    // Each open branch is 10 for its own row plus two children of 10, so A takes 0 to 30 and B 30
    // to 60. b2 reads 10 to 20 because it is measured within B's level.
    Arrange(CGPRect(0, 0, 100, 200));
    EXPECT_EQ(SpanOf(b, 1), std::make_pair(30, 60));
    EXPECT_EQ(SpanOf(b2, 1), std::make_pair(10, 20));

    // The first arrangement visited everything; clearing the log leaves only the passes of the
    // next one.
    passes.clear();
    // a1 grows from 10 to 25, so A becomes 10 + 25 + 10 = 45 high. B keeps its height of 30 and
    // shifts from 30 to 45.
    logged[1]->m_size[1] = 25;
    logged[1]->RequestArrange();
    a1->MarkDirty(true);
    Arrange(CGPRect(0, 0, 100, 200));
    EXPECT_EQ(SpanOf(a1, 1), std::make_pair(0, 25));
    EXPECT_EQ(SpanOf(a2, 1), std::make_pair(25, 35));
    EXPECT_EQ(SpanOf(a, 1), std::make_pair(0, 45));
    EXPECT_EQ(SpanOf(b, 1), std::make_pair(45, 75)) << "the branch below moved";
    EXPECT_EQ(SpanOf(b1, 1), std::make_pair(0, 10)) << "its nodes stay where they are in their level";
    EXPECT_EQ(SpanOf(b2, 1), std::make_pair(10, 20));
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    // Lower-case "b" catches b1 and b2 but lets a pass of B itself through.
    for (const std::string& pass : passes)
        EXPECT_EQ(pass.rfind("b", 0), std::string::npos) << pass << ": no pass below the moved branch";
    EXPECT_NE(std::find(passes.begin(), passes.end(), "a1.v"), passes.end());

    // A change inside the moved branch still reaches it.
    passes.clear();
    // b2 shrinks from 10 to 4, which makes B 10 + 10 + 4 = 24 high, from 45 to 69.
    logged[5]->m_size[1] = 4;
    logged[5]->RequestArrange();
    Arrange(CGPRect(0, 0, 100, 200));
    EXPECT_EQ(SpanOf(b2, 1), std::make_pair(10, 14));
    EXPECT_EQ(SpanOf(b, 1), std::make_pair(45, 69));
    // The width drops from 100 to 60 while the branch is closed, so on reopening its last layout
    // belongs to another width. The spans must still come out as before.
    b->SetFoldOpen(false);
    Arrange(CGPRect(0, 0, 60, 200));
    b->SetFoldOpen(true);
    Arrange(CGPRect(0, 0, 60, 200));
    EXPECT_EQ(SpanOf(b, 1), std::make_pair(45, 69)) << "a branch shown again is arranged again";
    EXPECT_EQ(SpanOf(b2, 1), std::make_pair(10, 14));
}

TEST_F(CLKLayoutTreeTest, AnEmptyLevelHasNoInsets)
{
    // Adding a child creates A's level and removing it leaves that level in place with no seats,
    // which is the state under test.
    CWidgetSeatTreeNode* a = Add("A");
    CWidgetSeatTreeNode* a1 = Add("a1", a);
    tree->RemoveNode(a1);
    auto* level = dynamic_cast<CLKSubTree*>(a->GetSubtreeWidget());
    ASSERT_NE(level, nullptr);
    for (uint8_t axis : {uint8_t{0}, uint8_t{1}}) {
        EXPECT_EQ(level->GetFirstInset(axis), 0);
        EXPECT_EQ(level->GetLastInset(axis), 0);
    }
    // A level with no holder node has no root tree to ask: it reports direction 6 and refuses
    // children.
    auto lonely = MakeRef<CLKSubTree>(1u);
    EXPECT_EQ(lonely->GetDirection(), 6);
    EXPECT_EQ(lonely->GetRootTree(), nullptr);
    EXPECT_EQ(lonely->InsertChild(Leaf("x"), false), nullptr);
}

TEST_F(CLKLayoutTreeTest, ColumnModeIsAnsweredToTheNodes)
{
    CWidgetSeatTreeNode* a = Add("A");
    tree->SetColumnMode(true, 5);
    uint8_t kind = 0;
    EXPECT_TRUE(tree->GetColumnMode(&kind));
    EXPECT_EQ(kind, 5);
    EXPECT_TRUE(a->GetTree()->IsRowMode());
    EXPECT_EQ(a->GetTree()->GetRowAlign(), 5);
    EXPECT_EQ(a->GetFollowingAxis(), 0);
    // Gap and indent are set on the tree but read through the node, which shows that nodes take
    // them from their tree.
    tree->SetGap(6);
    tree->SetIndent(9);
    EXPECT_EQ(a->GetSubtreeGap(), 6);
    EXPECT_EQ(a->GetIndent(), 9);
    tree->SetColumnMode(false, 2);
    EXPECT_FALSE(a->GetTree()->IsRowMode());
    EXPECT_EQ(a->GetFollowingAxis(), 1);
    // Changing the direction leaves the row alignment at the 2 given with the column mode.
    tree->SetDirection(0);
    EXPECT_EQ(tree->GetOwnDirection(), 0);
    EXPECT_EQ(tree->GetRowAlign(), 2);
}

TEST_F(CLKLayoutTreeTest, TheSeatFactoryMakesNodesWithAUserValueOwnedByTheRoot)
{
    CWidgetSeatTreeNode* a = Add("A");
    // The fourth argument selects the node type that carries a user value; A, added without it,
    // fails the same cast below.
    CWidgetSeatTreeNode* node = tree->AddNode(Leaf("u"), a, 0, true);
    auto* user = dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(node);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetOwner(), tree.Get());
    EXPECT_EQ(user->GetUserValue(), 0u);
    user->SetUserValue(0xBEEF);
    EXPECT_EQ(user->GetUserValue(), 0xBEEFu);
    EXPECT_EQ(dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(a), nullptr);
}

// The seats a chooser lists, in its order.
std::vector<IGPWidgetSeatImpl*> Chosen(IGPWidget2Chooser& chooser)
{
    std::vector<IGPWidgetSeatImpl*> seats;
    // A null iterator counts as an empty selection.
    IQXVObjectIterator* walk = chooser.NewIterator();
    if (walk == nullptr)
        return seats;
    for (walk->First(0); !walk->IsEnd(0); walk->Next())
        seats.push_back(static_cast<IGPWidgetSeatImpl*>(walk->GetCurrent()));
    // The iterator must be given back through Destroy on this path. The returned seats are bare
    // pointers, usable only while their nodes exist.
    walk->Destroy();
    return seats;
}

TEST_F(CLKLayoutTreeTest, TheNodesReportToTheTreesChooserAndSelectedNodesMoveToANewOne)
{
    // Both choosers are locals and die before the fixture's tree. The closing SetChooser(nullptr)
    // therefore also ensures that the tree no longer refers to either of them by then.
    CWidgetSelectionChooser first(true);
    CWidgetSelectionChooser second(true);
    CWidgetSeatTreeNode* a = Add("A");
    CWidgetSeatTreeNode* b = Add("B");
    CWidgetSeatTreeNode* a1 = Add("a1", a);
    CWidgetSeatTreeNode* a11 = Add("a11", a1);
    tree->SetChooser(&first);
    EXPECT_EQ(tree->GetChooser(), &first);
    // Every level answers the root's chooser, so a node at any depth finds it.
    EXPECT_EQ(a11->GetOwnerWidget()->GetChildChooser(0, 0), &first);
    EXPECT_EQ(a1->GetSubtreeWidget()->GetChildChooser(0, 0), &first);
    // One node three levels down and one at the top are selected, so the move has to reach every
    // depth.
    first.Select(a11, false);
    first.Select(b, false);
    EXPECT_EQ(a11->GetLayer(), kLayerSelected);

    tree->SetChooser(&second);
    EXPECT_TRUE(Chosen(first).empty());
    std::vector<IGPWidgetSeatImpl*> moved = Chosen(second);
    // Both lists are sorted by address, because the order in which the new chooser receives the
    // seats is not part of the check.
    std::sort(moved.begin(), moved.end());
    std::vector<IGPWidgetSeatImpl*> expected{a11, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(a11->GetLayer(), kLayerSelected);
    EXPECT_NE(a->GetLayer(), kLayerSelected);

    tree->SetChooser(nullptr);
    EXPECT_TRUE(Chosen(second).empty());
    EXPECT_EQ(a11->GetOwnerWidget()->GetChildChooser(0, 0), nullptr);
}

TEST_F(CLKLayoutTreeTest, BadInputChangesNothing)
{
    CWidgetSeatTreeNode* a = Add("A");
    // A missing widget is refused both at the top and under a valid parent, whatever the position.
    EXPECT_EQ(tree->AddNode(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(tree->AddNode(nullptr, a, -1), nullptr);
    tree->RemoveNode(nullptr);
    EXPECT_EQ(tree->GetSeatCount(), 1);
    // Positions out of range go to the ends.
    CWidgetSeatTreeNode* first = tree->AddNode(Leaf("first"), nullptr, -1);
    CWidgetSeatTreeNode* last = tree->AddNode(Leaf("last"), nullptr, INT_MAX);
    EXPECT_EQ(tree->GetFirstSeat(), first);
    EXPECT_EQ(tree->GetLastSeat(), last);
    CWidgetSeatTreeNode* after = tree->InsertNode(first, Leaf("after"), nullptr);
    EXPECT_EQ(tree->GetNextSeat(first), after);

    // A node of another tree is no parent, no top node and cannot be removed here.
    auto other = MakeRef<CLKLayoutTree>(1u);
    CWidgetSeatTreeNode* foreign = other->AddNode(Leaf("f"), nullptr, 0);
    EXPECT_EQ(tree->AddNode(Leaf("g"), foreign, 0), nullptr);
    EXPECT_EQ(tree->InsertNode(foreign, Leaf("h"), nullptr), nullptr);
    tree->SetTopNode(foreign);
    EXPECT_EQ(tree->GetTopNode(), nullptr);
    tree->RemoveNode(foreign);
    EXPECT_EQ(other->GetSeatCount(), 1);
    // The four are A, first, last and after; the refused g and h left nothing behind.
    EXPECT_EQ(tree->GetSeatCount(), 4);
}

TEST_F(CLKLayoutTreeTest, ATreeTooDeepIsRefusedAndTheDeepestArrangesAndFreesCleanly)
{
    CWidgetSeatTreeNode* node = Add("0");
    node->SetFoldOpen(true);
    int32_t depth = 1;
    // The loop is meant to end through a refused AddNode; the bound merely stops it if none comes.
    // Depth starts at 1 for node "0" and grows only for accepted nodes.
    for (int i = 1; i < 10000; ++i) {
        CWidgetSeatTreeNode* child = tree->AddNode(Leaf("n", 5, 2), node, 0);
        if (child == nullptr)
            break;
        // Each node is opened so that the arrange pass descends through the whole chain instead of
        // stopping at a closed one.
        child->SetFoldOpen(true);
        node = child;
        ++depth;
    }
    EXPECT_EQ(depth, kTreeMaxDepth);
    Arrange(CGPRect(0, 0, 5000, 5000));
    // The chain hangs from a single top seat, so removing that one takes down all levels at once.
    // The cast is needed because the tree hands out the general seat type.
    tree->RemoveNode(
        tree->GetFirstSeat() != nullptr ? dynamic_cast<CWidgetSeatTreeNode*>(tree->GetFirstSeat()) : nullptr);
    EXPECT_EQ(tree->GetSeatCount(), 0);
}

} // namespace
