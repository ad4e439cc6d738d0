#include <gtest/gtest.h>

#include "GP/IGPBrushStyle.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPPenStyle.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"

namespace {

// Styles that count their references and would change what they are applied to.
class CountingFontStyle final : public CLQObjectImpl<IGPFontStyle>
{
public:
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    void ApplyForState(WidgetStateRecord*, CGPFont* font) override { font->SetBold(true); }
    void ApplyDefault(CGPFont* font) override { font->SetItalic(true); }
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}

    int m_count = 1;
};

class CountingBrushStyle final : public CLQObjectImpl<IGPBrushStyle>
{
public:
    void AddRef() override { ++m_count; }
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
    stack.PopFontStyle(false);

    CountingFontStyle font;
    CountingBrushStyle brush;
    const bool fontPushed = stack.PushFontStyle(&font);
    const bool brushPushed = stack.PushBrushStyle(&brush);
    EXPECT_TRUE(fontPushed);
    EXPECT_TRUE(brushPushed);
    EXPECT_EQ(font.m_count, 2);
    EXPECT_EQ(brush.m_count, 2);
    stack.PopFontStyle(false);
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
        EXPECT_EQ(font.m_count, 3);
    }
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

} // namespace
