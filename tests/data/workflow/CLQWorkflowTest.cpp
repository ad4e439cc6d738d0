/*
 * Checks the workflow graph through its IBDWorkflow interface: named nodes on one ring, and
 * transitions that hang on the leaving ring of their source and the entering ring of their target.
 * Helpers flatten a ring into a vector, so a test compares content and order in one step. The
 * fixture gives each test a new workflow, whose first two nodes are start and end. Nodes and
 * transitions are raw handles into that workflow, so a handle must not be used after its element
 * is removed or the workflow is cleared.
 */
#include "data/workflow/CLQWorkflow.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"

namespace {

// Chooses which of a node's two transition rings WalkWorkflowRing follows.
enum class WorkflowRing
{
    Entering,
    Leaving,
};

// The transitions of a node's ring, as the iterator walks them.
std::vector<BDWorkflowTrans*> WalkWorkflowRing(IBDWorkflow* workflow, BDWorkflowNode* node, WorkflowRing ring)
{
    IQXVObjectIterator* iterator = ring == WorkflowRing::Entering ? workflow->NewInTransIterator(node)
                                                                  : workflow->NewOutTransIterator(node);
    std::vector<BDWorkflowTrans*> walked;
    // No iterator reads as an empty ring, which lets the null handle test use this helper as well.
    if (iterator == nullptr)
        return walked;
    // The limit of 100 turns a ring that never reports its end into a failed comparison instead of
    // a hang.
    for (; !iterator->IsEnd(0) && walked.size() < 100; iterator->Next())
        walked.push_back(static_cast<BDWorkflowTrans*>(iterator->GetCurrent()));
    // The iterator has to be given back by hand; the collected transitions belong to the workflow
    // and stay usable.
    iterator->Destroy();
    return walked;
}

// The names of the nodes from the first, walking the node ring once.
std::vector<std::string> WorkflowNodeNames(IBDWorkflow* workflow)
{
    std::vector<std::string> names;
    BDWorkflowNode* first = workflow->GetFirstNode();
    // An empty workflow has no first node, so the loop does not start and the list is empty.
    for (BDWorkflowNode* node = first; node != nullptr && names.size() < 100;) {
        names.emplace_back(workflow->GetNodeName(node));
        // The ring has no null end: the walk is over when the next node is the first again. A
        // single node is its own next and gives one name.
        node = node->ring.next != first ? node->ring.next : nullptr;
    }
    return names;
}

// Holds the workflow under test; googletest makes a new fixture, and so a new workflow, for each
// test.
class CLQWorkflowTest : public ::testing::Test
{
protected:
    RefPtr<CLQWorkflow> m_workflow = MakeRef<CLQWorkflow>();
};

TEST_F(CLQWorkflowTest, StartsWithStartEndAndOneTransitionWithoutEnds)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* start = workflow->GetFirstNode();
    BDWorkflowNode* end = workflow->GetSecondNode();
    EXPECT_STREQ(workflow->GetNodeName(start), "start");
    EXPECT_STREQ(workflow->GetNodeName(end), "end");
    EXPECT_EQ(WorkflowNodeNames(workflow), (std::vector<std::string>{"start", "end"}));
    for (BDWorkflowNode* node : {start, end}) {
        EXPECT_EQ(workflow->GetNodeKind(node), 0);
        // The largest 32-bit int stands for a parameter that was not set; a null handle answers
        // the same value.
        EXPECT_EQ(workflow->GetNodeParam(node), 2147483647);
        EXPECT_STREQ(workflow->GetNodeText(node), "");
        EXPECT_EQ(workflow->GetOutDegree(node), 0);
        EXPECT_EQ(workflow->GetInDegree(node), 0);
        EXPECT_TRUE(WalkWorkflowRing(workflow, node, WorkflowRing::Entering).empty());
        EXPECT_TRUE(WalkWorkflowRing(workflow, node, WorkflowRing::Leaving).empty());
    }
    EXPECT_STREQ(workflow->GetTypeName(), "IBDWorkflow");
    EXPECT_TRUE(workflow->IsKindOf("IBDWorkflow"));
    // Type names match in any letter case, and the base name IBDDataObject is accepted as well as
    // the workflow's own.
    EXPECT_TRUE(workflow->IsKindOf("ibdworkflow"));
    EXPECT_TRUE(workflow->IsKindOf("IBDDataObject"));
    EXPECT_FALSE(workflow->IsKindOf("IBDValueTable"));
}

TEST_F(CLQWorkflowTest, AddedNodesFollowInOrderAndStartAndEndStay)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* start = workflow->GetFirstNode();
    BDWorkflowNode* end = workflow->GetSecondNode();
    BDWorkflowNode* third = workflow->AddNode("review");
    ASSERT_NE(third, nullptr);
    workflow->AddNode("approve");
    EXPECT_EQ(workflow->GetFirstNode(), start);
    EXPECT_EQ(workflow->GetSecondNode(), end);
    // Looks at the link itself: a new node goes in after the newest one, here end, and before the
    // ring closes on start.
    EXPECT_EQ(end->ring.next, third);
    EXPECT_EQ(WorkflowNodeNames(workflow), (std::vector<std::string>{"start", "end", "review", "approve"}));
}

// Builds the triangle A to B, B to C and A to C, so that the nodes differ in how many transitions
// leave and enter them.
TEST_F(CLQWorkflowTest, TransitionsCountAndRingOnTheirNodes)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* a = workflow->AddNode("A");
    BDWorkflowNode* b = workflow->AddNode("B");
    BDWorkflowNode* c = workflow->AddNode("C");
    // Three different kinds, so an answer taken from the wrong transition would show.
    BDWorkflowTrans* ab = workflow->AddTrans(a, b, 7);
    BDWorkflowTrans* bc = workflow->AddTrans(b, c, 8);
    BDWorkflowTrans* ac = workflow->AddTrans(a, c, 9);
    // Rings keep the order in which transitions were added: C is entered by bc and then ac,
    // because bc was made first. The degrees must agree with the ring lengths, as for A with two
    // leaving and none entering.
    const struct
    {
        const char* name;
        BDWorkflowNode* node;
        int out;
        int in;
        std::vector<BDWorkflowTrans*> leaving;
        std::vector<BDWorkflowTrans*> entering;
    } cases[] = {
        {"A", a, 2, 0, {ab, ac}, {}},
        {"B", b, 1, 1, {bc}, {ab}},
        {"C", c, 0, 2, {}, {bc, ac}},
    };
    // Inside this loop c is the table row and hides the node C; after the loop c means the node
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(workflow->GetOutDegree(c.node), c.out);
        EXPECT_EQ(workflow->GetInDegree(c.node), c.in);
        EXPECT_EQ(WalkWorkflowRing(workflow, c.node, WorkflowRing::Leaving), c.leaving);
        EXPECT_EQ(WalkWorkflowRing(workflow, c.node, WorkflowRing::Entering), c.entering);
    }
    EXPECT_EQ(workflow->GetTransSource(bc), b);
    EXPECT_EQ(workflow->GetTransTarget(bc), c);
    EXPECT_EQ(workflow->GetTransKind(bc), 8);
    // Text and name were not set and must read as an empty string, never as null.
    EXPECT_STREQ(workflow->GetTransText(bc), "");
    EXPECT_STREQ(workflow->GetTransName(bc), "");
}

// Puts three parallel transitions on the same pair of rings and takes out the first, the middle or
// the last, the three places where relinking can differ.
TEST_F(CLQWorkflowTest, RemovingATransitionKeepsTheRestOfEachRing)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* a = workflow->AddNode("A");
    BDWorkflowNode* b = workflow->AddNode("B");
    const struct
    {
        const char* name;
        int removed; // position among the three transitions A->B
        // Positions of the two survivors, in the order the ring must still hold them.
        std::vector<int> left;
    } cases[] = {
        {"oldest", 0, {1, 2}},
        {"middle", 1, {0, 2}},
        {"newest", 2, {0, 1}},
    };
    // A and B serve all rows, so each row has to remove its survivors; otherwise the next row
    // would find two old transitions beside its three new ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BDWorkflowTrans*> made;
        for (int i = 0; i < 3; ++i)
            made.push_back(workflow->AddTrans(a, b, i));
        // For "middle" this takes out made[1], and both rings must then read made[0], made[2].
        workflow->RemoveTrans(made[static_cast<size_t>(c.removed)]);
        std::vector<BDWorkflowTrans*> expected;
        for (int i : c.left)
            expected.push_back(made[static_cast<size_t>(i)]);
        // One expected list serves both rings, since all transitions run from A to B and were
        // added to the two rings in the same order.
        EXPECT_EQ(WalkWorkflowRing(workflow, a, WorkflowRing::Leaving), expected);
        EXPECT_EQ(WalkWorkflowRing(workflow, b, WorkflowRing::Entering), expected);
        EXPECT_EQ(workflow->GetOutDegree(a), 2);
        EXPECT_EQ(workflow->GetInDegree(b), 2);
        // Emptying the rings is also a check: the degrees must come down to 0 and the walk must
        // find nothing.
        for (BDWorkflowTrans* trans : expected)
            workflow->RemoveTrans(trans);
        EXPECT_EQ(workflow->GetOutDegree(a), 0);
        EXPECT_EQ(workflow->GetInDegree(b), 0);
        EXPECT_TRUE(WalkWorkflowRing(workflow, a, WorkflowRing::Leaving).empty());
    }
}

// A transition outlives the nodes it joins: removing B clears only the ends that pointed at B.
TEST_F(CLQWorkflowTest, RemovingANodeUnsetsThatEndOfItsTransitions)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* a = workflow->AddNode("A");
    BDWorkflowNode* b = workflow->AddNode("B");
    BDWorkflowNode* c = workflow->AddNode("C");
    BDWorkflowTrans* ab = workflow->AddTrans(a, b, 1);
    BDWorkflowTrans* bc = workflow->AddTrans(b, c, 2);
    // A transition from B to itself is on both rings of B, so the removal has to clear both of its
    // ends.
    BDWorkflowTrans* bb = workflow->AddTrans(b, b, 3);
    workflow->RemoveNode(b);
    EXPECT_EQ(workflow->GetTransSource(ab), a);
    EXPECT_EQ(workflow->GetTransTarget(ab), nullptr);
    EXPECT_EQ(workflow->GetTransSource(bc), nullptr);
    EXPECT_EQ(workflow->GetTransTarget(bc), c);
    EXPECT_EQ(workflow->GetTransSource(bb), nullptr);
    EXPECT_EQ(workflow->GetTransTarget(bb), nullptr);
    // The far ends stay hooked: ab is still on A's leaving ring although it leads nowhere now.
    EXPECT_EQ(WalkWorkflowRing(workflow, a, WorkflowRing::Leaving), std::vector<BDWorkflowTrans*>{ab});
    EXPECT_EQ(WalkWorkflowRing(workflow, c, WorkflowRing::Entering), std::vector<BDWorkflowTrans*>{bc});
    EXPECT_EQ(WorkflowNodeNames(workflow), (std::vector<std::string>{"start", "end", "A", "C"}));
    // Removing the unhooked transitions touches no freed node.
    workflow->RemoveTrans(ab);
    workflow->RemoveTrans(bc);
    workflow->RemoveTrans(bb);
    // The transitions must leave the rings of the surviving nodes even though their other end was
    // already unset.
    EXPECT_EQ(workflow->GetOutDegree(a), 0);
    EXPECT_EQ(workflow->GetInDegree(c), 0);
}

// Removes the node at the tail and then the one at the head of the ring, the two places where the
// workflow has to find a new end or a new first node.
TEST_F(CLQWorkflowTest, RemovingTheNewestNodeKeepsTheRing)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* last = workflow->AddNode("last");
    workflow->RemoveNode(last);
    // The new node must be linked after end; a tail still pointing at the removed node would break
    // the ring here.
    workflow->AddNode("again");
    EXPECT_EQ(WorkflowNodeNames(workflow), (std::vector<std::string>{"start", "end", "again"}));
    // With start gone, the following node becomes the first, so the walk begins at end.
    workflow->RemoveNode(workflow->GetFirstNode());
    EXPECT_EQ(WorkflowNodeNames(workflow), (std::vector<std::string>{"end", "again"}));
}

TEST_F(CLQWorkflowTest, TextsAreCopiesAndEmptyReadsEmpty)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* node = workflow->GetFirstNode();
    // A transition may be made with a source and no target.
    BDWorkflowTrans* trans = workflow->AddTrans(node, nullptr, 0);
    std::string source = "first";
    workflow->SetNodeName(node, source.c_str());
    workflow->SetNodeText(node, source.c_str());
    workflow->SetTransText(trans, source.c_str());
    workflow->SetTransName(trans, source.c_str());
    // The new text is as long as "first" and fits the same buffer, so a workflow that had kept the
    // pointer would now read "xxxxx".
    source = "xxxxx";
    EXPECT_STREQ(workflow->GetNodeName(node), "first");
    EXPECT_STREQ(workflow->GetNodeText(node), "first");
    EXPECT_STREQ(workflow->GetTransText(trans), "first");
    EXPECT_STREQ(workflow->GetTransName(trans), "first");
    // Null and the empty string must both read back as an empty string. The cast gives the two
    // list elements one type; a bare nullptr would not compile here.
    for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
        workflow->SetNodeName(node, empty);
        workflow->SetNodeText(node, empty);
        workflow->SetTransText(trans, empty);
        workflow->SetTransName(trans, empty);
        EXPECT_STREQ(workflow->GetNodeName(node), "");
        EXPECT_STREQ(workflow->GetNodeText(node), "");
        EXPECT_STREQ(workflow->GetTransText(trans), "");
        EXPECT_STREQ(workflow->GetTransName(trans), "");
    }
    // Kind and parameter are set in one call, and a negative parameter must come back unchanged.
    workflow->SetNodeKindParam(node, 4, -9);
    workflow->SetTransKind(trans, 12);
    EXPECT_EQ(workflow->GetNodeKind(node), 4);
    EXPECT_EQ(workflow->GetNodeParam(node), -9);
    EXPECT_EQ(workflow->GetTransKind(trans), 12);
}

// A property bag belongs to its node or transition: asking again must give the same bag with its
// values, not a new one.
TEST_F(CLQWorkflowTest, BagsAreMadeOnceAndKeepTheirValues)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* node = workflow->GetFirstNode();
    BDWorkflowTrans* trans = workflow->AddTrans(node, node, 0);
    IBDPropBag* nodeBag = workflow->GetNodeProps(node);
    IBDPropBag* transBag = workflow->GetTransProps(trans);
    ASSERT_NE(nodeBag, nullptr);
    ASSERT_NE(transBag, nullptr);
    EXPECT_NE(nodeBag, transBag);
    int32_t value = 42;
    nodeBag->SetInt("lqwf_x", &value);
    EXPECT_EQ(workflow->GetNodeProps(node), nodeBag);
    EXPECT_EQ(workflow->GetTransProps(trans), transBag);
    // The value stored as "lqwf_x" is found as "LQWF_X", so keys match in any letter case.
    EXPECT_EQ(workflow->GetNodeProps(node)->GetInt("LQWF_X"), 42);
}

// Every operation with null handles answers its default and changes nothing.
TEST_F(CLQWorkflowTest, NullHandlesGiveDefaults)
{
    IBDWorkflow* workflow = m_workflow.Get();
    workflow->RemoveNode(nullptr);
    workflow->SetNodeName(nullptr, "x");
    workflow->SetNodeText(nullptr, "x");
    workflow->SetNodeKindParam(nullptr, 1, 2);
    workflow->RemoveTrans(nullptr);
    workflow->SetTransText(nullptr, "x");
    workflow->SetTransKind(nullptr, 1);
    workflow->SetTransName(nullptr, "x");
    EXPECT_STREQ(workflow->GetNodeName(nullptr), "");
    EXPECT_STREQ(workflow->GetNodeText(nullptr), "");
    EXPECT_EQ(workflow->GetNodeKind(nullptr), 0);
    EXPECT_EQ(workflow->GetNodeParam(nullptr), 2147483647);
    EXPECT_EQ(workflow->GetOutDegree(nullptr), 0);
    EXPECT_EQ(workflow->GetInDegree(nullptr), 0);
    EXPECT_EQ(workflow->GetNodeProps(nullptr), nullptr);
    EXPECT_TRUE(WalkWorkflowRing(workflow, nullptr, WorkflowRing::Entering).empty());
    EXPECT_TRUE(WalkWorkflowRing(workflow, nullptr, WorkflowRing::Leaving).empty());
    EXPECT_STREQ(workflow->GetTransText(nullptr), "");
    EXPECT_EQ(workflow->GetTransKind(nullptr), 0);
    EXPECT_STREQ(workflow->GetTransName(nullptr), "");
    EXPECT_EQ(workflow->GetTransSource(nullptr), nullptr);
    EXPECT_EQ(workflow->GetTransTarget(nullptr), nullptr);
    EXPECT_EQ(workflow->GetTransProps(nullptr), nullptr);
    // Null ends are no null handle: AddTrans still makes a transition, one that hangs on no node's
    // ring.
    BDWorkflowTrans* loose = workflow->AddTrans(nullptr, nullptr, 5);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(workflow->GetTransSource(loose), nullptr);
    // The setters and removals above must have left the node ring as it was.
    EXPECT_EQ(WorkflowNodeNames(workflow), (std::vector<std::string>{"start", "end"}));
}

// The workflow's iterator walks its nodes, oldest first, as the node ring holds them; after
// a removal the ring closes over the gap, and an empty workflow's iterator is at its end.
TEST_F(CLQWorkflowTest, TheIteratorWalksEveryNodeOldestFirst)
{
    IBDWorkflow* workflow = m_workflow.Get();
    // Collects the names, then rewinds the used iterator and adds one "first again" entry. An
    // iterator that could not restart from its end would lack that entry, and for an empty
    // workflow it is left out.
    auto walk = [&] {
        std::vector<std::string> names;
        IQXVObjectIterator* iterator = workflow->CreateIterator();
        if (iterator == nullptr)
            return names;
        for (; !iterator->IsEnd(0) && names.size() < 100; iterator->Next())
            names.emplace_back(workflow->GetNodeName(static_cast<BDWorkflowNode*>(iterator->GetCurrent())));
        iterator->First(0);
        if (!iterator->IsEnd(0))
            names.emplace_back(std::string("first again: ") +
                               workflow->GetNodeName(static_cast<BDWorkflowNode*>(iterator->GetCurrent())));
        iterator->Destroy();
        return names;
    };
    EXPECT_EQ(walk(), (std::vector<std::string>{"start", "end", "first again: start"}));
    BDWorkflowNode* review = workflow->AddNode("review");
    workflow->AddNode("approve");
    EXPECT_EQ(walk(), (std::vector<std::string>{"start", "end", "review", "approve", "first again: start"}));
    // Takes one node from the middle and then the first one, so both the walk and the rewind must
    // now begin at end.
    workflow->RemoveNode(review);
    workflow->RemoveNode(workflow->GetFirstNode());
    EXPECT_EQ(walk(), (std::vector<std::string>{"end", "approve", "first again: end"}));
    workflow->Clear();
    // An empty workflow still gives an iterator, not null; it has no current element, and Next at
    // the end must leave it there.
    IQXVObjectIterator* iterator = workflow->CreateIterator();
    ASSERT_NE(iterator, nullptr);
    EXPECT_TRUE(iterator->IsEnd(0));
    EXPECT_EQ(iterator->GetCurrent(), nullptr);
    iterator->Next();
    EXPECT_TRUE(iterator->IsEnd(0));
    iterator->Destroy();
}

// After Clear every operation answers its default, the rings start again, and the
// destruction (under the sanitizers) frees each element once.
// Each operation that changes the graph moves the change count by one; reads, property
// bags and null handles leave it. Rows run in order on one workflow holding A -> B.
TEST_F(CLQWorkflowTest, OperationsThatChangeTheGraphMoveTheChangeCount)
{
    IBDWorkflow* workflow = m_workflow.Get();
    // The count begins at 1, not 0, although start and end are already in the ring.
    EXPECT_EQ(workflow->GetChangeCount(), 1) << "a new workflow's own nodes count nothing";
    BDWorkflowNode* a = workflow->AddNode("A");
    BDWorkflowNode* b = workflow->AddNode("B");
    BDWorkflowTrans* ab = workflow->AddTrans(a, b, 1);
    // Filled by the "AddNode" and "AddTrans" rows and used by the removing rows. The lambdas
    // capture by reference, so each sees the value present when it runs, not the null set here.
    BDWorkflowNode* added = nullptr;
    BDWorkflowTrans* addedTrans = nullptr;
    struct Case
    {
        const char* name;
        std::function<void()> operation;
        int moves;
    };
    // The order matters: "RemoveTrans" needs the transition made by "AddTrans", and "Clear" comes
    // last because a, b and ab are gone after it.
    const Case cases[] = {
        {"AddNode", [&] { added = workflow->AddNode("C"); }, 1},
        {"SetNodeName", [&] { workflow->SetNodeName(a, "A2"); }, 1},
        {"SetNodeText", [&] { workflow->SetNodeText(a, "text"); }, 1},
        {"SetNodeKindParam", [&] { workflow->SetNodeKindParam(a, 2, 3); }, 1},
        {"AddTrans", [&] { addedTrans = workflow->AddTrans(b, added, 0); }, 1},
        {"SetTransText", [&] { workflow->SetTransText(ab, "go"); }, 1},
        {"SetTransKind", [&] { workflow->SetTransKind(ab, 4); }, 1},
        {"SetTransName", [&] { workflow->SetTransName(ab, "t"); }, 1},
        {"RemoveTrans", [&] { workflow->RemoveTrans(addedTrans); }, 1},
        {"RemoveNode", [&] { workflow->RemoveNode(added); }, 1},
        {"reads",
         [&] {
             (void)workflow->GetNodeName(a), (void)workflow->GetOutDegree(a),
                 (void)workflow->GetTransKind(ab);
         },
         0},
        {"property bags",
         [&] {
             // The value goes straight into the bag, so neither making the bag nor setting the
             // value may count as a change of the graph.
             const int32_t seven = 7;
             workflow->GetNodeProps(a)->SetInt("k", &seven);
         },
         0},
        {"null handles",
         [&] {
             workflow->SetNodeName(nullptr, "x"), workflow->SetTransKind(nullptr, 1),
                 workflow->RemoveNode(nullptr);
         },
         0},
        {"Clear", [&] { workflow->Clear(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each row, so a row is judged by its own move and not by the total. "Clear"
        // must add 1 however many nodes and transitions it drops.
        const int before = workflow->GetChangeCount();
        c.operation();
        EXPECT_EQ(workflow->GetChangeCount(), before + c.moves);
    }
}

// Clears a workflow that has nodes, a transition and a property bag, then builds in it again from
// nothing.
TEST_F(CLQWorkflowTest, ClearedWorkflowKeepsWorking)
{
    IBDWorkflow* workflow = m_workflow.Get();
    BDWorkflowNode* a = workflow->AddNode("A");
    workflow->AddTrans(workflow->GetFirstNode(), a, 1);
    // Asking for the bag creates it, so that Clear has one to dispose of.
    workflow->GetNodeProps(a);
    workflow->Clear();
    // Clear removes start and end as well and does not make them again.
    EXPECT_EQ(workflow->GetFirstNode(), nullptr);
    EXPECT_EQ(workflow->GetSecondNode(), nullptr);
    EXPECT_TRUE(WorkflowNodeNames(workflow).empty());
    // Clearing an already empty workflow must do no harm.
    workflow->Clear();

    BDWorkflowNode* x = workflow->AddNode("X");
    EXPECT_EQ(workflow->GetFirstNode(), x);
    // With one node the ring closes on itself, so the second node is the first one again.
    EXPECT_EQ(workflow->GetSecondNode(), x);
    BDWorkflowNode* y = workflow->AddNode("Y");
    BDWorkflowTrans* xy = workflow->AddTrans(x, y, 3);
    EXPECT_EQ(WalkWorkflowRing(workflow, y, WorkflowRing::Entering), std::vector<BDWorkflowTrans*>{xy});
    EXPECT_EQ(WorkflowNodeNames(workflow), (std::vector<std::string>{"X", "Y"}));
    // The last transition and the last node removed leave empty rings that take new ones.
    workflow->RemoveTrans(xy);
    // Taken out from the front: Y becomes the only node and is then removed, which has to leave no
    // first node behind.
    workflow->RemoveNode(x);
    workflow->RemoveNode(y);
    EXPECT_EQ(workflow->GetFirstNode(), nullptr);
    BDWorkflowNode* z = workflow->AddNode("Z");
    // A transition from Z to itself counts once as leaving, on rings that start out empty.
    workflow->AddTrans(z, z, 0);
    EXPECT_EQ(workflow->GetOutDegree(z), 1);
}

} // namespace
