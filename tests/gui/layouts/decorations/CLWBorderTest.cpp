/*
 * Checks a border that paints a frame through a painter and draws one wrapped widget inside it.
 * The painter and the wrapped leaf write to the same log, so one list shows what was drawn, where,
 * and in which order. The edge widths are signed, and the sign matters differently from place to
 * place: drawing insets the widget by the size of the number, while measuring, margins and hit
 * testing count positive widths alone. The painter belongs to the fixture, and the tests detach it
 * from a border before they let the border go.
 */
#include "gui/layouts/decorations/CLWBorder.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DecorationDoubles.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatStackRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/support/RootDoubles.h"

namespace {

class CLWBorderTest : public WidgetTest
{
protected:
    RefPtr<CLWBorder> MakeBorder(IGPWidgetImpl* wrapped)
    {
        RefPtr<CLWBorder> border = RefPtr<CLWBorder>::Adopt(new CLWBorder(wrapped, 1));
        border->SetFirstProvider(&m_painter);
        return border;
    }

    // Draws the border over (0, 0, 100, 50) and answers what it drew.
    DrawLog Draw(CLWBorder* border, uint8_t childrenMode = 0)
    {
        // Cleared first, so the answer holds this draw alone even when a test draws several
        // borders.
        m_log.clear();
        WidgetDrawContext context;
        context.childrenMode = childrenMode;
        context.clip = CGPRect(0, 0, 100, 50);
        const CGPRect rect(0, 0, 100, 50);
        border->OnDrawChildren(nullptr, &rect, &context);
        return m_log;
    }

    DrawLog m_log;
    LoggingPainter m_painter{"border", &m_log};
};

TEST_F(CLWBorderTest, EdgesChooseWhatIsPaintedAndWhereTheWrappedWidgetIsDrawn)
{
    struct Case
    {
        const char* name;
        int16_t left, top, right, bottom;
        DrawLog drawn;
    };
    // The painter gets the full rectangle and the signed widths, while the widget is inset by
    // their size whatever the sign: 3,-2,-4,1 turns (0,0,100,50) into (3,2,96,49). In the last
    // case the size of -32768 is 32768, one more than an int16_t can hold, so it has to be worked
    // out in a wider type; such insets leave no room and the widget's clip is empty.
    const Case kCases[] = {
        {"all 0: no painter, the full rectangle", 0, 0, 0, 0, {"wrapped (0,0,100,50)"}},
        {"left -3: overlaps the widget by 3",
         -3,
         0,
         0,
         0,
         {"border (0,0,100,50) edge -3,0,0,0", "wrapped (3,0,100,50)"}},
        {"positive widths: the widget inside them",
         2,
         3,
         4,
         5,
         {"border (0,0,100,50) edge 2,3,4,5", "wrapped (2,3,96,45)"}},
        {"mixed signs", 3, -2, -4, 1, {"border (0,0,100,50) edge 3,-2,-4,1", "wrapped (3,2,96,49)"}},
        {"the extremes: an empty clip, no overflow",
         -32768,
         32767,
         0,
         0,
         {"border (0,0,100,50) edge -32768,32767,0,0", "wrapped (0,0,0,0)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
        RefPtr<CLWBorder> border = MakeBorder(leaf.Get());
        border->SetEdges(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(Draw(border.Get()), c.drawn);
        border->SetFirstProvider(nullptr);
    }
}

TEST_F(CLWBorderTest, ANewBorderHasEdgesOfOneAndPaintsThemWithTheGriddingKeys)
{
    auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
    RefPtr<CLWBorder> border = MakeBorder(leaf.Get());
    const CGPEdge edges = border->GetEdges();
    EXPECT_EQ(CGPRect(edges.left, edges.top, edges.right, edges.bottom), CGPRect(1, 1, 1, 1));
    EXPECT_EQ(border->GetPainterType(), std::string("border"));
    EXPECT_EQ(border->GetPainter(), &m_painter);
    // Margins come off before the edges: 2 on each side gives the painter (2,2,98,48), and the
    // edge of 1 then puts the widget at (3,3,97,47).
    border->SetMargins(2, 2, 2, 2);
    EXPECT_EQ(Draw(border.Get()), (DrawLog{"border (2,2,98,48) edge 1,1,1,1", "wrapped (3,3,97,47)"}));
    EXPECT_EQ(m_painter.m_gridding, 0) << "a leaf has no gridding";
    EXPECT_FALSE(m_painter.m_overScroller);

    RefPtr<CLWBorder> outer = MakeBorder(border.Get());
    Draw(outer.Get());
    // The key is the wrapped border's gridding pointer as a number, where the leaf above gave 0.
    EXPECT_EQ(m_painter.m_gridding,
              static_cast<int64_t>(reinterpret_cast<uintptr_t>(border->GetGridding(nullptr))));
    outer->SetFirstProvider(nullptr);
    border->SetFirstProvider(nullptr);
}

TEST_F(CLWBorderTest, VisibilityAndChildrenModeSkipALayer)
{
    struct Case
    {
        const char* name;
        uint8_t visibility;
        uint8_t mode;
        bool option2;
        DrawLog drawn;
    };
    const DrawLog both = {"border (0,0,100,50) edge 1,1,1,1", "wrapped (1,1,99,49)"};
    // Visibility 1 shows the border, 2 the widget and 3 both. With both visible, children mode 1
    // drops the border and mode 2 the widget; mode 3 drops the border unless option 2 is set.
    const Case kCases[] = {
        {"visibility 1: the border only", 1, 0, false, {both[0]}},
        {"visibility 2: the widget only", 2, 0, false, {both[1]}},
        {"children mode 1: no border", 3, 1, false, {both[1]}},
        {"children mode 2: no widget", 3, 2, false, {both[0]}},
        {"children mode 3 without option 2", 3, 3, false, {both[1]}},
        {"children mode 3 with option 2", 3, 3, true, both},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
        RefPtr<CLWBorder> border = MakeBorder(leaf.Get());
        border->SetVisibility(c.visibility);
        border->SetOption2(c.option2);
        EXPECT_EQ(Draw(border.Get(), c.mode), c.drawn);
        border->SetFirstProvider(nullptr);
    }
}

TEST_F(CLWBorderTest, WithoutAWrappedWidgetOnlyTheBorderIsPainted)
{
    RefPtr<CLWBorder> border = MakeBorder(nullptr);
    EXPECT_EQ(Draw(border.Get()), DrawLog{"border (0,0,100,50) edge 1,1,1,1"});
    EXPECT_EQ(m_painter.m_gridding, 0);
    border->SetFirstProvider(nullptr);
}

// The measure grows by the positive widths only; margins shrink by them.
TEST_F(CLWBorderTest, PositiveWidthsAddToTheMeasureAndTheMargins)
{
    struct Case
    {
        const char* name;
        int16_t left, top, right, bottom;
        int32_t width, height;
        CGPRect inner;
    };
    // The zero case shows the leaf's own size, 10 x 10. In the mixed case the width is 10 + 2 + 4
    // = 16 and the height 10 + 5 = 15, as the top of -3 adds nothing. Margins are not held back at
    // the far side of the rectangle: 32767 taken from a right edge of 100 gives -32667, which lies
    // left of the left edge.
    const Case kCases[] = {
        {"new border", 1, 1, 1, 1, 12, 12, CGPRect(1, 1, 99, 49)},
        {"mixed", 2, -3, 4, 5, 16, 15, CGPRect(2, 0, 96, 45)},
        {"zero", 0, 0, 0, 0, 10, 10, CGPRect(0, 0, 100, 50)},
        {"extremes", -32768, 32767, 32767, -32768, 32777, 32777, CGPRect(0, 32767, 100 - 32767, 50)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
        RefPtr<CLWBorder> border = MakeBorder(leaf.Get());
        border->SetEdges(c.left, c.top, c.right, c.bottom);
        int32_t width = -1;
        int32_t height = -1;
        EXPECT_TRUE(border->GetContentSize(nullptr, &width, &height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        CGPRect rect(0, 0, 100, 50);
        border->ApplyMargins(&rect);
        EXPECT_EQ(rect, c.inner);
        border->SetFirstProvider(nullptr);
    }
    RefPtr<CLWBorder> border = MakeBorder(nullptr);
    // The first number is for left and right, the second for top and bottom.
    border->SetEdgesHV(4, 7);
    const CGPEdge edges = border->GetEdges();
    EXPECT_EQ(CGPRect(edges.left, edges.top, edges.right, edges.bottom), CGPRect(4, 7, 4, 7));
    border->SetFirstProvider(nullptr);
}

TEST_F(CLWBorderTest, BorderRegionAtNamesTheBandUnderThePoint)
{
    RootLog rootLog;
    RefPtr<RootBox> box = MakeRef<RootBox>(&rootLog, "box");
    RefPtr<CLWBorder> border = MakeBorder(nullptr);
    border->SetFirstProvider(nullptr);
    border->SetEdgesHV(3, 3);
    box->Add(border.Get(), CGPRect(0, 0, 100, 60));
    SeatStackRecord frame;
    frame.origin = CGPPoint(0, 0);
    struct Case
    {
        int32_t x, y;
        bool on;
        uint8_t code;
    };
    // With edges of 3 the bands cover x 0 to 2 and 97 to 99, and y 0 to 2 and 57 to 59. Sides
    // answer 0 left, 1 top, 2 right and 3 bottom; corners, where two bands cross, answer 5 top
    // left, 6 bottom left, 7 top right and 8 bottom right. So (2,3) is on the left side, while
    // (3,3) is already inside.
    const Case kCases[] = {
        {98, 1, true, 7}, {1, 1, true, 5},   {1, 58, true, 6},   {98, 58, true, 8},  {50, 1, true, 1},
        {1, 30, true, 0}, {98, 30, true, 2}, {50, 58, true, 3},  {50, 30, false, 0}, {150, 30, false, 0},
        {3, 3, false, 0}, {2, 3, true, 0},   {96, 56, false, 0}, {97, 56, true, 2},  {0, 59, true, 6},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const CGPPoint point(c.x, c.y);
        // 99 is none of the expected codes, so a write for a point off the border would show.
        uint8_t code = 99;
        EXPECT_EQ(border->BorderRegionAt(&point, &code, &frame), c.on);
        EXPECT_EQ(code, c.on ? c.code : 99) << "the code is written only on the border";
        EXPECT_EQ(border->IsOnBorder(&point, &frame), c.on);
    }
    EXPECT_FALSE(border->BorderRegionAt(nullptr, nullptr, &frame));
    // A negative width is no band: the point inside is not on the border.
    border->SetEdges(-3, 3, 3, 3);
    const CGPPoint left(1, 30);
    EXPECT_FALSE(border->IsOnBorder(&left, &frame));
    box->Clear();
}

// The clone keeps the edges and the wrapped widget's copy but not the painter settings.
TEST_F(CLWBorderTest, ACloneKeepsTheEdgesButNotThePainter)
{
    auto leaf = MakeRef<ClipLoggingLeaf>(&m_log);
    RefPtr<CLWBorder> border = MakeBorder(leaf.Get());
    border->SetEdges(5, -6, 7, 8);
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(border->Clone(0));
    auto* clone = static_cast<CLWBorder*>(made.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetFirstProvider(), nullptr);
    const CGPEdge edges = clone->GetEdges();
    EXPECT_EQ(CGPRect(edges.left, edges.top, edges.right, edges.bottom), CGPRect(5, -6, 7, 8));
    EXPECT_NE(clone->GetWrappedWidget(), nullptr);
    EXPECT_NE(clone->GetWrappedWidget(), leaf.Get());
    border->SetFirstProvider(nullptr);
}

} // namespace
