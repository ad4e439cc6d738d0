/*
 * Exercises a doubly linked, sentinel-terminated list of widget seats: order, count, ownership,
 * membership, copying, drawing and notification. Nodes are mostly made through a layout's Add,
 * which puts them into that layout's own list, and are then read back through GetFirstSeat and
 * GetNext. A linked node's creation reference belongs to the list, and Remove gives it up, so a
 * test that looks at a node after removal must first hold a reference of its own. Calls with null,
 * foreign or already linked nodes are expected to return false and leave both lists as they were.
 */
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/support/TestLists.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

class CWidgetSeatListTest : public WidgetTest
{
protected:
    // Collects the seats by walking forward until GetNext gives null. The sentinel does not show
    // up in the result, so an expected vector names real seats only, and an empty list gives an
    // empty vector.
    std::vector<CWidgetSeatListNode*> Order(CWidgetSeatList& list)
    {
        std::vector<CWidgetSeatListNode*> order;
        for (CWidgetSeatListNode* node = list.GetFirstSeat(); node != nullptr; node = list.GetNext(node))
            order.push_back(node);
        return order;
    }

    // googletest builds a new fixture for each test, so the list starts empty every time and no
    // seat carries over from one test to the next.
    RefPtr<ListLayout> layout = MakeRef<ListLayout>();
};

TEST_F(CWidgetSeatListTest, AppendMoveAndRemove)
{
    RefPtr<ListLeaf> w2 = MakeRef<ListLeaf>();
    CWidgetSeatListNode* n1 = layout->Add();
    CWidgetSeatListNode* n2 = layout->Add(w2.Get());
    CWidgetSeatListNode* n3 = layout->Add();
    CWidgetSeatList& list = layout->m_list;
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(w2->GetParent(), layout.Get());
    // The first argument is the node that moves and the second the one it lands in front of: n1,
    // n2, n3 becomes n3, n1, n2, which makes n2 the last seat.
    EXPECT_TRUE(list.MoveBefore(n3, n1));
    EXPECT_EQ(Order(list), (std::vector<CWidgetSeatListNode*>{n3, n1, n2}));
    EXPECT_EQ(list.GetLastSeat(), n2);
    EXPECT_EQ(list.GetPrev(n3), nullptr);
    EXPECT_EQ(list.GetNext(n2), nullptr);
    EXPECT_EQ(CWidgetSeatList::WidgetOf(n2), w2.Get());
    // WidgetOf takes null, so a caller can pass on the result of a lookup that found no node.
    EXPECT_EQ(CWidgetSeatList::WidgetOf(nullptr), nullptr);
    // Remove drops the list's reference. Without this extra one, n2 could be destroyed there and
    // the checks on it below would read freed memory.
    n2->AddRef();
    EXPECT_TRUE(list.Remove(n2));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Order(list), (std::vector<CWidgetSeatListNode*>{n3, n1}));
    EXPECT_EQ(w2->GetParent(), nullptr);
    // Removal clears the widget's parent, yet the registry's temporaries still record the layout
    // as the parent it had.
    EXPECT_EQ(GetWidgetRegistry()->GetTemps()->GetParentOf(w2.Get()), static_cast<IQXVObject*>(layout.Get()));
    EXPECT_EQ(n2->GetWidget(), nullptr);
    EXPECT_FALSE(n2->IsLinked());
    // Only the reference added above is left, which proves that Remove released exactly one. The
    // Release that follows ends the node.
    EXPECT_EQ(CountOf(n2), 1);
    n2->Release();
}

// Each refused call must return false and change nothing, so the counts and the order of both
// lists are checked after the whole series.
TEST_F(CWidgetSeatListTest, RefusesWhatItDoesNotHold)
{
    CWidgetSeatListNode* n1 = layout->Add();
    CWidgetSeatListNode* n2 = layout->Add();
    RefPtr<ListLayout> other = MakeRef<ListLayout>();
    CWidgetSeatListNode* foreign = other->Add();
    CWidgetSeatList& list = layout->m_list;
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_FALSE(list.MoveBefore(n1, n2)); // already in front of it
    EXPECT_FALSE(list.MoveBefore(nullptr, n1));
    EXPECT_FALSE(list.MoveBefore(n1, nullptr));
    EXPECT_FALSE(list.MoveBefore(n2, n2));
    EXPECT_FALSE(list.MoveBefore(foreign, n1));
    EXPECT_FALSE(list.MoveBefore(n1, foreign));
    EXPECT_FALSE(list.Remove(foreign));
    // The sentinel is part of the ring but is no seat, so it cannot be removed, although
    // MoveBefore does accept it as a target.
    EXPECT_FALSE(list.Remove(list.GetSentinel()));
    // n1 is already linked here. Taking it a second time would break the ring, so Append refuses
    // it.
    EXPECT_FALSE(list.Append(n1, nullptr));
    EXPECT_FALSE(list.Append(nullptr, nullptr));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(other->m_list.GetCount(), 1);
    EXPECT_EQ(Order(list), (std::vector<CWidgetSeatListNode*>{n1, n2}));
    // Moving to the end is moving in front of the sentinel.
    EXPECT_TRUE(list.MoveBefore(n1, list.GetSentinel()));
    EXPECT_EQ(Order(list), (std::vector<CWidgetSeatListNode*>{n2, n1}));
}

// A list knows its own nodes however they came into it or left it: each case links a node
// one way and asks both lists, then whether Remove takes it.
TEST_F(CWidgetSeatListTest, KnowsItsNodesHoweverTheyWereLinked)
{
    struct Case
    {
        const char* name;
        // Links the node (made alone for the case) or leaves it alone; a and b hold three
        // nodes each.
        void (*link)(CWidgetSeatListNode* node, CWidgetSeatList& a, CWidgetSeatList& b,
                     CWidgetSeatListNode* middle);
        // The expected answers of the two lists after the link step. They serve both Contains and
        // Remove, since a list must take out exactly the nodes it knows.
        bool inA;
        bool inB;
    };
    static const Case kCases[] = {
        {"appended",
         [](CWidgetSeatListNode* n, CWidgetSeatList& a, CWidgetSeatList&, CWidgetSeatListNode*) {
             EXPECT_TRUE(a.Append(n, nullptr));
         },
         true, false},
        {"inserted in the middle",
         [](CWidgetSeatListNode* n, CWidgetSeatList& a, CWidgetSeatList&, CWidgetSeatListNode* m) {
             EXPECT_TRUE(a.Insert(n, m, nullptr));
         },
         true, false},
        {"moved within",
         [](CWidgetSeatListNode* n, CWidgetSeatList& a, CWidgetSeatList&, CWidgetSeatListNode* m) {
             EXPECT_TRUE(a.Append(n, nullptr));
             EXPECT_TRUE(a.MoveBefore(n, m));
         },
         true, false},
        {"removed, then appended to the other",
         [](CWidgetSeatListNode* n, CWidgetSeatList& a, CWidgetSeatList& b, CWidgetSeatListNode*) {
             // The node starts with two references, its creation reference and the one in kept.
             // Each of the two removals in this case releases one, so a third is needed for kept
             // to stay valid to the end.
             n->AddRef(); // Remove releases the list's reference
             EXPECT_TRUE(a.Append(n, nullptr));
             EXPECT_TRUE(a.Remove(n));
             EXPECT_TRUE(b.Append(n, nullptr));
         },
         false, true},
        {"placed as an ellipsis beside a middle node",
         [](CWidgetSeatListNode* n, CWidgetSeatList&, CWidgetSeatList&, CWidgetSeatListNode* m) {
             n->PlaceEllipsisAt(m, true, 4, true);
             // This gives up the creation reference. The placement's own reference then plays the
             // part of the list's, and the Remove in the loop releases it as in the other cases.
             n->Release(); // the placement took a reference of its own
         },
         true, false},
        {"in a ring without a sentinel",
         [](CWidgetSeatListNode* n, CWidgetSeatList&, CWidgetSeatList&, CWidgetSeatListNode*) {
             // The partner's reference is the ring's; it goes when the ring is undone below.
             n->LinkBefore(new CWidgetSeatListNode(nullptr, 1));
         },
         false, false},
        {"left alone", [](CWidgetSeatListNode*, CWidgetSeatList&, CWidgetSeatList&, CWidgetSeatListNode*) {},
         false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<ListLayout> first = MakeRef<ListLayout>();
        RefPtr<ListLayout> second = MakeRef<ListLayout>();
        first->Add();
        CWidgetSeatListNode* middle = first->Add();
        first->Add();
        for (int i = 0; i < 3; ++i)
            second->Add();
        // The raw pointer stands for the creation reference, which a list takes over when the node
        // is linked. It is separate from the one kept holds.
        auto* node = new CWidgetSeatListNode(first.Get(), 1);
        RefPtr<CWidgetSeatListNode> kept(node); // outlives every list the case puts it in
        c.link(node, first->m_list, second->m_list, middle);
        // Both lists are asked before either Remove, because a successful Remove would change the
        // answers.
        EXPECT_EQ(first->m_list.Contains(node), c.inA);
        EXPECT_EQ(second->m_list.Contains(node), c.inB);
        // When the node is in the second list, this call must refuse it without unlinking or
        // releasing it, or the next line would fail.
        EXPECT_EQ(first->m_list.Remove(node), c.inA);
        EXPECT_EQ(second->m_list.Remove(node), c.inB);
        EXPECT_FALSE(first->m_list.Contains(node));
        EXPECT_FALSE(second->m_list.Contains(node));
        // Every node left in a list is still known to it.
        for (CWidgetSeatList* list : {&first->m_list, &second->m_list})
            for (CWidgetSeatListNode* at = list->GetFirstSeat(); at != nullptr; at = list->GetNext(at))
                EXPECT_TRUE(list->Contains(at));
        // Remove released the reference the node was made with; otherwise it is released here.
        if (!c.inA && !c.inB) {
            // Only the ring case is still linked here. The ring has two nodes, so Next is the
            // partner, and unlinking it leaves both nodes alone before they are released.
            if (node->IsLinked()) {
                CWidgetSeatListNode* partner = node->Next();
                partner->Unlink();
                partner->Release();
            }
            // Gives up the creation reference that no list took over. The node itself lives on
            // until kept goes out of scope.
            node->Release();
        }
    }
}

TEST_F(CWidgetSeatListTest, InsertsInFrontOfANode)
{
    CWidgetSeatListNode* n1 = layout->Add();
    auto* n0 = new CWidgetSeatListNode(layout.Get(), 1);
    // The second argument is the node to insert in front of. The list takes over the creation
    // reference of n0, so the test does not release it.
    EXPECT_TRUE(layout->m_list.Insert(n0, n1, nullptr));
    EXPECT_EQ(Order(layout->m_list), (std::vector<CWidgetSeatListNode*>{n0, n1}));
}

TEST_F(CWidgetSeatListTest, RemoveAllKeepingTheSentinel)
{
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    layout->Add(leaf.Get());
    layout->Add();
    CWidgetSeatList& list = layout->m_list;
    list.RemoveAll(true);
    EXPECT_EQ(list.GetCount(), 0);
    // An empty list is a sentinel that points to itself, which is why it must survive
    // RemoveAll(true) for the list to remain usable.
    EXPECT_EQ(list.GetSentinel()->Next(), list.GetSentinel());
    EXPECT_EQ(list.GetFirstSeat(), nullptr);
    EXPECT_EQ(leaf->GetParent(), nullptr);
}

TEST_F(CWidgetSeatListTest, ACopyForANewOwner)
{
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    CWidgetSeatListNode* n1 = layout->Add(leaf.Get());
    CWidgetSeatListNode* n2 = layout->Add();
    // The collapsed flag on one node and the mode on the arrange setting are marks to look for in
    // the copy, one per node and one per list.
    n2->SetCollapsed(0, true);
    layout->m_list.GetArrangeSetting(true)->SetHorzMode(7, 0);
    RefPtr<ListLayout> owner = MakeRef<ListLayout>();
    {
        // The copy lives in an inner scope, so it is already destroyed when the check after the
        // block shows that the original node still holds its leaf.
        CWidgetSeatList copy(layout->m_list, owner.Get());
        EXPECT_EQ(copy.GetCount(), 2);
        CWidgetSeatListNode* c1 = copy.GetFirstSeat();
        ASSERT_NE(c1, nullptr);
        EXPECT_NE(c1, n1);
        EXPECT_EQ(c1->GetOwner(), owner.Get());
        ASSERT_NE(c1->GetWidget(), nullptr);
        // The copied seat holds a widget of its own. Sharing the leaf would put one widget into
        // two layouts.
        EXPECT_NE(c1->GetWidget(), leaf.Get());
        CWidgetSeatListNode* c2 = copy.GetNext(c1);
        ASSERT_NE(c2, nullptr);
        EXPECT_TRUE(c2->IsCollapsed(0));
        EXPECT_EQ(copy.GetNext(c2), nullptr);
        ASSERT_NE(copy.GetArrangeSetting(false), nullptr);
        // The setting is a separate object with the same contents, so a later change to one list's
        // setting does not reach the other.
        EXPECT_NE(copy.GetArrangeSetting(false), layout->m_list.GetArrangeSetting(false));
        EXPECT_EQ(copy.GetArrangeSetting(false)->GetMode(true), 7);
    }
    EXPECT_EQ(n1->GetWidget(), leaf.Get());
    CWidgetSeatList empty(owner->m_list, layout.Get());
    // With false the getter reports a missing setting as null, so copying a list that has none
    // must not make one up.
    EXPECT_EQ(empty.GetArrangeSetting(false), nullptr);
    EXPECT_EQ(empty.GetFirstSeat(), nullptr);
}

TEST_F(CWidgetSeatListTest, DrawsAndNotifiesEveryNode)
{
    RefPtr<ListLeaf> a = MakeRef<ListLeaf>();
    RefPtr<ListLeaf> b = MakeRef<ListLeaf>();
    layout->Add(a.Get());
    CWidgetSeatListNode* second = layout->Add(b.Get());
    // A seat without a widget, which DrawAll and NotifyAll must pass over without failing.
    layout->Add();
    WidgetDrawContext context;
    CWidgetSeatList& list = layout->m_list;
    EXPECT_FALSE(list.DrawAll(nullptr, nullptr, &context, false));
    b->m_draws = true;
    // DrawAll reports whether some widget drew: false while neither leaf draws, true once b does,
    // and false again when the seat of b is hidden.
    EXPECT_TRUE(list.DrawAll(nullptr, nullptr, &context, false));
    second->SetHidden(true, true);
    EXPECT_FALSE(list.DrawAll(nullptr, nullptr, &context, false));
    list.NotifyAll(5, 0, 0);
    EXPECT_EQ(a->m_states, (std::vector<uint32_t>{5}));
    // Hiding a seat stops its drawing but not its notifications, so b still receives the state
    // change.
    EXPECT_EQ(b->m_states, (std::vector<uint32_t>{5}));
}

TEST_F(CWidgetSeatListTest, SwapsTwoNodes)
{
    RefPtr<ListLeaf> a = MakeRef<ListLeaf>();
    CWidgetSeatListNode* n1 = layout->Add(a.Get());
    CWidgetSeatListNode* n2 = layout->Add();
    // A null partner makes Swap do nothing. With two nodes the widgets change places while the
    // nodes keep their positions.
    layout->m_list.Swap(n1, nullptr);
    EXPECT_EQ(n1->GetWidget(), a.Get());
    layout->m_list.Swap(n1, n2);
    EXPECT_EQ(n2->GetWidget(), a.Get());
    EXPECT_EQ(n1->GetWidget(), nullptr);
}

TEST_F(CWidgetSeatListTest, AHundredThousandNodes)
{
    constexpr int kNodes = 100000;
    CWidgetSeatListNode* last = nullptr;
    for (int i = 0; i < kNodes; ++i)
        last = layout->Add();
    // Positions count from 0, so the last of 100000 nodes is at 99999. Removing the first and the
    // last leaves 99998.
    EXPECT_EQ(last->GetPosition(), kNodes - 1);
    EXPECT_EQ(last->FindSentinel(), layout->m_list.GetSentinel());
    EXPECT_TRUE(layout->m_list.Remove(layout->m_list.GetFirstSeat()));
    EXPECT_TRUE(layout->m_list.Remove(last));
    EXPECT_EQ(layout->m_list.GetCount(), kNodes - 2);
    layout->m_list.RemoveAll(true);
    EXPECT_EQ(layout->m_list.GetCount(), 0);
}

} // namespace
