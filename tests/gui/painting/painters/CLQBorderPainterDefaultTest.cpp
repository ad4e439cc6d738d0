/*
 * Checks the frame that the border painter fills and the brush it uses. The edge widths come from
 * the "edge" entry of the context's property bag, and without them nothing is drawn. The brush
 * starts out black and changes only when the widget state carries a style sheet stack. Each draw
 * is compared with the exact text recorded by a fresh SpySurface.
 */
#include "gui/painting/painters/CLQBorderPainterDefault.h"

#include <string>

#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// The frame of edges (2, 3, 4, 5) around (0,0,20,20): 232 pixels.
const std::string kFrame = "FillRegion {(2,15,16,20) (2,0,16,3) (16,0,20,20) (0,0,2,20)},";
const std::string kBlack = "brush(1,0,FF000000,FF000000)";

// The context stores only a raw pointer to the bag, so callers hold the returned RefPtr until Draw
// is done.
RefPtr<CLQBDPropBag> EdgeBag(const CGPEdge& edge)
{
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    bag->SetEdge("edge", edge);
    return bag;
}

TEST(CLQBorderPainterDefaultTest, FillsTheFrameOfTheEdgeWidthsInBlack)
{
    CLQBorderPainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1002);
    EXPECT_STREQ(painter.GetTypeName(), "border");
    EXPECT_FALSE(painter.IsOpaque(nullptr));
    // Widths are given as left, top, right, bottom. In a 20 x 20 rectangle, 2, 3, 4 and 5 leave
    // the inside (2,3,16,15). The left and right strips run the full height, while the top and
    // bottom ones span only x 2 to 16, so no corner is filled twice. A negative width counts by
    // its size and must give the same frame.
    const struct
    {
        const char* name;
        CGPEdge edge;
    } kCases[] = {{"positive", CGPEdge(2, 3, 4, 5)},
                  {"negative widths as their size", CGPEdge(-2, -3, -4, -5)}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDPropBag> bag = EdgeBag(c.edge);
        PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
        SpySurface spy;
        const CGPRect rect(0, 0, 20, 20);
        painter.Draw(&spy, &rect, &context);
        EXPECT_EQ(spy.calls, (Calls{kFrame + kBlack}));
    }
}

TEST(CLQBorderPainterDefaultTest, NoEdgeOrNoBagFillsNothing)
{
    CLQBorderPainterDefault painter;
    auto empty = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    PainterContext noEdge{0, nullptr, nullptr, nullptr, empty.Get()};
    PainterContext noBag{0, nullptr, nullptr, nullptr, nullptr};
    // Three ways of having no widths: a bag without the entry, a context without a bag, and no
    // context at all.
    for (PainterContext* context : {&noEdge, &noBag, static_cast<PainterContext*>(nullptr)}) {
        SpySurface spy;
        const CGPRect rect(0, 0, 20, 20);
        painter.Draw(&spy, &rect, context);
        EXPECT_TRUE(spy.calls.empty());
    }
}

TEST(CLQBorderPainterDefaultTest, EdgesWiderThanTheRectangleFillItWhole)
{
    CLQBorderPainterDefault painter;
    // In the first case 15 + 15 exceeds the width of 20, so no inside is left and the region is
    // one rectangle instead of overlapping strips. In the second, the size of INT32_MIN is
    // 2147483648, one more than an int32_t can hold, and the result must still be the whole
    // rectangle.
    const CGPEdge kEdges[] = {CGPEdge(15, 0, 15, 0), CGPEdge(INT32_MIN, INT32_MAX, 0, 0)};
    for (const CGPEdge& edge : kEdges) {
        RefPtr<CLQBDPropBag> bag = EdgeBag(edge);
        PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
        SpySurface spy;
        const CGPRect rect(0, 0, 20, 20);
        painter.Draw(&spy, &rect, &context);
        EXPECT_EQ(spy.calls, (Calls{"FillRegion {(0,0,20,20)}," + kBlack}));
    }
}

// As written: without a stack the own style is ignored and the frame stays black; with one,
// the stack applies with the own style as its extra style.
TEST(CLQBorderPainterDefaultTest, TheOwnStyleCountsOnlyThroughAStack)
{
    auto own = RefPtr<CGPSimpleBrushStyle>::Adopt(new CGPSimpleBrushStyle());
    own->GetNormalBrush()->SetColor(0xFFFF0000);
    auto stacked = RefPtr<CGPMouseBrushStyle>::Adopt(new CGPMouseBrushStyle(false, false));
    stacked->GetBrush(0)->SetColor(0xFF00FF00);
    stacked->GetBrush(1)->SetColor(0xFF00FFFF);
    CGPStyleSheetStack stack;
    ASSERT_TRUE(stack.PushBrushStyle(stacked.Get()));
    CLQBorderPainterDefault painter;
    RefPtr<CLQBDPropBag> bag = EdgeBag(CGPEdge(2, 3, 4, 5));
    // The stacked style has separate brushes for mouse states 0 and 1, so the hover row shows that
    // the state reaches the stack. The own style sets only its normal brush, yet in the last row
    // that colour beats the stacked hover colour.
    const struct
    {
        const char* name;
        bool own;
        bool stacked;
        uint8_t mouse;
        const char* brush;
    } kCases[] = {
        {"own style, no stack", true, false, 0, "brush(1,0,FF000000,FF000000)"},
        {"stack alone", false, true, 0, "brush(1,0,FF00FF00,FF000000)"},
        {"stack alone, hover", false, true, 1, "brush(1,0,FF00FFFF,FF000000)"},
        {"own style over the stack", true, true, 1, "brush(1,0,FFFF0000,FF000000)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // One painter serves all the rows, so a null must clear the own style left by the row
        // before.
        painter.SetBrushStyle(c.own ? own.Get() : nullptr);
        WidgetStateRecord state;
        state.mouseState = c.mouse;
        state.styleSheets = c.stacked ? &stack : nullptr;
        PainterContext context{0, nullptr, &state, nullptr, bag.Get()};
        SpySurface spy;
        const CGPRect rect(0, 0, 20, 20);
        painter.Draw(&spy, &rect, &context);
        EXPECT_EQ(spy.calls, (Calls{kFrame + c.brush}));
    }
    // Undoes the push above, once no context refers to the stack any more.
    stack.PopBrushStyle(true);
}

} // namespace
