/*
 * Checks how a stack of style sheets holds references and in which order it applies its styles. A
 * push takes a reference and returns a bool that the matching pop must be given, so a caller whose
 * push was refused pops nothing. Applying runs a state pass over the styles and then a default
 * pass, innermost first, and what is set earlier wins. An extra style passed to an apply call goes
 * ahead of the stacked ones for that call only. Hand-written styles count references or record
 * calls, while real select and mouse styles show which setting wins.
 */
#include <string>

#include <gtest/gtest.h>

#include "GP/IGPBrushStyle.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPPenStyle.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/support/ReferenceCount.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPFontStyles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"

namespace {

// Styles that count their references and would change what they are applied to.
class CountingFontStyle final : public CLQObjectImpl<IGPFontStyle>
{
public:
    void AddRef() override { ++m_count; }
    // Nothing is deleted at 0, so the object can be a local variable and its count can still be
    // read after the stack has let go.
    int Release() override { return --m_count; }
    void ApplyForState(WidgetStateRecord*, CGPFont* font) override { font->SetBold(true); }
    void ApplyDefault(CGPFont* font) override { font->SetItalic(true); }
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}

    // Starts at 1 for the test's own reference; anything above that is held by the stack.
    int m_count = 1;
};

class CountingBrushStyle final : public CLQObjectImpl<IGPBrushStyle>
{
public:
    void AddRef() override { ++m_count; }
    // Only counts, like the font double, because the brush style is also a local variable.
    int Release() override { return --m_count; }
    CGPBrush* GetNormalBrush() override { return &m_brush; }
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}
    void ApplyForState(WidgetStateRecord*, CGPBrush* brush) override { brush->SetColor(0x123456); }
    void ApplyDefault(CGPBrush* brush) override { brush->SetColor(0x654321); }

    int m_count = 1;
    CGPBrush m_brush;
};

TEST(CGPStyleSheetStackTest, PushesHoldOneReferenceUntilTheirPop)
{
    CGPStyleSheetStack stack;
    EXPECT_FALSE(stack.PushFontStyle(nullptr));
    EXPECT_FALSE(stack.PushBrushStyle(nullptr));
    // Popping with false is allowed on an empty stack, as happens after a refused push.
    stack.PopFontStyle(false);

    CountingFontStyle font;
    CountingBrushStyle brush;
    const bool fontPushed = stack.PushFontStyle(&font);
    const bool brushPushed = stack.PushBrushStyle(&brush);
    EXPECT_TRUE(fontPushed);
    EXPECT_TRUE(brushPushed);
    // 1 of the test plus 1 taken by the push.
    EXPECT_EQ(font.m_count, 2);
    EXPECT_EQ(brush.m_count, 2);
    stack.PopFontStyle(false);
    // A pop given false must leave the style of an earlier push in place.
    EXPECT_EQ(font.m_count, 2);
    stack.PopFontStyle(fontPushed);
    stack.PopBrushStyle(brushPushed);
    EXPECT_EQ(font.m_count, 1);
    EXPECT_EQ(brush.m_count, 1);
    stack.PopBrushStyle(true);
    EXPECT_EQ(brush.m_count, 1);
}

TEST(CGPStyleSheetStackTest, StylesLeftOnTheStackAreReleasedWithIt)
{
    CountingFontStyle font;
    {
        CGPStyleSheetStack stack;
        EXPECT_TRUE(stack.PushFontStyle(&font));
        EXPECT_TRUE(stack.PushFontStyle(&font));
        // Pushing the same style twice takes two references: 1 + 2 = 3.
        EXPECT_EQ(font.m_count, 3);
    }
    // The stack's destructor gives back one reference per entry still on it, so no pops are needed
    // here.
    EXPECT_EQ(font.m_count, 1);
}

TEST(CGPStyleSheetStackTest, AnEmptyStackAppliesNothing)
{
    CGPStyleSheetStack stack;
    WidgetStateRecord state;
    CGPFont font;
    const CGPFont fontBefore;
    CGPBrush brush(0x00FF00);
    CGPPen pen;
    // Values that differ from one another, so that a changed or swapped field would show.
    pen.Set(1, 2, 0x0000FF, 0);
    stack.ApplyFontStyles(&state, &font, nullptr);
    stack.ApplyBrushStyles(&state, &brush, nullptr);
    stack.ApplyPenStyles(&state, &pen, nullptr);
    EXPECT_TRUE(font.IsEqual(&fontBefore));
    EXPECT_TRUE(brush == CGPBrush(0x00FF00));
    EXPECT_EQ(pen.style, 1);
    EXPECT_EQ(pen.width, 2);
    EXPECT_EQ(pen.color, 0x0000FFu);
}

// A pen style that records the passes it is asked for.
class RecordingPenStyle final : public CLQObjectImpl<IGPPenStyle>
{
public:
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    CGPPen* GetNormalPen() override { return &m_pen; }
    // Leaves the pen alone and only logs, so the string gives both the number and the order of the
    // passes.
    void ApplyForState(WidgetStateRecord*, CGPPen*) override { m_calls += "state;"; }
    void ApplyDefault(CGPPen*) override { m_calls += "default;"; }

    int m_count = 1;
    CGPPen m_pen;
    std::string m_calls;
};

// With these bytes a select style without flags picks variant 1, while its default is variant 0.
WidgetStateRecord Selected()
{
    WidgetStateRecord state;
    state.enabled = 1;
    state.selected = 1;
    return state;
}

TEST(CGPStyleSheetStackTest, InnerSheetsAndStateVariantsWin)
{
    CGPStyleSheetStack stack;
    auto outer = RefPtr<CGPSelectFontStyle>::Adopt(new CGPSelectFontStyle(false, false));
    auto inner = RefPtr<CGPSelectFontStyle>::Adopt(new CGPSelectFontStyle(false, false));
    outer->GetFont(0)->SetItalic(true);
    // The inner sheet sets bold for the selected state and the outer one sets italic by default;
    // the two do not compete, so both must arrive.
    inner->GetFont(1)->SetBold(true);
    const bool outerPushed = stack.PushFontStyle(outer.Get());
    const bool innerPushed = stack.PushFontStyle(inner.Get());
    WidgetStateRecord state = Selected();
    CGPFont font;
    stack.ApplyFontStyles(&state, &font, nullptr);
    EXPECT_TRUE(font.IsBold());
    EXPECT_TRUE(font.IsItalic());

    // Both set bold: the inner one wins; the outer state variant beats the inner default.
    outer->GetFont(0)->SetBold(false);
    // Each check uses a fresh font, since settings already present would decide the outcome.
    CGPFont both;
    stack.ApplyFontStyles(&state, &both, nullptr);
    EXPECT_TRUE(both.IsBold());
    inner->GetFont(0)->SetSize(10);
    outer->GetFont(1)->SetSize(30);
    CGPFont weighted;
    stack.ApplyFontStyles(&state, &weighted, nullptr);
    // The order is inner state (bold only), outer state (size 30), inner default (size 10), outer
    // default. Size 30 is set first, so 10 comes too late.
    EXPECT_EQ(weighted.GetSize(), 30);
    // Pops run in the reverse order of the pushes, each with the result of its own push.
    stack.PopFontStyle(innerPushed);
    stack.PopFontStyle(outerPushed);
}

TEST(CGPStyleSheetStackTest, TheExtraStyleBeatsTheStackAndLeavesIt)
{
    CGPStyleSheetStack stack;
    auto stacked = RefPtr<CGPMouseBrushStyle>::Adopt(new CGPMouseBrushStyle(false, false));
    auto extra = RefPtr<CGPMouseBrushStyle>::Adopt(new CGPMouseBrushStyle(false, false));
    stacked->GetBrush(0)->SetColor(0xFF0000FF);
    extra->GetBrush(0)->SetColor(0xFFFF0000);
    const bool pushed = stack.PushBrushStyle(stacked.Get());
    WidgetStateRecord state;
    CGPBrush brush;
    stack.ApplyBrushStyles(&state, &brush, extra.Get());
    EXPECT_EQ(brush.GetColor(), 0xFFFF0000u);
    // The count is back at 1, so the stack keeps no reference to the extra style once the call
    // returns.
    EXPECT_EQ(ReferenceCountOf(extra.Get()), 1);
    CGPBrush again;
    stack.ApplyBrushStyles(&state, &again, nullptr);
    // Without the extra style the stacked blue shows again, which proves that the extra one was
    // not left on the stack.
    EXPECT_EQ(again.GetColor(), 0xFF0000FFu);
    // A null brush is accepted even when there are styles to apply.
    stack.ApplyBrushStyles(&state, nullptr, extra.Get());
    stack.PopBrushStyle(pushed);
    EXPECT_EQ(ReferenceCountOf(stacked.Get()), 1);
}

TEST(CGPStyleSheetStackTest, PenStylesRunBothPasses)
{
    CGPStyleSheetStack stack;
    RecordingPenStyle pen;
    WidgetStateRecord state;
    CGPPen target;
    stack.ApplyPenStyles(&state, &target, &pen);
    EXPECT_EQ(pen.m_calls, "state;default;");
    // Whatever reference the call may take on the extra style is given back before it returns.
    EXPECT_EQ(pen.m_count, 1);
}

TEST(CGPStyleSheetStackTest, PopsOnAnEmptyStackDoNothing)
{
    CGPStyleSheetStack stack;
    stack.PopFontStyle(true);
    stack.PopBrushStyle(true);
    CountingFontStyle font;
    EXPECT_TRUE(stack.PushFontStyle(&font));
    stack.PopFontStyle(true);
    stack.PopFontStyle(true);
    // Two pops follow one push; the second finds the stack empty and must not release the font
    // again, which would bring the count to 0.
    EXPECT_EQ(font.m_count, 1);
}

} // namespace
