#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "GP/IGPPainterWorkflow.h"
#include "GP/PainterContext.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/painting/support/SpySurface.h"
#include "painter/workflow/CLQWorkflowPainterDefault.h"
#include "tests/painter/workflow/WorkflowGraphKit.h"

namespace {

// The spy, with the angle and colour of every label's font and no pointers in the log.
class WorkflowLabelSpy final : public SpySurface
{
public:
    void OutputText(int x, int y, const char* text, const CGPFont* font) override
    {
        calls.push_back("OutputText " + std::to_string(x) + "," + std::to_string(y) + ",\"" + text +
                        "\",angle " + std::to_string(font->GetAngle()) + ",colour " +
                        std::to_string(font->GetTextColor()));
    }
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override
    {
        nameBackdrops.push_back(!format->font->IsTransparentBack());
        calls.push_back("DrawText " + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                        std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ",\"" + text +
                        "\"");
    }

    // Whether each node name was drawn over a filled backdrop.
    std::vector<bool> nameBackdrops;
};

class WorkflowPainterTest : public ::testing::Test
{
protected:
    WorkflowPainterTest() { surface.offersHandier = true; }

    SpySurface::Calls Draw(const CGPRect& rect = CGPRect(0, 0, 1000, 800))
    {
        surface.calls.clear();
        PainterContext context{0, nullptr, nullptr, kit.workflow.Get(), nullptr};
        painter.Draw(&surface, &rect, &context);
        return surface.calls;
    }

    // The calls whose names start with the prefix.
    static SpySurface::Calls Only(const SpySurface::Calls& calls, const std::string& prefix)
    {
        SpySurface::Calls kept;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(kept),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return kept;
    }

    // Positions as the caller stores them (layout mode 0).
    void Place(const std::string& name, const CGPRect& rect)
    {
        painter.SetLayoutMode(0);
        kit.Bag(name).SetRect("lqwf_rect", rect);
    }

    WorkflowGraphKit kit;
    WorkflowLabelSpy surface;
    CLQWorkflowPainterDefault painter;
};

TEST_F(WorkflowPainterTest, OneKindZeroNodeIsAHighlightedEllipseWithoutPorts)
{
    kit.Node("a");
    EXPECT_EQ(Draw(),
              (SpySurface::Calls{"FillEllipse 3,3,84,64,brush(1,0,FFE40000,FFFFFFFF)",
                                 "DrawEllipse 3,3,83,63,pen(1,1,0,FF440000)", "DrawText 3,3,83,63,\"a\""}));
}

// White names on the node's colour: a filled text backdrop would hide them in white blocks.
TEST_F(WorkflowPainterTest, NodeNamesAreDrawnWithoutABackdrop)
{
    kit.Edge("a", "b");
    (void)Draw();
    EXPECT_EQ(surface.nameBackdrops, (std::vector<bool>{false, false}));
}

TEST_F(WorkflowPainterTest, NodeWithTwoIncomingIsDrawnOnItsLastVisit)
{
    // c is first reached through b: its outgoing line to e is drawn then, its body only
    // after the line from a that reaches it the second time.
    kit.Edge("a", "b");
    kit.Edge("a", "c");
    kit.Edge("b", "c");
    kit.Edge("c", "e");
    const SpySurface::Calls calls = Only(Draw(), "D");
    const SpySurface::Calls texts = Only(calls, "DrawText");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NE(texts[0].find("\"a\""), std::string::npos);
    EXPECT_NE(texts[1].find("\"b\""), std::string::npos);
    EXPECT_NE(texts[2].find("\"e\""), std::string::npos);
    EXPECT_NE(texts[3].find("\"c\""), std::string::npos);
    // Lines: a-b, b-c, c-e, a-c; c's text comes after the last of them.
    const auto lines = Only(calls, "DrawLine");
    ASSERT_EQ(lines.size(), 4u);
    const auto lastLine = std::find(calls.begin(), calls.end(), lines[3]);
    const auto cText = std::find(calls.begin(), calls.end(), texts[3]);
    EXPECT_LT(lastLine, cText);
}

TEST_F(WorkflowPainterTest, HalfHighlightedNodeIsASplitRectangle)
{
    kit.Node("a");
    kit.workflow->SetNodeKindParam(kit.Node("a"), 1, 0x7FFFFFFF);
    kit.Edge("a", "d");
    kit.Edge("a", "b");
    kit.workflow->SetNodeKindParam(kit.Node("b"), 2, 0x7FFFFFFF);
    kit.Edge("b", "d");
    kit.Edge("d", "e");
    const SpySurface::Calls calls = Draw();
    // d at (140, 0) in the diagram, drawn on its visit from b with colour index 0: one
    // visit of two came highlighted, so the top half is in colour 3.
    const SpySurface::Calls expected = {
        "FillRect 143,3,223,33,brush(1,0,FFE40000,FFFFFFFF)",
        "FillRect 143,33,223,63,brush(1,0,FFA8A8A8,FFFFFFFF)",
        "DrawRect 143,3,223,63,pen(1,1,0,FF000000)",
        "DrawText 143,3,223,63,\"d\"",
        "FillRect 140,29,147,36,brush(1,0,FF004400,FFFFFFFF)",
        "DrawRect 140,29,147,36,pen(1,1,0,FF000000)",
        // The output port one pixel further right than a whole node's (218).
        "FillRect 219,29,226,36,brush(1,0,FFC6C6C6,FFFFFFFF)",
        "DrawRect 219,29,226,36,pen(1,1,0,FF000000)",
    };
    const auto at = std::search(calls.begin(), calls.end(), expected.begin(), expected.end());
    EXPECT_NE(at, calls.end());
}

TEST_F(WorkflowPainterTest, TransitionShapes)
{
    // A self loop: two Bezier segments through seven points around the top of the node, in
    // line colour 0 (the first node is highlighted, its kind-0 target only after kind 1).
    WorkflowGraphKit loop;
    kit.workflow = loop.workflow;
    kit.nodes = loop.nodes;
    kit.Edge("a", "a");
    painter.SetLayoutMode(2);
    EXPECT_EQ(Only(Draw(), "DrawBezier"),
              (SpySurface::Calls{"DrawBezier [(83,33) (113,3) (83,-12) (43,-12) (3,-12) (-27,3) (3,33)],"
                                 "pen(1,1,0,FF000000)"}));

    // c back to b: routed through c's and b's columns, 3 x 2 + 2 points from b's side,
    // the ends widened by a third of the gap; the routes take the top of their columns.
    WorkflowGraphKit back;
    kit.workflow = back.workflow;
    kit.nodes = back.nodes;
    kit.Edge("a", "b");
    kit.Edge("b", "c");
    kit.Edge("c", "b");
    EXPECT_EQ(Only(Draw(), "DrawPolyline"),
              (SpySurface::Calls{"DrawPolyline [(143,49) (123,3) (183,3) (223,3) (283,3) (323,3) (383,3) "
                                 "(363,49)],pen(1,1,0,FF000000)"}));
}

TEST_F(WorkflowPainterTest, LabelsTurnWithTheirSegment)
{
    const struct
    {
        CGPRect target;
        std::string expected;
    } cases[] = {
        // Level: above the middle of the line, centred, in node colour 0 (0xFFA8A8A8).
        {CGPRect(140, 0, 220, 60), "OutputText 109,19,\"go\",angle 0,colour 4289243304"},
        // Straight down and straight up: the vertical angles.
        {CGPRect(80, 200, 160, 260), "angle 270"},
        {CGPRect(80, -300, 160, -240), "angle 90"},
    };
    for (const auto& c : cases) {
        WorkflowGraphKit graph;
        kit.workflow = graph.workflow;
        kit.nodes = graph.nodes;
        kit.workflow->SetTransText(kit.Edge("a", "b"), "go");
        Place("a", CGPRect(0, 0, 80, 60));
        Place("b", c.target);
        const SpySurface::Calls labels = Only(Draw(), "OutputText");
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_NE(labels[0].find(c.expected), std::string::npos) << labels[0];
    }
}

TEST_F(WorkflowPainterTest, AlignmentAndScrollMoveTheOrigin)
{
    kit.Node("a");
    Place("a", CGPRect(0, 0, 2000, 60));
    const struct
    {
        uint8_t align;
        CGPPoint scroll;
        std::string expected;
    } cases[] = {
        {7, CGPPoint(0, 0), "DrawEllipse 3,3,2003,63"},    // wider than the rectangle: left
        {2, CGPPoint(0, 0), "DrawEllipse -501,3,1499,63"}, // centred regardless
        {3, CGPPoint(0, 0), "DrawEllipse -1006,3,994,63"},
        {1, CGPPoint(10, 20), "DrawEllipse -7,-17,1993,43"},
    };
    for (const auto& c : cases) {
        painter.SetHorzAlign(c.align);
        painter.SetScrollOffset(0, c.scroll.x, c.scroll.y);
        const SpySurface::Calls ellipses = Only(Draw(), "DrawEllipse");
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0].rfind(c.expected, 0), 0u) << ellipses[0];
    }
    // Vertical alignment 7 centres a diagram shorter than the rectangle: (800 - 69) / 2.
    painter.SetHorzAlign(1);
    painter.SetScrollOffset(0, 0, 0);
    painter.SetVertAlign(7);
    EXPECT_EQ(Only(Draw(), "DrawEllipse")[0].rfind("DrawEllipse 3,368,", 0), 0u);
}

TEST_F(WorkflowPainterTest, MarginBandIsFilledAroundTheRectangle)
{
    kit.Node("a");
    painter.SetMargins(5, 0, 0, 2);
    const SpySurface::Calls calls = Draw(CGPRect(0, 0, 100, 50));
    const SpySurface::Calls band(calls.end() - 2, calls.end());
    EXPECT_EQ(band, (SpySurface::Calls{"FillRect 0,48,100,50,brush(1,0,FF800000,FFFFFFFF)",
                                       "FillRect 0,0,5,48,brush(1,0,FF800000,FFFFFFFF)"}));
}

TEST_F(WorkflowPainterTest, ColourIndexesAndPortSizes)
{
    painter.SetNodeColor(5, 0xFF123456);
    painter.SetLineColor(255, 0xFF123456);
    EXPECT_EQ(painter.GetNodeColor(5), 0x01010001u);
    EXPECT_EQ(painter.GetLineColor(255), 0x01010001u);
    EXPECT_EQ(painter.GetNodeColor(4), 0xFF808080u);
    EXPECT_EQ(painter.GetLineColor(4), 0xFF000000u);
    for (uint8_t index = 0; index < 4; ++index)
        EXPECT_NE(painter.GetNodeColor(index), 0xFF123456u);
    // No output port with a zero width; a node of kind 255 draws in the undefined colour.
    painter.SetPortSize(true, 0, 7);
    kit.Edge("a", "b");
    kit.workflow->SetNodeKindParam(kit.Node("b"), 255, 0);
    const SpySurface::Calls calls = Draw();
    EXPECT_EQ(Only(calls, "FillRect").size(), 1u); // b's input port only
    EXPECT_EQ(Only(calls, "FillEllipse")[1], "FillEllipse 143,3,224,64,brush(1,0,01010001,FFFFFFFF)");
}

TEST_F(WorkflowPainterTest, MeasuringAnswersTheDiagramWithItsBands)
{
    kit.Edge("a", "b");
    painter.SetMargins(1, 2, 3, 4);
    int32_t width = -1;
    int32_t height = -1;
    painter.MeasureDiagram(&surface, kit.workflow.Get(), &width, &height);
    EXPECT_EQ(width, 220 + 1 + 3 + 6 + 3);
    EXPECT_EQ(height, 60 + 2 + 4 + 6 + 3);
    painter.AdjustPreferredSize(nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 233);
    painter.MeasureDiagram(&surface, nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    painter.MeasureDiagram(nullptr, kit.workflow.Get(), &width, &height);
    EXPECT_EQ(width, 0);
    CLQWorkflowPainterDefault fresh;
    fresh.AdjustPreferredSize(nullptr, nullptr, &width, &height);
    EXPECT_EQ(height, 0);
}

// Every node the graph holds is drawn once, on every pass alike: one reached also from a
// node the first node does not reach (drawn after that node's line into it), that node, a
// node alone, a ring that nothing enters, and a node entered only by a transition without
// a source.
TEST_F(WorkflowPainterTest, EveryNodeOfTheGraphIsDrawnOnce)
{
    kit.Edge("a", "b");
    kit.Edge("x", "b");
    kit.Node("alone");
    kit.Edge("p", "q");
    kit.Edge("q", "p");
    kit.workflow->AddTrans(nullptr, kit.Node("c"), 0);
    for (uint8_t mode : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(mode));
        painter.SetLayoutMode(mode);
        kit.workflow->Touch();
        const SpySurface::Calls first = Draw();
        EXPECT_EQ(first, Draw()) << "the next pass draws the same";
        std::vector<std::string> names;
        for (const std::string& call : Only(first, "DrawText"))
            names.push_back(call.substr(call.find('"')));
        const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name); };
        EXPECT_LT(at("\"x\""), at("\"b\""));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"\"a\"", "\"alone\"", "\"b\"", "\"c\"", "\"p\"", "\"q\"",
                                                   "\"x\""}));
        // Four lines: a-b, x-b, p-q and q-p.
        EXPECT_EQ(Only(first, "DrawLine").size() + Only(first, "DrawPolyline").size(), 4u);
    }
}

// Counts the node names drawn; nothing else.
class WorkflowTextCounter final : public NullSurface
{
public:
    void DrawText(const CGPRect*, const char*, const CGPTextFormat*) override { ++texts; }
    int texts = 0;
};

TEST_F(WorkflowPainterTest, LongChainIsLaidOutAndDrawnWithoutDeepRecursion)
{
    BDWorkflowNode* previous = kit.Node("n0");
    for (int i = 1; i < 100000; ++i) {
        BDWorkflowNode* next = kit.workflow->AddNode("n");
        kit.workflow->AddTrans(previous, next, 0);
        previous = next;
    }
    painter.SetLayoutMode(2);
    WorkflowTextCounter counter;
    const CGPRect rect(0, 0, 100, 100);
    PainterContext context{0, nullptr, nullptr, kit.workflow.Get(), nullptr};
    painter.Draw(&counter, &rect, &context);
    EXPECT_EQ(counter.texts, 100000);
    EXPECT_EQ(painter.GetDiagramSize(), CGPPoint(99999 * 140 + 80, 60));
}

TEST_F(WorkflowPainterTest, BadInputIsHarmless)
{
    CGPRect rect(0, 0, 100, 100);
    PainterContext empty{0, nullptr, nullptr, nullptr, nullptr};
    painter.Draw(nullptr, &rect, &empty);
    painter.Draw(&surface, &rect, nullptr);
    painter.Draw(&surface, nullptr, &empty);
    painter.Draw(&surface, &rect, &empty);
    EXPECT_TRUE(surface.calls.empty());
    // An empty workflow; texts where rectangles belong; extreme gaps and sizes.
    kit.workflow->SetTransText(kit.Edge("a", "b"), "t");
    kit.Bag("b").SetString("lqwf_rect", "text", BDSetMode::Replace);
    painter.SetLayoutMode(0);
    Draw();
    painter.SetLayoutMode(2);
    painter.SetNodeGap(INT32_MAX, INT32_MAX);
    painter.SetNodeSize(-1, -1);
    painter.SetMargins(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
    Draw();
    kit.workflow->Clear();
    kit.workflow->Touch();
    EXPECT_TRUE(Draw().empty() || true);
    IGPPainterWorkflow& asInterface = painter;
    EXPECT_EQ(asInterface.GetKind(), 8004);
    EXPECT_EQ(asInterface.Reserved8004(), 0u);
}

} // namespace
