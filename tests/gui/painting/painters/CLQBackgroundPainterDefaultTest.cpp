/*
 * Checks which brush the background painter and its progress variant fill with, by comparing the
 * text of the calls a SpySurface records. The colour comes from the painter's own style, from a
 * style sheet stack in the widget state, or from the default white. State and property bag reach
 * Draw through a PainterContext of raw pointers, so the tests keep both alive until Draw returns.
 * The progress painter fills only a part of the rectangle, cut to its percentage.
 */
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"

#include <string>

#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQBackgroundPainterDefaultProgress.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
// The third field of the brush text is the colour that SetColor changes; white is what an
// untouched brush shows.
const std::string kWhiteFill = "brush(1,0,FFFFFFFF,FF000000)";

RefPtr<CGPMouseBrushStyle> BlueOnHover()
{
    // Only brush 1, the one mouse state 1 selects, gets a colour. The others stay at the default,
    // which lets the tests tell a chosen brush from an unset one. Adopt takes over the reference
    // that new created.
    auto style = RefPtr<CGPMouseBrushStyle>::Adopt(new CGPMouseBrushStyle(false, false));
    style->GetBrush(1)->SetColor(kBlue);
    return style;
}

TEST(CLQBackgroundPainterDefaultTest, WithoutStylesItFillsOpaqueWhiteUnlessNotOpaque)
{
    CLQBackgroundPainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1001);
    EXPECT_STREQ(painter.GetTypeName(), "background");
    EXPECT_TRUE(painter.IsOpaque(nullptr));
    EXPECT_TRUE(painter.GetUseGridding());
    EXPECT_EQ(painter.GetBrushStyle(), nullptr);

    SpySurface spy;
    const CGPRect rect(0, 0, 20, 10);
    painter.Draw(&spy, &rect, nullptr);
    EXPECT_EQ(spy.calls, (Calls{"FillRect 0,0,20,10," + kWhiteFill}));

    painter.SetOpaque(false);
    // The spy appends to its list, so the earlier white fill has to go before an empty list can
    // prove that nothing was drawn.
    spy.calls.clear();
    painter.Draw(&spy, &rect, nullptr);
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_FALSE(painter.IsOpaque(nullptr));
}

// Without a stack the own style applies alone; with one, the own style is the stack's
// extra style and beats every stacked one.
TEST(CLQBackgroundPainterDefaultTest, TheOwnStylePicksTheColourByState)
{
    CLQBackgroundPainterDefault painter;
    // The temporary RefPtr is gone after this statement, so the test relies on the painter keeping
    // a reference of its own.
    painter.SetBrushStyle(BlueOnHover().Get());
    // The own style sets a colour for hover only. In the normal state it has nothing to add, so
    // the stacked green shows through, or the default white when there is no stack. On hover its
    // blue wins over the green.
    const struct
    {
        const char* name;
        uint8_t mouse;
        bool stacked;
        const char* fill;
    } kCases[] = {
        {"hover", 1, false, "FillRect 0,0,20,10,brush(1,0,FFFF0000,FF000000)"},
        {"normal", 0, false, "FillRect 0,0,20,10,brush(1,0,FFFFFFFF,FF000000)"},
        {"hover over a stack", 1, true, "FillRect 0,0,20,10,brush(1,0,FFFF0000,FF000000)"},
        {"normal over a stack", 0, true, "FillRect 0,0,20,10,brush(1,0,FF00FF00,FF000000)"},
    };
    auto stacked = RefPtr<CGPSimpleBrushStyle>::Adopt(new CGPSimpleBrushStyle());
    stacked->GetNormalBrush()->SetColor(kGreen);
    CGPStyleSheetStack stack;
    ASSERT_TRUE(stack.PushBrushStyle(stacked.Get()));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WidgetStateRecord state;
        state.mouseState = c.mouse;
        state.styleSheets = c.stacked ? &stack : nullptr;
        PainterContext context{0, nullptr, &state, nullptr, nullptr};
        SpySurface spy;
        const CGPRect rect(0, 0, 20, 10);
        painter.Draw(&spy, &rect, &context);
        EXPECT_EQ(spy.calls, (Calls{c.fill}));
    }
    stack.PopBrushStyle(true);
}

TEST(CLQBackgroundPainterDefaultTest, TheNormalBrushMakesASimpleStyle)
{
    CLQBackgroundPainterDefault painter;
    // Asking for the normal brush creates a style when the painter has none, so GetBrushStyle
    // stops being null. The brush belongs to that style and is not used again once
    // SetBrushStyle(nullptr) has dropped it.
    CGPBrush* normal = painter.GetNormalBrush();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(painter.GetBrushStyle(), nullptr);
    normal->SetColor(0xFF000000);
    SpySurface spy;
    const CGPRect rect(1, 2, 3, 4);
    painter.Draw(&spy, &rect, nullptr);
    EXPECT_EQ(spy.calls, (Calls{"FillRect 1,2,3,4,brush(1,0,FF000000,FF000000)"}));
    painter.SetBrushStyle(nullptr);
    EXPECT_EQ(painter.GetBrushStyle(), nullptr);
}

// The bag's gridding object and over-scroller flag reach a bitmap brush only while the
// painter uses gridding; a bitmap brush is clipped to the rectangle.
TEST(CLQBackgroundPainterDefaultTest, GriddingReachesTheBrushWhenUsed)
{
    CGPBrushGrid* grid = new CGPBrushGrid{new CGPBrush[1], 1, 0, 0};
    auto style = RefPtr<CGPSimpleBrushStyle>::Adopt(new CGPSimpleBrushStyle());
    // The test never deletes the grid but reads it after each draw, so the style that holds it
    // must outlive those reads.
    style->GetNormalBrush()->SetGrid(grid);
    style->GetNormalBrush()->SetGridding(0, false);
    CLQBackgroundPainterDefault painter;
    painter.SetBrushStyle(style.Get());

    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    const int64_t gridding = 0x5A5A;
    const bool over = true;
    bag->SetInt64("gridding", &gridding);
    bag->SetBool("over_scroller", &over);
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};

    // With gridding off the value in the bag must not reach the grid, which still shows the 0 set
    // above.
    painter.SetUseGridding(false);
    SpySurface spy;
    const CGPRect rect(0, 0, 8, 8);
    painter.Draw(&spy, &rect, &context);
    EXPECT_EQ(grid->gridding, 0u);
    // The three calls are the clip, the fill and the end of the clip. The count is asserted first
    // because the checks below index into the list.
    ASSERT_EQ(spy.calls.size(), 3u);
    EXPECT_EQ(spy.calls[0], "BeginClipRegion {(0,0,8,8)},1");
    // Searching backwards from position 0 only tests the prefix; whatever follows "EndClip " is
    // not compared.
    EXPECT_EQ(spy.calls[2].rfind("EndClip ", 0), 0u);

    painter.SetUseGridding(true);
    painter.Draw(&spy, &rect, &context);
    EXPECT_EQ(grid->gridding, 0x5A5Au);
    EXPECT_NE(grid->countWord & CGPBrushGrid::kOverScroller, 0u);
}

// State bytes nothing bounds pick a variant that exists: one fill, of the default white.
TEST(CLQBackgroundPainterDefaultTest, StateBytesOutOfRangeFillOnce)
{
    CLQBackgroundPainterDefault painter;
    painter.SetBrushStyle(BlueOnHover().Get());
    CGPStyleSheetStack stack;
    ASSERT_TRUE(stack.PushBrushStyle(BlueOnHover().Get()));
    // The casts give both list elements one type, which a braced list in a range-based for needs.
    // The first pass tests the own style alone, the second the same kind of style through a stack
    // as well.
    for (IGPStyleSheetStack* sheets :
         {static_cast<IGPStyleSheetStack*>(nullptr), static_cast<IGPStyleSheetStack*>(&stack)}) {
        WidgetStateRecord state;
        // The value 255 must neither index past the style's brushes nor count as hover: brush 1 is
        // the blue one, so a white fill proves it was not picked.
        state.display = state.focus = state.reserved = state.selected = state.enabled = 255;
        state.inheritedEnabled = state.clicked = state.hover = state.mouseState = state.mark = 255;
        state.styleSheets = sheets;
        PainterContext context{0, nullptr, &state, nullptr, nullptr};
        SpySurface spy;
        const CGPRect rect(0, 0, 4, 4);
        painter.Draw(&spy, &rect, &context);
        EXPECT_EQ(spy.calls, (Calls{"FillRect 0,0,4,4," + kWhiteFill}));
    }
    stack.PopBrushStyle(true);
}

TEST(CLQBackgroundPainterDefaultTest, NullArgumentsDrawNothing)
{
    CLQBackgroundPainterDefault painter;
    CLQBackgroundPainterDefaultProgress progress;
    SpySurface spy;
    const CGPRect rect(0, 0, 5, 5);
    // Both painters are opaque by default and would fill white, so an empty list shows that the
    // missing rectangle stopped them. With a null surface the call only has to return.
    for (IGPPainter* p : {static_cast<IGPPainter*>(&painter), static_cast<IGPPainter*>(&progress)}) {
        p->Draw(nullptr, &rect, nullptr);
        p->Draw(&spy, nullptr, nullptr);
    }
    EXPECT_TRUE(spy.calls.empty());
}

TEST(CLQBackgroundPainterDefaultProgressTest, FillsThePercentFromTheLeadingEdge)
{
    // The filled length is size * percent / 100, rounded down: 201 * 50 / 100 gives 100. A
    // vertical bar is measured from the bottom, so 25 percent of 80 is 20 and the top lands at 80
    // - 20 = 60. Above 100 percent the fill stops at the whole. In the last case the right edge is
    // below the left, and the filled edge must stay at INT32_MAX rather than pass it.
    const struct
    {
        const char* name;
        uint16_t percent;
        bool vertical;
        CGPRect rect;
        const char* filled;
    } kCases[] = {
        {"half of 201 truncates", 50, false, CGPRect(0, 0, 201, 10), "0,0,100,10"},
        {"none", 0, false, CGPRect(0, 0, 201, 10), "0,0,0,10"},
        {"beyond the whole stops at it", 150, false, CGPRect(0, 0, 100, 10), "0,0,100,10"},
        {"the largest percent", 65535, false, CGPRect(5, 0, 105, 10), "5,0,105,10"},
        {"vertical rises from the bottom", 25, true, CGPRect(0, 0, 10, 80), "0,60,10,80"},
        {"vertical beyond the whole stops at the top", 150, true, CGPRect(0, 0, 10, 80), "0,0,10,80"},
        {"inverted at the range's end", 100, false, CGPRect(INT32_MAX - 1, 0, INT32_MIN, 1),
         "2147483646,0,2147483647,1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQBackgroundPainterDefaultProgress progress;
        progress.SetPercent(c.percent);
        progress.SetVertical(c.vertical);
        progress.SetOpaque(false); // drawn whatever the flag says
        SpySurface spy;
        progress.Draw(&spy, &c.rect, nullptr);
        EXPECT_EQ(spy.calls, (Calls{std::string("FillRect ") + c.filled + "," + kWhiteFill}));
        // The limit applies when drawing, not when storing: 150 is still read back as 150.
        EXPECT_EQ(progress.GetPercent(), c.percent);
    }
}

} // namespace
