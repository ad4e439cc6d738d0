/*
 * Checks that each creator of the style factory returns an object of the expected class, carrying
 * the flags it was given and exactly one reference. The class is tested by a dynamic cast and the
 * flags by the kind code, which joins both in one byte. ParseCss is checked to answer 0 for empty,
 * ordinary and null text.
 */
#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "common/support/ReferenceCount.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPFontStyles.h"
#include "gui/painting/styles/CGPStyleFactory.h"
#include "gui/painting/styles/CGPTextStyle.h"

namespace {

// Adopts the created style and answers the kind code of its class, or -1 for another class.
template <typename Concrete, typename Interface> int CodeOf(Interface* created)
{
    // The creator hands its reference to the caller; taking another one here instead of adopting
    // would leave the style alive after the test.
    RefPtr<Interface> style = RefPtr<Interface>::Adopt(created);
    EXPECT_EQ(ReferenceCountOf(style.Get()), 1);
    auto* concrete = dynamic_cast<Concrete*>(style.Get());
    // Codes fit in one byte, so -1 cannot be mistaken for one.
    return concrete != nullptr ? concrete->GetCode() : -1;
}

TEST(CGPStyleFactoryTest, CreatorsMakeTheirClassWithTheFlagsGiven)
{
    CGPStyleFactory f;
    EXPECT_EQ(CodeOf<CGPSimpleFontStyle>(f.CreateSimpleFontStyle()), 0x00);
    EXPECT_EQ(CodeOf<CGPMouseFontStyle>(f.CreateMouseFontStyle(true, true)), 0xC1);
    // The low bits hold the kind, the first flag adds 0x40 and the second 0x80: select is 2, so
    // (true, false) gives 0x42 and (true, true) would give 0xC2.
    EXPECT_EQ(CodeOf<CGPSelectFontStyle>(f.CreateSelectFontStyle(true, false)), 0x42);
    EXPECT_EQ(CodeOf<CGPFocusFontStyle>(f.CreateFocusFontStyle(false, true)), 0x83);
    EXPECT_EQ(CodeOf<CGPClickedFontStyle>(f.CreateClickedFontStyle(false, false)), 0x04);
    EXPECT_EQ(CodeOf<CGPEnableFontStyle>(f.CreateEnableFontStyle()), 0x05);
    EXPECT_EQ(CodeOf<CGPActiveFontStyle>(f.CreateActiveFontStyle()), 0x06);
    EXPECT_EQ(CodeOf<CGPMostFontStyle>(f.CreateMostFontStyle()), 0x07);
    EXPECT_EQ(CodeOf<CGPFullFontStyle>(f.CreateFullFontStyle()), 0x08);
    // The simple kind takes the two flags but keeps neither in its code.
    EXPECT_EQ(CodeOf<CGPSimpleBrushStyle>(f.CreateSimpleBrushStyle(true, true)), 0x00);
    EXPECT_EQ(CodeOf<CGPMouseBrushStyle>(f.CreateMouseBrushStyle(false, true)), 0x81);
    EXPECT_EQ(CodeOf<CGPSelectBrushStyle>(f.CreateSelectBrushStyle(true, true)), 0xC2);
    EXPECT_EQ(CodeOf<CGPFocusBrushStyle>(f.CreateFocusBrushStyle(true, false)), 0x43);
    EXPECT_EQ(CodeOf<CGPClickedBrushStyle>(f.CreateClickedBrushStyle(true, true)), 0xC4);
    EXPECT_EQ(CodeOf<CGPEnableBrushStyle>(f.CreateEnableBrushStyle()), 0x05);
    EXPECT_EQ(CodeOf<CGPActiveBrushStyle>(f.CreateActiveBrushStyle()), 0x06);
    EXPECT_EQ(CodeOf<CGPMostBrushStyle>(f.CreateMostBrushStyle()), 0x07);
    EXPECT_EQ(CodeOf<CGPFullBrushStyle>(f.CreateFullBrushStyle()), 0x08);
    // A text style is checked by class and reference count only.
    auto text = RefPtr<IGPTextStyle>::Adopt(f.CreateTextStyle());
    EXPECT_NE(dynamic_cast<CGPTextStyle*>(text.Get()), nullptr);
    EXPECT_EQ(ReferenceCountOf(text.Get()), 1);
}

TEST(CGPStyleFactoryTest, ParseCssAnswersZero)
{
    CGPStyleFactory f;
    EXPECT_EQ(f.ParseCss(""), 0);
    EXPECT_EQ(f.ParseCss("a{b:c}"), 0);
    EXPECT_EQ(f.ParseCss(nullptr), 0);
}

} // namespace
