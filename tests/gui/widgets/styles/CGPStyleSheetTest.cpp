/*
 * Checks that pushing a style sheet onto a style stack reports which styles it added, and that
 * popping takes them off again. The first test feeds the mask answered by Push back into Pop; the
 * second does the same round trip with a list of three sheets. Both look at the stack through the
 * colour its brush styles give a fresh brush.
 */
#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/RefPtr.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPFontStyles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/styles/CGPStyleSheet.h"
#include "gui/widgets/styles/CGPStyleSheetList.h"

namespace {

// The colour the stack's brush styles give a fresh brush.
uint32_t StackColour(CGPStyleSheetStack& stack)
{
    WidgetStateRecord state;
    CGPBrush brush;
    stack.ApplyBrushStyles(&state, &brush, nullptr);
    // 0 means that no colour was set, so the tests use colours other than 0.
    return brush.IsColorSet() ? brush.GetColor() : 0;
}

void SetColour(CGPStyleSheet& sheet, uint32_t colour)
{
    auto style = RefPtr<CGPSimpleBrushStyle>::Adopt(new CGPSimpleBrushStyle());
    style->GetBrush()->SetColor(colour);
    sheet.SetBrushStyle(style.Get());
}

TEST(CGPStyleSheetTest, PushAnswersWhatWasPushed)
{
    CGPStyleSheetStack stack;
    CGPStyleSheet sheet;
    // The sheet holds no style yet, so even a push onto a real stack answers 0.
    EXPECT_EQ(sheet.Push(nullptr), 0);
    EXPECT_EQ(sheet.Push(&stack), 0);
    auto font = RefPtr<CGPSimpleFontStyle>::Adopt(new CGPSimpleFontStyle());
    sheet.SetFontStyle(font.Get());
    const uint8_t mask = sheet.Push(&stack);
    EXPECT_EQ(mask, CGPStyleSheet::kFontPushed);
    sheet.Pop(nullptr, mask);
    sheet.Pop(&stack, mask);
    // The font is still set on the sheet, so the next push reports both bits.
    SetColour(sheet, 0xFF112233);
    const uint8_t both = sheet.Push(&stack);
    EXPECT_EQ(both, CGPStyleSheet::kFontPushed | CGPStyleSheet::kBrushPushed);
    EXPECT_EQ(StackColour(stack), 0xFF112233u);
    sheet.Pop(&stack, both);
    EXPECT_EQ(StackColour(stack), 0u);
}

TEST(CGPStyleSheetListTest, TheFirstAddedEndsOnTopAndAllArePopped)
{
    CGPStyleSheet s1;
    CGPStyleSheet s2;
    CGPStyleSheet s3;
    SetColour(s1, 0xFF000001);
    SetColour(s2, 0xFF000002);
    SetColour(s3, 0xFF000003);
    CGPStyleSheetList list;
    ASSERT_TRUE(list.Add(&s1));
    ASSERT_TRUE(list.Add(&s2));
    ASSERT_TRUE(list.Add(&s3));
    CGPStyleSheetStack stack;
    list.PushAll(nullptr);
    list.PushAll(&stack);
    // s1 must win over the two sheets added after it.
    EXPECT_EQ(StackColour(stack), 0xFF000001u);
    list.PopAll(nullptr);
    list.PopAll(&stack);
    EXPECT_EQ(StackColour(stack), 0u);
}

} // namespace
