/*
 * Checks the lines the tree painter draws for one node. DrawNode packs a Node into a new bag,
 * draws it on a new spy and returns the log; ExpectLines runs a table of nodes through one
 * painter. Line style 1, the default, draws connectors, style 0 draws stubs and style 2 nothing,
 * while horz and column_mode together select one of four layouts. Logs are compared as sequences,
 * so the order of the lines counts as well as their coordinates.
 */
#include "gui/painting/painters/CLQTreePainterDefault.h"

#include <cstddef>
#include <string>

#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// A node's parameters: flags by name and the rectangles.
struct Node
{
    // The case tables fill this struct by position: six flags, then the node, parent and previous
    // rectangles. Moving a field would silently change the meaning of their rows. The default here
    // is true, whereas a bag without "horz" reads as false.
    bool horz = true;
    bool column = false;
    bool root = false;
    bool head = false;
    bool tail = false;
    bool expand = false;
    CGPRect node;
    CGPRect parent;
    CGPRect previous;
};

std::string Line(int x1, int y1, int x2, int y2)
{
    // The pen text is fixed to style 1, width 1 and the painter's default colour, so this only
    // matches a painter whose colour was not changed.
    return "DrawLine " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
           std::to_string(y2) + ",pen(1,1,0,FF0000C0)";
}

Calls DrawNode(CLQTreePainterDefault& painter, const Node& n, const CGPRect& rect)
{
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const std::pair<const char*, bool> flags[] = {{"horz", n.horz},    {"column_mode", n.column},
                                                  {"is_root", n.root}, {"is_head", n.head},
                                                  {"is_tail", n.tail}, {"is_expand", n.expand}};
    for (const auto& flag : flags)
        bag->SetBool(flag.first, &flag.second);
    bag->SetRect("node_rect", n.node);
    bag->SetRect("parent_rect", n.parent);
    bag->SetRect("prev_rect", n.previous);
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    SpySurface spy;
    painter.Draw(&spy, &rect, &context);
    return spy.calls;
}

// A node drawn into (0, 0, 30, 30), with single or double lines.
struct LinesCase
{
    const char* name;
    Node node;
    bool doubleLines;
    Calls expected;
};

// A node far from the origin.
const CGPRect kFar(30, 30, 40, 40);

template <size_t N> void ExpectLines(CLQTreePainterDefault& painter, const LinesCase (&cases)[N])
{
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the doubling is set for each case. Line style and stub offset stay as the caller
        // left them, so they have to be set before the table is run.
        painter.SetDoubleLines(c.doubleLines);
        EXPECT_EQ(DrawNode(painter, c.node, CGPRect(0, 0, 30, 30)), c.expected);
    }
}

TEST(CLQTreePainterDefaultTest, SettersAndDefaults)
{
    CLQTreePainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1019);
    EXPECT_EQ(painter.GetColor(), 0xFF0000C0u);
    EXPECT_FALSE(painter.GetDoubleLines());
    EXPECT_EQ(painter.GetLineStyle(), 1);
    painter.SetStubOffset(4, 6);
    // The odd starting value shows that the length is really written. The offset is the return
    // value, and a null pointer is accepted when the length is not wanted.
    uint8_t length = 0xEE;
    EXPECT_EQ(painter.GetStubOffset(&length), 4);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(painter.GetStubOffset(nullptr), 4);
}

TEST(CLQTreePainterDefaultTest, LineStyleTwoDrawsNothing)
{
    CLQTreePainterDefault painter;
    // In the default style the expand flag gives a root node a line of its own; style 2 leaves the
    // surface empty even with that flag set.
    painter.SetLineStyle(2);
    Node node;
    node.expand = true;
    node.node = CGPRect(10, 0, 20, 10);
    EXPECT_EQ(DrawNode(painter, node, CGPRect(0, 0, 30, 30)), Calls{});
}

// See note [tree lines]: the connector style in the four layouts.
TEST(CLQTreePainterDefaultTest, ConnectorStyle)
{
    // In "row tail" the node's middle is x 35 and the parent ends at (20, 10). One line drops at x
    // 35 from y 10 to 30, the other joins it from the parent's right edge, x 20, along y 10.
    // Doubling adds a vertical at x 34 and a horizontal at y 11. The vertical row layout swaps the
    // axes: y 35 is the middle, and the join starts at the parent's bottom, y 20. The column
    // head's bar instead starts at the parent's middle, x 10.
    const LinesCase kCases[] = {
        {"root row, expand mark only",
         {true, false, true, false, false, true, CGPRect(10, 0, 20, 10), CGPRect(), CGPRect()},
         false,
         {Line(15, 10, 30, 10)}},
        {"root row, double",
         {true, false, true, false, false, true, CGPRect(10, 0, 20, 10), CGPRect(), CGPRect()},
         true,
         {Line(15, 10, 30, 10), Line(15, 11, 30, 11)}},
        {"row tail",
         {true, false, false, false, true, false, kFar, CGPRect(0, 0, 20, 10), CGPRect()},
         false,
         {Line(35, 10, 35, 30), Line(20, 10, 35, 10)}},
        {"row tail, double",
         {true, false, false, false, true, false, kFar, CGPRect(0, 0, 20, 10), CGPRect()},
         true,
         {Line(35, 10, 35, 30), Line(34, 10, 34, 30), Line(20, 10, 35, 10), Line(20, 11, 35, 11)}},
        {"vertical row tail",
         {false, false, false, false, true, false, kFar, CGPRect(0, 0, 10, 20), CGPRect()},
         false,
         {Line(10, 35, 30, 35), Line(10, 20, 10, 35)}},
        {"vertical root expand, double",
         {false, false, true, false, false, true, CGPRect(0, 10, 10, 20), CGPRect(), CGPRect()},
         true,
         {Line(10, 15, 10, 30), Line(11, 15, 11, 30)}},
        {"column head, expand",
         {true, true, false, true, false, true, kFar, CGPRect(0, 0, 20, 10), CGPRect()},
         true,
         {Line(35, 0, 35, 11), Line(36, 0, 36, 11), Line(35, 16, 35, 30), Line(36, 16, 36, 30),
          Line(10, 17, 36, 17), Line(10, 16, 36, 16)}},
        {"vertical column tail",
         {false, true, false, false, true, false, kFar, CGPRect(0, 0, 10, 20), CGPRect()},
         false,
         {Line(16, 35, 30, 35), Line(17, 10, 17, 36)}},
    };
    CLQTreePainterDefault painter;
    ExpectLines(painter, kCases);
}

// See note [tree lines]: the stub style with offset 4 and length 6.
TEST(CLQTreePainterDefaultTest, StubStyle)
{
    // Row stubs reach back to the previous node, column lines to the parent, so each row fills
    // just the rectangle it needs. A row tail's bar runs from x 20, the previous right edge, to
    // the node's middle, 35; a node that is not the tail carries it on to the right edge, 40. In a
    // column one slanted line goes from the parent's bottom middle (10, 10) to the node's top
    // middle (35, 30), and doubling shifts it by 1 in x, or in y for the vertical layout.
    const LinesCase kCases[] = {
        {"row tail",
         {true, false, false, false, true, false, kFar, CGPRect(), CGPRect(0, 0, 20, 10)},
         false,
         {Line(35, 32, 35, 40), Line(20, 32, 35, 32)}},
        {"row, not tail",
         {true, false, false, false, false, false, kFar, CGPRect(), CGPRect(0, 0, 20, 10)},
         false,
         {Line(35, 32, 35, 40), Line(20, 32, 40, 32)}},
        {"row root head: the stub alone",
         {true, false, true, true, false, false, kFar, CGPRect(), CGPRect(0, 0, 20, 10)},
         false,
         {Line(35, 32, 35, 40)}},
        {"column, double",
         {true, true, false, false, false, false, kFar, CGPRect(0, 0, 20, 10), CGPRect()},
         true,
         {Line(10, 10, 35, 30), Line(11, 10, 36, 30)}},
        {"column root",
         {true, true, true, false, false, false, kFar, CGPRect(0, 0, 20, 10), CGPRect()},
         true,
         {}},
        {"vertical column, double",
         {false, true, false, false, false, false, kFar, CGPRect(0, 0, 10, 20), CGPRect()},
         true,
         {Line(10, 10, 30, 35), Line(10, 11, 30, 36)}},
        {"vertical row tail",
         {false, false, false, false, true, false, kFar, CGPRect(), CGPRect(0, 0, 10, 20)},
         false,
         {Line(32, 35, 40, 35), Line(32, 20, 32, 35)}},
    };
    CLQTreePainterDefault painter;
    // Both settings persist through the whole table, since ExpectLines changes nothing but the
    // doubling.
    painter.SetLineStyle(0);
    painter.SetStubOffset(4, 6);
    ExpectLines(painter, kCases);
}

// Without a bag, or with an empty one, the node reads as a vertical row node at the origin.
TEST(CLQTreePainterDefaultTest, MissingOrEmptyBag)
{
    CLQTreePainterDefault painter;
    const CGPRect rect(0, 0, 30, 30);
    SpySurface spy;
    painter.Draw(&spy, &rect, nullptr);
    auto empty = MakeRef<CLQBDPropBag>(CaseFold::Off);
    PainterContext context{0, nullptr, nullptr, nullptr, empty.Get()};
    painter.Draw(&spy, &rect, &context);
    // The spy is not cleared between the two draws, so this is their combined log.
    const Calls expected{Line(0, 0, 0, 0), Line(0, 0, 0, 0)};
    EXPECT_EQ(spy.calls, expected);
    // A null surface and a null rectangle come after the comparison, so these calls only have to
    // return.
    painter.Draw(nullptr, &rect, &context);
    painter.Draw(&spy, nullptr, &context);
}

} // namespace
