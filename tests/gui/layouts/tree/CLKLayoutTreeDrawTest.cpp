/*
 * Builds small trees of fixed-size leaves, arranges and draws them, and compares the log of
 * connectors and nodes with coordinates worked out by hand. The painter double and the leaves
 * write into one shared log, so an entry's position shows the drawing order. Later fixtures put
 * such a tree in a window double, where scripted clicks reach buttons standing in the nodes and
 * select a node or open it. Levels have to be opened before the tree is arranged, since drawing
 * and hit testing work on the places the last arrangement gave.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQDebug.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/support/LayoutsTestPlatform.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestPieces.h"
#include "gui/widgets/support/TrackingWindow.h"

namespace {

// The "tree" painter of the tests: logs each connector as "<leaf> <rect>" with the bag's
// flags and indent, into the log the leaves draw into, so the order shows.
class ConnectorPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    // The log is borrowed: it belongs to the fixture and has to outlive the painter.
    explicit ConnectorPainter(DrawLog* log) : m_log(log) {}

    // The painter is a plain member of the fixture, so counting is switched off and Release never
    // deletes it.
    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override { return std::string("tree") == kind; }
    // Whatever is asked for, the painter answers itself, so the one object serves both as the
    // tree's provider and as the painter it provides.
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return "tree"; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        auto* leaf = dynamic_cast<DrawnLeaf*>(context->widget);
        IBDPropBag* bag = context->params;
        std::string line =
            "conn " + std::string(leaf != nullptr ? leaf->m_name : "?") + " " + RectText(*rect);
        // The flags are logged in this fixed order and only when set, so an expected line lists
        // them in the same order and a missing word means false.
        for (const char* key :
             {"is_root", "is_leaf", "is_head", "is_tail", "is_expand", "horz", "column_mode"}) {
            if (bag->GetBool(key))
                line += std::string(" ") + key;
        }
        line += " indent " + std::to_string(bag->GetByte("indent"));
        CGPRect node;
        CGPRect previous;
        CGPRect parent;
        bag->GetRect("node_rect", node);
        bag->GetRect("prev_rect", previous);
        bag->GetRect("parent_rect", parent);
        // Kept apart from the log line, so that most tests can compare the drawing order without
        // spelling out these three rectangles too.
        m_rects.push_back(RectText(node) + " " + RectText(previous) + " " + RectText(parent));
        m_log->push_back(line);
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return false; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    // Per connector: node, previous and parent rectangles.
    std::vector<std::string> m_rects;

private:
    DrawLog* m_log;
};

class CLKLayoutTreeDrawTest : public WidgetTest
{
protected:
    // The painter has to be in place before the first drawing, as the connectors reach the log
    // through it.
    void SetUp() override { tree->SetFirstProvider(&painter); }

    // INT_MAX as the index appends the node after its siblings, and a null parent makes it a
    // top-level node. The leaf is stored in order of the calls, so leaves[2] is the third node
    // added. The result is null when the tree refuses the node, as it does below the deepest
    // level.
    CWidgetSeatTreeNode* Add(const std::string& name, CWidgetSeatTreeNode* parent = nullptr,
                             int32_t width = 20, int32_t height = 10)
    {
        leaves.push_back(MakeRef<DrawnLeaf>(&log, name, width, height));
        return tree->AddNode(leaves.back().Get(), parent, INT_MAX);
    }
    // Arranges the tree in (0, 0, 100, 100) and draws it there.
    DrawLog ArrangeAndDraw(uint8_t childrenMode = 0, int32_t size = 100)
    {
        const CGPRect rect(0, 0, size, size);
        ArrangeWidget(tree.Get(), &rect, 0, nullptr);
        // Cleared after the arrangement, so that the answer holds just what this drawing wrote and
        // calls can follow one another in a test.
        log.clear();
        painter.m_rects.clear();
        WidgetDrawContext context;
        context.clip = rect;
        context.childrenMode = childrenMode;
        tree->DrawInRect(nullptr, &rect, &context);
        return log;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // tree goes before the painter it points to, and the log that painter and leaves write into
    // goes last.
    DrawLog log;
    ConnectorPainter painter{&log};
    std::vector<RefPtr<DrawnLeaf>> leaves;
    RefPtr<CLKLayoutTree> tree = MakeRef<CLKLayoutTree>(1u);
};

TEST_F(CLKLayoutTreeDrawTest, ConnectorsOfAThreeLevelTreeComeBeforeEachNodeInDrawingOrder)
{
    CWidgetSeatTreeNode* a = Add("A");
    CWidgetSeatTreeNode* a1 = Add("a1", a);
    Add("a11", a1);
    Add("a2", a);
    Add("B");
    // A new node starts shut, so both A and a1 have to be opened before a11 can show.
    a->SetFoldOpen(true);
    a1->SetFoldOpen(true);
    EXPECT_EQ(tree->GetPainterType(), std::string("tree"));

    // A connector is as wide as the indent and runs from the bottom of the previous sibling's own
    // row, or of the parent's row for a first child, to the bottom of its node. For a2 that is 20
    // to 40, past the row of a11 that lies between; for B it is 10 to 50, past the whole branch of
    // A.
    EXPECT_EQ(ArrangeAndDraw(), (DrawLog{"conn A (0,0,13,10) is_root is_head is_expand indent 13", "A",
                                         "conn a1 (13,10,26,20) is_head is_expand indent 13", "a1",
                                         "conn a11 (26,20,39,30) is_leaf is_head is_tail indent 13", "a11",
                                         "conn a2 (13,20,26,40) is_leaf is_tail indent 13", "a2",
                                         "conn B (0,10,13,50) is_root is_leaf is_tail indent 13", "B"}));
    // Node, previous and parent rectangles: each level's first node follows its parent.
    EXPECT_EQ(painter.m_rects, (std::vector<std::string>{"(0,0,20,10) (0,-1,100,0) (0,-1,100,0)",
                                                         "(13,10,33,20) (0,0,20,10) (0,0,20,10)",
                                                         "(26,20,46,30) (13,10,33,20) (13,10,33,20)",
                                                         "(13,30,33,40) (13,10,33,20) (0,0,20,10)",
                                                         "(0,40,20,50) (0,0,20,10) (0,-1,100,0)"}));
    // Two levels down means two indents, 2 * 13 = 26, and two rows of 10 above; the leaf itself is
    // 20 x 10.
    EXPECT_EQ(leaves[2]->m_drawnRect, CGPRect(26, 20, 46, 30));

    // Skipping the children once draws nothing, connectors included.
    EXPECT_TRUE(ArrangeAndDraw(1).empty());
}

TEST_F(CLKLayoutTreeDrawTest, ACollapsedNodeAndAnEmptyLevelDrawNothingBelowThem)
{
    EXPECT_TRUE(ArrangeAndDraw().empty());
    CWidgetSeatTreeNode* a = Add("A");
    Add("a1", a);
    // A has a child but is shut, so its connector carries neither is_leaf nor is_expand.
    EXPECT_EQ(ArrangeAndDraw(), (DrawLog{"conn A (0,0,13,10) is_root is_head is_tail indent 13", "A"}));

    // Opened without children left: no level shows, though the node is no leaf.
    a->SetFoldOpen(true);
    tree->RemoveNode(dynamic_cast<CWidgetSeatTreeNode*>(a->GetSubtreeWidget()->GetSeat(false)));
    // The level's first seat is a1. Its removal empties the level while A keeps its subtree
    // widget.
    CWidgetSeatTreeNode* only =
        dynamic_cast<CWidgetSeatTreeNode*>(static_cast<CLKSubTree*>(a->GetSubtreeWidget())->GetFirstSeat());
    tree->RemoveNode(only);
    // SetFoldOpen(true) was called on A, yet is_expand is absent because there is no child to
    // show.
    EXPECT_EQ(ArrangeAndDraw(), (DrawLog{"conn A (0,0,13,10) is_root is_head is_tail indent 13", "A"}));
}

TEST_F(CLKLayoutTreeDrawTest, TheTopNodeIsDrawnAloneWithItsBranch)
{
    CWidgetSeatTreeNode* a = Add("A");
    CWidgetSeatTreeNode* a1 = Add("a1", a);
    Add("a11", a1);
    Add("B");
    a1->SetFoldOpen(true);
    tree->SetTopNode(a1);
    // The top node is drawn from the origin, without the indent of its level, and shows even
    // though A was not opened. It lacks is_root, because it still has a parent.
    EXPECT_EQ(ArrangeAndDraw(), (DrawLog{"conn a1 (0,0,13,10) is_head is_tail is_expand indent 13", "a1",
                                         "conn a11 (13,10,26,20) is_leaf is_head is_tail indent 13", "a11"}));
    tree->SetTopNode(nullptr);
    // With the top node cleared, A and B give a connector and a node each. A is shut, so the open
    // branch of a1 stays out.
    EXPECT_EQ(ArrangeAndDraw().size(), 4u);
}

TEST_F(CLKLayoutTreeDrawTest, IndentsGapsAndDirectionMoveTheConnectors)
{
    struct Case
    {
        const char* name;
        // 1 stacks the nodes downwards, 0 puts them side by side.
        uint8_t direction;
        bool column;
        uint8_t gap;
        uint8_t indent;
        DrawLog expected;
    };
    // With gap 2 a connector starts at the end of the previous row and runs on through the gap
    // after its own node: A at 0 to 10 gives 0 to 12, a1 at 12 to 22 gives 10 to 24. Lying
    // horizontally, the strip is 13 high above the node and follows its width. In column mode it
    // stands to the right of its node: A takes 0 to 20, its strip 20 to 33, and a1 starts at 33 in
    // the same row.
    const Case cases[] = {
        {"vertical, gap 2, indent 5",
         1,
         false,
         2,
         5,
         {"conn A (0,0,5,12) is_root is_head is_tail is_expand indent 5", "A",
          "conn a1 (5,10,10,24) is_leaf is_head is_tail indent 5", "a1"}},
        {"horizontal",
         0,
         false,
         0,
         13,
         {"conn A (0,0,20,13) is_root is_head is_tail is_expand horz indent 13", "A",
          "conn a1 (20,13,40,26) is_leaf is_head is_tail horz indent 13", "a1"}},
        {"column mode, vertical",
         1,
         true,
         0,
         13,
         {"conn A (20,0,33,10) is_root is_head is_tail is_expand column_mode indent 13", "A",
          "conn a1 (53,0,66,10) is_leaf is_head is_tail column_mode indent 13", "a1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's tree, so each one starts by emptying it and sets all four
        // properties anew; otherwise a gap or an indent would carry over.
        tree->RemoveAllChildren(false);
        leaves.clear();
        tree->SetDirection(c.direction);
        tree->SetColumnMode(c.column, 0);
        tree->SetGap(c.gap);
        tree->SetIndent(c.indent);
        CWidgetSeatTreeNode* a = Add("A");
        Add("a1", a);
        a->SetFoldOpen(true);
        EXPECT_EQ(ArrangeAndDraw(), c.expected);
    }
}

TEST_F(CLKLayoutTreeDrawTest, ColumnModeAlignsTheNodesWidgetsInTheirCells)
{
    struct Case
    {
        uint8_t kind;
        int32_t first;
        int32_t last;
    };
    // The cell is 100 wide and the widget 20, which leaves 80 to share out. Kinds 2, 5 and 7 put
    // 40 on both sides, 3 puts the 80 before the widget, 1 puts it after, and 0 leaves no inset.
    constexpr Case kCases[] = {{2, 40, 40}, {5, 40, 40}, {3, 80, 0}, {7, 40, 40}, {0, 0, 0}, {1, 0, 80}};
    for (const Case& c : kCases) {
        tree->RemoveAllChildren(false);
        leaves.clear();
        tree->SetColumnMode(true, c.kind);
        // The cell is wider than the widget.
        Add("A")->SetHorzMode(1, 100);
        ArrangeAndDraw();
        EXPECT_EQ(tree->GetFirstInset(0), c.first) << int{c.kind};
        EXPECT_EQ(tree->GetLastInset(0), c.last) << int{c.kind};
        // The insets belong to the horizontal axis; the vertical one stays at 0 whatever the kind.
        EXPECT_EQ(tree->GetFirstInset(1), 0) << int{c.kind};
    }
}

TEST_F(CLKLayoutTreeDrawTest, ALevelGrowsItsClipTestByItsOffsetsAndTheRootAlwaysClips)
{
    CWidgetSeatTreeNode* a = Add("A");
    Add("a1", a);
    a->SetFoldOpen(true);
    auto* level = static_cast<CLKSubTree*>(a->GetSubtreeWidget());
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 10, 10);
    const CGPRect beside(12, 5, 40, 40);
    // The level takes its offset from the draw frame the tree owns, which is filled in by hand
    // here because no drawing is under way. The clip ends at 10, and grown by 13 it reaches 23, so
    // a rectangle starting at 12 counts as visible.
    tree->GetDrawFrame().levelOffset = CGPPoint(13, 0);
    EXPECT_FALSE(level->IsOutsideClip(&beside, &context, false));
    // With the last argument true the offset does not help: the same rectangle is outside.
    EXPECT_TRUE(level->IsOutsideClip(&beside, &context, true));
    tree->GetDrawFrame().levelOffset = CGPPoint(0, 0);
    EXPECT_TRUE(level->IsOutsideClip(&beside, &context, false));
    const CGPRect inside(1, 1, 5, 5);
    // For the root a true last argument answers outside even for a rectangle that lies wholly
    // within the clip.
    EXPECT_TRUE(tree->IsOutsideClip(&inside, &context, true));
    EXPECT_FALSE(tree->IsOutsideClip(&inside, &context, false));
    EXPECT_TRUE(tree->IsOutsideClip(&beside, &context, false));

    // A probe that leaves out inactive widgets passes a level, never the root.
    CWidgetInputEvent probe(kInputHitProbe, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    probe.includeInactive = 0;
    EXPECT_TRUE(level->AcceptsInput(&probe));
    EXPECT_FALSE(tree->AcceptsInput(&probe));
    probe.includeInactive = 1;
    EXPECT_TRUE(tree->AcceptsInput(&probe));
}

// A leaf whose vertical pass takes the given milliseconds on the clock, a tick count of 32
// bits as the window system's.
class TimedLeaf final : public FixedLeaf
{
public:
    TimedLeaf(FakePlatform* clock, int64_t took)
        : FixedLeaf(nullptr, "timed", 20, 10), m_clock(clock), m_took(took)
    {
    }
    IQXVObject* Clone(uint32_t) override { return nullptr; }
    int32_t OnVertArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) override
    {
        // The arrangement itself advances the clock, so the test needs no real waiting. The mask
        // makes the count start again from 0 after 0xFFFFFFFF.
        m_clock->ticks = (m_clock->ticks + static_cast<uint64_t>(m_took)) & 0xFFFFFFFFu;
        return 0;
    }

private:
    ~TimedLeaf() override = default;
    FakePlatform* m_clock; // the test's
    int64_t m_took;
};

// The lambdas of the debug host capture nothing, so they reach the running test's string through
// this pointer. It may be used only while that test's string exists.
std::string* g_treeTrace = nullptr;

// Only the pass that took more than the threshold on the tick count leaves its trace: the
// level's vertical pass holding the slow leaf, with the milliseconds it took; a pass taking
// exactly the threshold leaves none, and neither does any pass of a tree without it.
TEST_F(CLKLayoutTreeDrawTest, APassOverThirtyMillisecondsLeavesATrace)
{
    // The platform whose tick count the tree reads.
    FakePlatform* clock = UseLayoutsTestPlatform();
    ASSERT_NE(clock, nullptr) << "the library keeps the tests' one platform";
    // 16 ticks before the count wraps, so the end of the slow pass reads lower than its start. The
    // time comes out right only if the two are subtracted as unsigned 32-bit numbers.
    clock->ticks = 0xFFFFFFF0u; // about to wrap during the slow pass
    std::string trace;
    g_treeTrace = &trace;
    const LQDebugHost host{[](const char* text) { *g_treeTrace += text; },
                           [](const char*) -> const char* { return nullptr; }};
    const LQDebugHost* previous = SetDebugHost(&host);
    Add("A");
    const CGPRect rect(0, 0, 100, 100);
    ArrangeWidget(tree.Get(), &rect, 0, nullptr);
    // An ordinary leaf does not move the clock, so this pass takes 0 milliseconds.
    EXPECT_EQ(trace, "");

    RefPtr<TimedLeaf> slow = MakeRef<TimedLeaf>(clock, kTreeSlowPassMs + 15);
    CWidgetSeatTreeNode* slowNode = tree->AddNode(slow.Get(), nullptr, 0);
    ASSERT_NE(slowNode, nullptr);
    ArrangeWidget(tree.Get(), &rect, 0, nullptr);
    // Comparing the whole string also shows that the time was reported once, with no second line
    // from another pass.
    EXPECT_EQ(trace, "CLKSubTree::OnVertArrange() dw1=" + std::to_string(kTreeSlowPassMs + 15) + "\n");
    EXPECT_EQ(trace.find("OnHorzArrange"), std::string::npos) << trace;

    trace.clear();
    // The slow leaf has to go first, or its time would be added to that of the exact one and leave
    // a trace again.
    tree->RemoveNode(slowNode);
    RefPtr<TimedLeaf> exact = MakeRef<TimedLeaf>(clock, kTreeSlowPassMs);
    ASSERT_NE(tree->AddNode(exact.Get(), nullptr, 0), nullptr);
    ArrangeWidget(tree.Get(), &rect, 0, nullptr);
    // The previous host comes back before the pointer is cleared, so no trace can be written
    // through a null pointer.
    SetDebugHost(previous);
    g_treeTrace = nullptr;
    EXPECT_EQ(trace, "") << "exactly the threshold is not over it";
}

TEST_F(CLKLayoutTreeDrawTest, TheDeepestTreeDrawsEveryLevel)
{
    CWidgetSeatTreeNode* node = Add("n");
    // Counts from 1 because the node above already makes up the first level. Each node is opened
    // before its child is added, since one shut node would hide everything below it.
    for (int depth = 1; depth < kTreeMaxDepth; ++depth) {
        node->SetFoldOpen(true);
        node = Add("n", node);
        ASSERT_NE(node, nullptr) << depth;
    }
    EXPECT_EQ(Add("too deep", node), nullptr);
    // Each level moves further right and down, so the usual 100 x 100 would clip the deep ones
    // away.
    const DrawLog drawn = ArrangeAndDraw(0, 100000);
    // One connector and one node per level; the refused node adds nothing.
    EXPECT_EQ(drawn.size(), 2u * kTreeMaxDepth);
}

// A tree on the window double whose nodes are buttons that select their node on a click.
class TreeClickTest : public BehaviourRootTest
{
protected:
    CWidgetSeatTreeNode* AddButton(const std::string& name, CWidgetSeatTreeNode* parent)
    {
        inners.push_back(MakeRef<DrawnLeaf>(nullptr, name, 40, 10));
        buttons.push_back(RefPtr<CLQButton>::Adopt(new CLQButton(inners.back().Get(), 1)));
        // Makes a click on the button select the seat it stands in, which is how the tree's
        // chooser hears of it.
        buttons.back()->SetSelectOnClick(true);
        return tree->AddNode(buttons.back().Get(), parent, INT_MAX);
    }

    // A with a1 (holding a11) and a2, then B; A and a1 open, seated and arranged in
    // (0, 0, 200, 100).
    struct ThreeLevels
    {
        CWidgetSeatTreeNode* a;
        CWidgetSeatTreeNode* a1;
        CWidgetSeatTreeNode* a11;
        CWidgetSeatTreeNode* a2;
        CWidgetSeatTreeNode* b;
    };
    ThreeLevels AddThreeLevels()
    {
        ThreeLevels nodes{};
        nodes.a = AddButton("A", nullptr);
        nodes.a1 = AddButton("a1", nodes.a);
        nodes.a11 = AddButton("a11", nodes.a1);
        nodes.a2 = AddButton("a2", nodes.a);
        nodes.b = AddButton("B", nullptr);
        nodes.a->SetFoldOpen(true);
        nodes.a1->SetFoldOpen(true);
        Seat(tree.Get(), CGPRect(0, 0, 200, 100));
        Start();
        const CGPRect treeRect(0, 0, 200, 100);
        // Arranged last, once the tree has its place in the window and both levels are open; the
        // points clicked in the tests rely on these positions.
        ArrangeWidget(tree.Get(), &treeRect, 0, nullptr);
        return nodes;
    }

    std::vector<RefPtr<DrawnLeaf>> inners;
    std::vector<RefPtr<CLQButton>> buttons;
    RefPtr<CLKLayoutTree> tree = MakeRef<CLKLayoutTree>(1u);
};

TEST_F(TreeClickTest, AClickOnATopNodeLetsTheTreesChooserSelectIt)
{
    CWidgetSelectionChooser chooser(false);
    tree->SetChooser(&chooser);
    CWidgetSeatTreeNode* a = AddButton("A", nullptr);
    ASSERT_NE(AddButton("a1", a), nullptr);
    CWidgetSeatTreeNode* b = AddButton("B", nullptr);
    a->SetFoldOpen(true);
    Seat(tree.Get(), CGPRect(0, 0, 200, 100));
    Start();
    const CGPRect treeRect(0, 0, 200, 100);
    ArrangeWidget(tree.Get(), &treeRect, 0, nullptr);

    struct Case
    {
        CGPPoint point;
        CWidgetSeatTreeNode* selected;
    };
    // B lies below A's open branch.
    const Case cases[] = {{CGPPoint(5, 5), a}, {CGPPoint(5, 25), b}, {CGPPoint(30, 2), a}};
    for (const Case& c : cases) {
        // The script says how the mouse tracking begun by the press ends, here at the same point,
        // so it has to be set before Press.
        window.m_script = {TrackEnd(c.point.x, c.point.y)};
        Press(c.point);
        EXPECT_EQ(chooser.GetCurrentSeat(), c.selected) << c.point.x << "," << c.point.y;
    }
    // The chooser lives in this test's frame and the tree in the fixture, so the tree has to let
    // go of it before the test returns.
    tree->SetChooser(nullptr);
}

// Each level below a node is drawn indented: a click finds the node drawn under it at the
// second and third level, through the window root.
TEST_F(TreeClickTest, AClickOnADeeperNodeSelectsThatNode)
{
    CWidgetSelectionChooser chooser(false);
    tree->SetChooser(&chooser);
    const ThreeLevels nodes = AddThreeLevels();
    CWidgetSeatTreeNode* a = nodes.a;
    CWidgetSeatTreeNode* a1 = nodes.a1;
    CWidgetSeatTreeNode* a11 = nodes.a11;
    CWidgetSeatTreeNode* a2 = nodes.a2;
    CWidgetSeatTreeNode* b = nodes.b;
    ASSERT_NE(a11, nullptr);

    struct Case
    {
        const char* name;
        CGPPoint point;
        CWidgetSeatTreeNode* selected;
    };
    // A (0,0)-(40,10); a1 (13,10)-(53,20); a11 (26,20)-(66,30); a2 (13,30)-(53,40); B at 40.
    const Case cases[] = {
        {"top level", CGPPoint(5, 5), a},
        {"third level, right end", CGPPoint(64, 28), a11},
        {"top level", CGPPoint(5, 5), a},
        {"second level, right end", CGPPoint(52, 15), a1},
        {"second level", CGPPoint(20, 15), a1},
        {"third level", CGPPoint(30, 25), a11},
        {"third level, right end", CGPPoint(64, 28), a11},
        {"second level after a branch", CGPPoint(50, 35), a2},
        {"top level below", CGPPoint(5, 45), b},
        {"top level", CGPPoint(5, 5), a},
    };
    // The chooser keeps its selection from case to case, so the order counts: going back to A
    // before a deeper click proves that the click made the selection. The right-end points at x 64
    // and 52 lie beyond A's own width of 40, where a search limited to A's row would miss.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.m_script = {TrackEnd(c.point.x, c.point.y)};
        Press(c.point);
        EXPECT_EQ(chooser.GetCurrentSeat(), c.selected);
    }
    // The indent before a deeper node selects nothing new there.
    window.m_script = {TrackEnd(20, 25)};
    // a11 starts at x 26, so x 20 in its row falls in the indent. The last case left A selected,
    // so a11 cannot be a leftover.
    Press(CGPPoint(20, 25));
    EXPECT_NE(chooser.GetCurrentSeat(), a11);
    tree->SetChooser(nullptr);
}

// A node's rectangle in the window is where the node is drawn, at every level: each level
// below a node is placed below the node's row and indented, and the answer carries that.
TEST_F(TreeClickTest, ANodesRectangleInTheWindowIsWhereItIsDrawn)
{
    const ThreeLevels nodes = AddThreeLevels();
    CWidgetSeatTreeNode* a = nodes.a;
    CWidgetSeatTreeNode* a1 = nodes.a1;
    CWidgetSeatTreeNode* a11 = nodes.a11;
    CWidgetSeatTreeNode* a2 = nodes.a2;
    CWidgetSeatTreeNode* b = nodes.b;

    struct Case
    {
        const char* name;
        CWidgetSeatTreeNode* node;
        CGPRect drawn;
    };
    // An open node's rectangle holds its row and its open levels below.
    const Case cases[] = {
        {"top level, open", a, CGPRect(0, 0, 40, 40)},
        {"second level, open", a1, CGPRect(13, 10, 53, 30)},
        {"third level", a11, CGPRect(26, 20, 66, 30)},
        {"second level after a branch", a2, CGPRect(13, 30, 53, 40)},
        {"top level below", b, CGPRect(0, 40, 40, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRect rect;
        // An open node grows in height but not in width: A holds four rows and ends at y 40, yet
        // stays 40 wide although a11 reaches x 66.
        c.node->GetRectInWindow(nullptr, &rect);
        EXPECT_EQ(RectText(rect), RectText(c.drawn));
        // The node's widget answers the same place through its seat.
        CGPRect widgetRect;
        c.node->GetWidget()->GetRectInWindow(nullptr, &widgetRect);
        // Only the corner is compared, because the widget covers just the node's own row: for A it
        // ends at y 10, while the node's rectangle ends at 40.
        EXPECT_EQ(widgetRect.top, c.drawn.top);
        EXPECT_EQ(widgetRect.left, c.drawn.left);
    }
}

// A button bound to the tree with the open-state argument opens and shuts the node it
// stands in, as the expander of a node row does.
class TreeToggleTest : public TreeClickTest
{
protected:
    // The argument that names the open state; the same number goes into the binding and into the
    // calls that set and read the value.
    static constexpr uint32_t kOpen = 2;

    CWidgetSeatTreeNode* AddToggle(const std::string& name, CWidgetSeatTreeNode* parent)
    {
        inners.push_back(MakeRef<DrawnLeaf>(nullptr, name, 40, 10));
        toggles.push_back(RefPtr<CLQActionButton>::Adopt(new CLQActionButton(inners.back().Get(), 1)));
        // An EXPECT rather than an ASSERT, because a fatal assertion returns without a value and
        // cannot stand in a function that answers one.
        EXPECT_TRUE(toggles.back()->BindIncrement(tree.Get(), kOpen, true));
        return tree->AddNode(toggles.back().Get(), parent, INT_MAX);
    }
    // Tree and buttons hold each other through the bindings, so dropping the fixture's own
    // references would not free them.
    void TearDown() override
    {
        // The bindings hold the tree, which holds the buttons.
        for (const RefPtr<CLQActionButton>& toggle : toggles)
            toggle->Unbind(tree.Get());
        TreeClickTest::TearDown();
    }

    std::vector<RefPtr<CLQActionButton>> toggles;
};

TEST_F(TreeToggleTest, AClickOnABoundButtonOpensItsNodeWithTheOpenEvents)
{
    CWidgetSeatTreeNode* a = AddToggle("A", nullptr);
    CWidgetSeatTreeNode* a1 = AddToggle("a1", a);
    ASSERT_NE(AddToggle("a11", a1), nullptr);
    CWidgetSeatTreeNode* b = AddToggle("B", nullptr);
    RecordingEventer eventer;
    // The listener sits on A's button, not on the tree: the open events are sent to the widget
    // standing in the node.
    toggles[0]->AddEventer(&eventer, 0, false);
    Seat(tree.Get(), CGPRect(0, 0, 200, 100));
    Start();
    const CGPRect treeRect(0, 0, 200, 100);
    ArrangeWidget(tree.Get(), &treeRect, 0, nullptr);

    window.m_script = {TrackEnd(5, 5)};
    Press(CGPPoint(5, 5));
    EXPECT_TRUE(a->IsFoldOpen()) << "the click on A's button opens A";
    EXPECT_FALSE(b->IsFoldOpen());
    std::vector<uint32_t> openEvents;
    // A click sends other events as well, so just the two open events are picked out; the order
    // between them is kept and compared.
    for (uint32_t code : eventer.m_codes) {
        if (code == kEventOpenChanging || code == kEventOpenChanged)
            openEvents.push_back(code);
    }
    EXPECT_EQ(openEvents, (std::vector<uint32_t>{kEventOpenChanging, kEventOpenChanged}));

    // Opened, a1 shows below A and its own button opens a1 alone.
    ArrangeWidget(tree.Get(), &treeRect, 0, nullptr);
    window.m_script = {TrackEnd(20, 15)};
    Press(CGPPoint(20, 15));
    EXPECT_TRUE(a1->IsFoldOpen());
    EXPECT_TRUE(a->IsFoldOpen());
    // The listener is local to the test and the button outlives it, so it has to be taken off
    // here.
    toggles[0]->RemoveEventer(&eventer);
}

TEST_F(TreeToggleTest, TheBoundOpenStateIsSetAndReadOnTheNodeHoldingTheButton)
{
    CWidgetSeatTreeNode* a = AddToggle("A", nullptr);
    CWidgetSeatTreeNode* a1 = AddToggle("a1", a);
    ASSERT_NE(AddToggle("a11", a1), nullptr);
    IGPWidgetImpl* button = toggles[0].Get();
    IGPWidgetImpl* deeper = toggles[1].Get();
    // The button's inner widget stands in A's row too.
    IGPWidgetImpl* inside = inners[0].Get();

    // The tree finds the node by going up from the widget it is given. Odd values open and even
    // ones shut, as 1, 0, 3 and 4 show below, so a button that just counts up toggles its node.
    tree->SetBoundValue(button, kOpen, 1, true);
    EXPECT_TRUE(a->IsFoldOpen());
    tree->SetBoundValue(inside, kOpen, 0, true);
    EXPECT_FALSE(a->IsFoldOpen()) << "a widget inside the row works on the node too";
    tree->SetBoundValue(deeper, kOpen, 3, true);
    EXPECT_TRUE(a1->IsFoldOpen());
    EXPECT_FALSE(a->IsFoldOpen()) << "a deeper node's button opens that node alone";
    tree->SetBoundValue(deeper, kOpen, 4, true);
    EXPECT_FALSE(a1->IsFoldOpen()) << "the button's next step shuts the node again";

    struct Case
    {
        const char* name;
        bool open;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {"open, value 0", true, 0, 1},       {"open, value 7 kept", true, 7, 7},
        {"open, value 2", true, 2, 1},       {"shut, value 7", false, 7, 0},
        {"shut, value 0 kept", false, 0, 0}, {"shut, value 2 kept", false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree->SetBoundValue(button, kOpen, c.open ? 1 : 0, false);
        EXPECT_EQ(a->IsFoldOpen(), c.open);
        int32_t value = c.before;
        // Reading keeps a value whose parity already matches the state and otherwise writes plain
        // 1 or 0: an open node keeps 7 but turns 2 into 1, a shut one keeps 2 but turns 7 into 0.
        // That way a running count is not reset without need.
        tree->GetBoundValue(button, kOpen, &value);
        EXPECT_EQ(value, c.after);
    }

    // Another argument, or a widget in no node of this tree, goes to the widget base and
    // leaves the nodes alone.
    RefPtr<DrawnLeaf> outsider = MakeRef<DrawnLeaf>(nullptr, "outsider", 10, 10);
    tree->SetBoundValue(button, 3, 1, false);
    EXPECT_FALSE(a->IsFoldOpen());
    tree->SetBoundValue(outsider.Get(), kOpen, 1, false);
    EXPECT_FALSE(a->IsFoldOpen());
    // Filled with a number that stands for neither state, so an unchanged value proves that
    // nothing was written.
    int32_t value = 0x0DEADBEE;
    tree->GetBoundValue(outsider.Get(), kOpen, &value);
    EXPECT_EQ(value, 0x0DEADBEE);
    // A null target and a null widget are both accepted; the check after them shows that A stays
    // shut.
    tree->GetBoundValue(button, kOpen, nullptr);
    tree->SetBoundValue(nullptr, kOpen, 1, false);
    EXPECT_FALSE(a->IsFoldOpen());
}

} // namespace
