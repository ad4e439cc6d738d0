/*
 * Checks how a painter part chooses a brush and fills with it. ApplyBrush sets the brush for a
 * widget state from the style sheet stack or the part's own style, and falls back to opaque white.
 * FillWithStyle applies that choice first and then fills the rectangle, inside a clip if the brush
 * is a grid. SpySurface logs the surface calls as text, which the fill cases compare.
 */
#include "gui/painting/painters/CLQPainterStyleBrush.h"

#include <string>

#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// Colours run alpha, blue, green, red from the top byte down, so FFFF0000 is blue and not red.
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// A mouse brush style whose hover variant is blue.
RefPtr<IGPBrushStyle> BlueOnHover()
{
    auto style = RefPtr<CGPMouseBrushStyle>::Adopt(new CGPMouseBrushStyle(false, false));
    // Index 1 is the mouseState that the cases below set for hover; the other variants keep their
    // colours.
    style->GetBrush(1)->SetColor(kBlue);
    return RefPtr<IGPBrushStyle>(style.Get());
}

TEST(CLQPainterStyleBrushTest, WithoutStylesTheBrushIsOpaqueWhite)
{
    CLQPainterStyleBrush part;
    WidgetStateRecord state;
    // A null record must give the same white as a record that names no styles.
    for (WidgetStateRecord* record : {&state, static_cast<WidgetStateRecord*>(nullptr)}) {
        CGPBrush brush; // opaque black until the rule runs
        part.ApplyBrush(record, &brush);
        EXPECT_EQ(brush.GetKind(), 1u);
        EXPECT_EQ(brush.GetColor(), 0xFFFFFFFFu);
    }
}

TEST(CLQPainterStyleBrushTest, OwnStyleAppliesForTheStateWithoutAStack)
{
    struct Case
    {
        const char* name;
        uint8_t mouse;
        uint32_t expected;
    };
    constexpr Case kCases[] = {{"hover", 1, kBlue}, {"normal", 0, 0xFFFFFFFF}};
    CLQPainterStyleBrush part;
    // The temporary reference ends with this statement, so the part has to hold one of its own for
    // the draws that follow.
    part.SetBrushStyle(BlueOnHover().Get());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WidgetStateRecord state;
        state.mouseState = c.mouse;
        CGPBrush brush;
        part.ApplyBrush(&state, &brush);
        EXPECT_EQ(brush.GetColor(), c.expected);
    }
}

// The stack decides; the own style is its extra style, which beats every stacked one.
TEST(CLQPainterStyleBrushTest, AStackAppliesItsStylesWithTheOwnStyleAsTheExtraOne)
{
    auto stacked = RefPtr<CGPSimpleBrushStyle>::Adopt(new CGPSimpleBrushStyle());
    stacked->GetNormalBrush()->SetColor(kGreen);
    CGPStyleSheetStack stack;
    ASSERT_TRUE(stack.PushBrushStyle(stacked.Get()));
    WidgetStateRecord state;
    state.styleSheets = &stack;

    CLQPainterStyleBrush part;
    CGPBrush brush;
    // The part has no style of its own yet, so the green can only come from the stack.
    part.ApplyBrush(&state, &brush);
    EXPECT_EQ(brush.GetColor(), kGreen);

    part.SetBrushStyle(BlueOnHover().Get());
    state.mouseState = 1;
    CGPBrush fresh; // painters start each draw from a new brush
    part.ApplyBrush(&state, &fresh);
    EXPECT_EQ(fresh.GetColor(), kBlue);
    stack.PopBrushStyle(true);
}

TEST(CLQPainterStyleBrushTest, ABitmapBrushIsClippedToTheRectangleAndGetsTheGridding)
{
    CGPBrushGrid* grid = new CGPBrushGrid{new CGPBrush[1], 1, 0, 0};
    auto style = RefPtr<CGPSimpleBrushStyle>::Adopt(new CGPSimpleBrushStyle());
    style->GetNormalBrush()->SetGrid(grid);
    CLQPainterStyleBrush part;
    part.SetBrushStyle(style.Get());

    SpySurface spy;
    WidgetStateRecord state;
    CGPBrush brush;
    brush.SetGridding(0, false); // the flag that lets the brush take gridding
    const CGPRect rect(1, 2, 30, 40);
    part.FillWithStyle(&spy, &state, &rect, &brush, 0x77, true);
    ASSERT_EQ(spy.calls.size(), 3u);
    EXPECT_EQ(spy.calls[0], "BeginClipRegion {(1,2,30,40)},1");
    // rfind from position 0 tests for a prefix, so the rest of the text is left open. The leading
    // 3 is the kind of a grid brush, against 1 for a solid one.
    EXPECT_EQ(spy.calls[1].rfind("FillRect 1,2,30,40,brush(3,", 0), 0u) << spy.calls[1];
    EXPECT_EQ(spy.calls[2].rfind("EndClip ", 0), 0u) << spy.calls[2];
    // The brush shares the style's grid instead of copying it, so the gridding value and the
    // scroller flag can be read from grid itself.
    EXPECT_EQ(brush.GetGrid(), grid);
    EXPECT_EQ(grid->gridding, 0x77u);
    EXPECT_NE(grid->countWord & CGPBrushGrid::kOverScroller, 0u);
}

TEST(CLQPainterStyleBrushTest, ASolidBrushIsFilledWithoutAClip)
{
    SpySurface spy;
    CLQPainterStyleBrush part;
    CGPBrush brush;
    const CGPRect rect(0, 0, 20, 10);
    part.FillWithStyle(&spy, nullptr, &rect, &brush, 0, false);
    // The brush began opaque black; the white shows that the rule for a part without styles ran,
    // even with a null state.
    EXPECT_EQ(spy.calls, (Calls{"FillRect 0,0,20,10,brush(1,0,FFFFFFFF,FF000000)"}));
    // A missing surface, rectangle or brush draws nothing, so the count stays at the one fill
    // above.
    part.FillWithStyle(nullptr, nullptr, &rect, &brush, 0, false);
    part.FillWithStyle(&spy, nullptr, nullptr, &brush, 0, false);
    part.FillWithStyle(&spy, nullptr, &rect, nullptr, 0, false);
    EXPECT_EQ(spy.calls.size(), 1u);
}

TEST(CLQPainterStyleBrushTest, TheNormalBrushMakesASimpleStyleOnce)
{
    CLQPainterStyleBrush part;
    EXPECT_EQ(part.GetBrushStyle(), nullptr);
    CGPBrush* normal = part.GetNormalBrush();
    ASSERT_NE(normal, nullptr);
    IGPBrushStyle* made = part.GetBrushStyle();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(part.GetNormalBrush(), normal);
    EXPECT_EQ(part.GetBrushStyle(), made);
    EXPECT_EQ(made->GetNormalBrush(), normal);
}

} // namespace
