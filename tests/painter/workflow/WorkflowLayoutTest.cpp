#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "BD/IBDWorkflow.h"
#include "gui/painting/support/SpySurface.h"
#include "painter/workflow/CLQWorkflowCalcer.h"
#include "tests/painter/workflow/WorkflowGraphKit.h"

namespace {

class WorkflowLayoutTest : public ::testing::Test
{
protected:
    // One layout step in the mode with the painter's defaults.
    CGPPoint LayOut(uint8_t mode)
    {
        context.workflow = kit.workflow.Get();
        context.surface = &surface;
        RunWorkflowLayout(mode, context, simple, advance, size);
        return size;
    }

    void TearDown() override
    {
        delete simple;
        delete advance;
    }

    WorkflowGraphKit kit;
    SpySurface surface;
    WorkflowCalcContext context;
    CLQWorkflowCalcer* simple = nullptr;
    CLQWorkflowCalcer* advance = nullptr;
    CGPPoint size;
};

CGPRect HopRect(IBDPropBag& trans, int hop)
{
    char name[40];
    std::snprintf(name, sizeof(name), "lqwf_hop%d_rect", hop);
    CGPRect rect;
    trans.GetRect(name, rect);
    return rect;
}

TEST_F(WorkflowLayoutTest, SimpleCalculatorStacksChildrenInSixtyPixelSlots)
{
    for (const char* child : {"b", "c", "d"})
        kit.Edge("a", child);
    LayOut(1);
    EXPECT_EQ(kit.Rect("a"), CGPRect(0, 0, 80, 60));
    EXPECT_EQ(kit.Rect("b"), CGPRect(140, 0, 220, 60));
    EXPECT_EQ(kit.Rect("c"), CGPRect(140, 90, 220, 150));
    EXPECT_EQ(kit.Rect("d"), CGPRect(140, 180, 220, 240));
    EXPECT_EQ(size, CGPPoint(220, 240));
}

TEST_F(WorkflowLayoutTest, SimpleSlotsStaySixtyHighForTallerChildren)
{
    // A subtree below b is taller than 60 pixels; c's slot still starts 90 below b's.
    kit.Edge("a", "b");
    kit.Edge("a", "c");
    kit.Edge("b", "b1");
    kit.Edge("b", "b2");
    context.nodeHeight = 100;
    LayOut(1);
    EXPECT_EQ(kit.Rect("b2"), CGPRect(280, 130, 360, 230));
    EXPECT_EQ(kit.Rect("c"), CGPRect(140, 130, 220, 230));
}

TEST_F(WorkflowLayoutTest, AdvancedChainGivesOneColumnPerDepth)
{
    kit.Edge("a", "b");
    kit.Edge("b", "c");
    LayOut(2);
    EXPECT_EQ(kit.Rect("a"), CGPRect(0, 0, 80, 60));
    EXPECT_EQ(kit.Rect("b"), CGPRect(140, 0, 220, 60));
    EXPECT_EQ(kit.Rect("c"), CGPRect(280, 0, 360, 60));
    EXPECT_EQ(kit.Bag("c").GetInt("lqwf_col_index"), 2);
}

TEST_F(WorkflowLayoutTest, BackEdgeRoutesAboveThePathThroughEveryColumn)
{
    kit.Edge("a", "b");
    kit.Edge("b", "c");
    BDWorkflowTrans* back = kit.Edge("c", "a");
    LayOut(2);
    IBDPropBag& trans = *kit.workflow->GetTransProps(back);
    EXPECT_EQ(trans.GetInt("lqwf_trans_type"), 2);
    ASSERT_EQ(trans.GetInt("lqwf_hop_count"), 3);
    // Columns are 91 high (30 + 60 + 1), gap (30 * 2 + 0) / 2 = 30; the running top starts at
    // -15, the route takes half the gap and the node the rest.
    const struct
    {
        const char* node;
        int32_t x;
    } columns[] = {{"a", 0}, {"b", 140}, {"c", 280}};
    for (int hop = 0; hop < 3; ++hop) {
        SCOPED_TRACE(hop);
        EXPECT_EQ(HopRect(trans, hop), CGPRect(columns[hop].x, 0, columns[hop].x + 80, 1));
        EXPECT_EQ(kit.Rect(columns[hop].node), CGPRect(columns[hop].x, 16, columns[hop].x + 80, 76));
    }
    // The bags no longer name their sources once the calculation is over.
    EXPECT_EQ(kit.Bag("b").GetObject("lqwf_from_prop"), nullptr);
}

TEST_F(WorkflowLayoutTest, ForwardEdgeOverAColumnIsRoutedThroughIt)
{
    kit.Edge("a", "b");
    kit.Edge("b", "c");
    BDWorkflowTrans* skip = kit.Edge("a", "c");
    LayOut(2);
    IBDPropBag& trans = *kit.workflow->GetTransProps(skip);
    EXPECT_EQ(trans.GetInt("lqwf_trans_type"), 1);
    ASSERT_EQ(trans.GetInt("lqwf_hop_count"), 1);
    EXPECT_EQ(HopRect(trans, 0).left, 140);
    EXPECT_EQ(HopRect(trans, 0).Width(), 80);
}

TEST_F(WorkflowLayoutTest, SelfLoopIsTypeThreeWithoutHops)
{
    BDWorkflowTrans* loop = kit.Edge("a", "a");
    LayOut(2);
    EXPECT_EQ(kit.workflow->GetTransProps(loop)->GetInt("lqwf_trans_type"), 3);
    EXPECT_EQ(kit.workflow->GetTransProps(loop)->GetInt("lqwf_hop_count"), 0);
}

TEST_F(WorkflowLayoutTest, AutomaticSizeIsTheContentDiagonal)
{
    surface.charWidth = 10;
    surface.charHeight = 40;
    const struct
    {
        int32_t width;
        int32_t height;
        CGPPoint expected;
    } cases[] = {
        {-1, -1, CGPPoint(50, 50)},
        {-1, 60, CGPPoint(67, 60)},
        {80, -1, CGPPoint(80, 89)},
        {80, 60, CGPPoint(80, 60)},
    };
    kit.Node("abc");
    context.workflow = kit.workflow.Get();
    context.surface = &surface;
    for (const auto& c : cases) {
        context.nodeWidth = c.width;
        context.nodeHeight = c.height;
        EXPECT_EQ(MeasureWorkflowNode(context, kit.Node("abc")), c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(WorkflowLayoutTest, SecondStepWithoutChangeComputesNothing)
{
    for (uint8_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        WorkflowGraphKit fresh;
        kit.workflow = fresh.workflow;
        kit.nodes = fresh.nodes;
        kit.Edge("a", "b");
        LayOut(mode);
        const CGPPoint first = size;
        kit.Bag("b").SetRect("lqwf_rect", CGPRect(1, 2, 3, 4));
        EXPECT_EQ(LayOut(mode), first);
        EXPECT_EQ(kit.Rect("b"), CGPRect(1, 2, 3, 4));
        kit.workflow->Touch();
        LayOut(mode);
        EXPECT_EQ(kit.Rect("b"), CGPRect(140, 0, 220, 60));
    }
}

// The workflow's own operations tell the painter its layout is stale: no Touch is needed.
TEST_F(WorkflowLayoutTest, AGraphChangedByItsOwnOperationsIsLaidOutAgain)
{
    for (uint8_t mode : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(mode));
        WorkflowGraphKit fresh;
        kit.workflow = fresh.workflow;
        kit.nodes = fresh.nodes;
        kit.Edge("a", "b");
        EXPECT_EQ(LayOut(mode), CGPPoint(220, 60));
        kit.Edge("b", "c");
        EXPECT_EQ(LayOut(mode), CGPPoint(360, 60)) << "the added node is placed";
        EXPECT_EQ(kit.Rect("c"), CGPRect(280, 0, 360, 60));
        kit.workflow->RemoveNode(kit.Node("c"));
        kit.nodes.erase("c");
        EXPECT_EQ(LayOut(mode), CGPPoint(220, 60)) << "the removed node is gone";
    }
}

TEST_F(WorkflowLayoutTest, StoredRectanglesOnlyGrowTheDiagram)
{
    kit.Edge("a", "b");
    kit.Bag("a").SetRect("lqwf_rect", CGPRect(0, 0, 50, 500));
    kit.Bag("b").SetRect("lqwf_rect", CGPRect(10, 10, 300, 20));
    EXPECT_EQ(LayOut(0), CGPPoint(300, 500));
    kit.Bag("b").SetRect("lqwf_rect", CGPRect(0, 0, 5, 5));
    uintptr_t user = 7;
    kit.workflow->SetUserValue(user);
    EXPECT_EQ(LayOut(0), CGPPoint(300, 500));
}

// Nodes the first node does not reach leave the reached ones where the placing rule puts
// them and stand in a row below them, in the workflow's order and at their own sizes; a
// transition that leaves one is drawn as a plain line, or a loop to itself.
TEST_F(WorkflowLayoutTest, UnreachableNodesStandInARowBelowTheReachedOnes)
{
    kit.Edge("a", "b");
    BDWorkflowTrans* fromX = kit.Edge("x", "b");
    BDWorkflowTrans* loop = kit.Edge("y", "y");
    for (uint8_t mode : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(mode));
        kit.workflow->Touch();
        IBDPropBag* stale = kit.workflow->GetTransProps(fromX);
        const int32_t hops = 7;
        stale->SetInt("lqwf_hop_count", &hops);
        stale->SetInt("lqwf_trans_type", &hops);
        EXPECT_EQ(LayOut(mode), CGPPoint(220, 150));
        EXPECT_EQ(kit.Rect("a"), CGPRect(0, 0, 80, 60));
        EXPECT_EQ(kit.Rect("b"), CGPRect(140, 0, 220, 60));
        EXPECT_EQ(kit.Rect("x"), CGPRect(0, 90, 80, 150));
        EXPECT_EQ(kit.Rect("y"), CGPRect(140, 90, 220, 150));
        EXPECT_EQ(kit.workflow->GetTransProps(fromX)->GetInt("lqwf_hop_count"), 0);
        EXPECT_EQ(kit.workflow->GetTransProps(fromX)->GetInt("lqwf_trans_type"), 0);
        EXPECT_EQ(kit.workflow->GetTransProps(loop)->GetInt("lqwf_trans_type"), 3);
    }
    // Automatic sizes: the row takes each node's own.
    kit.workflow->Touch();
    context.nodeWidth = -1;
    context.nodeHeight = -1;
    LayOut(2);
    const CGPRect x = kit.Rect("x");
    const CGPRect y = kit.Rect("y");
    EXPECT_EQ(x.top, kit.Rect("b").bottom + 30);
    EXPECT_EQ(y.left, x.right + 60);
    EXPECT_EQ(y.top, x.top);
}

TEST_F(WorkflowLayoutTest, MutualSourcesOfAChangedGraphDoNotLeak)
{
    // The first pass reaches y from x; with s removed, y is the first node and reaches x.
    // Kept, the two bags would name each other and leak with the workflow (LeakSanitizer).
    kit.Node("s");
    kit.Node("y");
    kit.Edge("s", "x");
    kit.Edge("x", "y");
    kit.Edge("y", "x");
    LayOut(2);
    kit.workflow->RemoveNode(kit.Node("s"));
    kit.nodes.erase("s");
    kit.workflow->Touch();
    LayOut(2);
    // y to x comes back: its route takes the top of x's column.
    EXPECT_EQ(kit.Rect("x"), CGPRect(140, 16, 220, 76));
    for (const char* name : {"x", "y"})
        EXPECT_EQ(kit.Bag(name).GetObject("lqwf_from_prop"), nullptr) << name;
}

TEST_F(WorkflowLayoutTest, BadInputIsHarmless)
{
    // No workflow.
    RunWorkflowLayout(2, context, simple, advance, size);
    EXPECT_EQ(size, CGPPoint(0, 0));
    // An empty workflow, gaps near the limit, a -1 size with an empty name.
    kit.Edge("a", "b");
    kit.Edge("b", "a");
    kit.Node("");
    context.gapX = INT_MAX - 1;
    context.gapY = INT_MAX - 1;
    LayOut(2);
    LayOut(1);
    context.nodeWidth = -1;
    context.nodeHeight = -1;
    kit.workflow->Touch();
    LayOut(2);
    kit.Bag("a").SetString("lqwf_rect", "text", BDSetMode::Replace);
    LayOut(0);
    kit.workflow->Clear();
    kit.workflow->Touch();
    LayOut(2);
    LayOut(0);
}

} // namespace
