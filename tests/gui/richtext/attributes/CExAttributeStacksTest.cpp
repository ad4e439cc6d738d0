/*
 * Runs font attribute elements through a measure pass, and in one test a draw pass, and reads back
 * the font each leaves behind. An element that opens an attribute applies itself to the pass's
 * font and goes on the stack of its kind; a CExFontEnd takes the top one off, and the font returns
 * to the enclosing element or, with none left, to the texter's font packet. Font and stacks live
 * on from one element to the next, so the order of measuring is part of what is checked.
 */
#include "gui/richtext/attributes/CExAttributeStacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/support/PassDoubles.h"

// A texter whose packet font is Tahoma 10, not bold, text colour 0xff000000, and a measure
// pass over it that has applied the packet (the base font of the stacks).
class CExAttributeStacksTest : public ::testing::Test
{
protected:
    // The packet gets its values before it is measured, since measuring applies them to the pass's
    // font; the other way round the stacks would rest on the packet's earlier values.
    void SetUp() override
    {
        RegisterFontElementsForTests();
        CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
        values.face = "Tahoma";
        values.size = 10;
        texter.GetFontPacket()->SetFont(values);
        texter.GetFontPacket()->Measure(&surface, &pass);
    }

    template <typename Element> Element* Add(Element* element)
    {
        texter.AddTail(element);
        return element;
    }
    // Clears the element metrics first, so that m_height, m_raise and m_lower read afterwards come
    // from this element alone. The font is not reset: it carries the effect of the elements
    // before.
    void MeasureOne(CExTextElement* element)
    {
        pass.ResetElementMetrics();
        element->Measure(&surface, &pass);
    }

    PassSurface surface;
    CExTexter texter{false, true, '&'};
    CGPFont4Edit font;
    CEtCalcInfo pass{&font, false, nullptr, 400, &texter, false, false};
};

TEST_F(CExAttributeStacksTest, NestedAttributesCloseToTheEnclosingThenThePacket)
{
    std::vector<CExTextElement*> run = {Add(new CExFontBold(1)), Add(new CExFontBold(1)),
                                        Add(new CExFontEnd(kExKindFontBold)),
                                        Add(new CExFontEnd(kExKindFontBold))};
    const std::vector<bool> expected = {true, true, true, false};

    std::vector<bool> measured;
    for (CExTextElement* element : run) {
        MeasureOne(element);
        measured.push_back(font.IsBold());
    }
    EXPECT_EQ(measured, expected);

    // The draw pass gets a font of its own, which the packet must fill first, as it did for the
    // measure pass. The same elements then have to give the same states.
    CGPFont4Edit drawFont;
    CEtDrawInfo draw(CGPRect(0, 0, 100, 20), nullptr, nullptr, nullptr, 0, 0);
    draw.m_font = &drawFont;
    texter.GetFontPacket()->Draw(&surface, 0, 0, &draw);
    std::vector<bool> drawn;
    for (CExTextElement* element : run) {
        element->Draw(&surface, 0, 0, &draw);
        drawn.push_back(drawFont.IsBold());
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(CExAttributeStacksTest, ValuesFromConstructorsAndTexts)
{
    // The size is kept modulo 256: 300 - 256 = 44.
    EXPECT_EQ(CExFontSize(300).GetValue(), 44);

    CExFontFace face(",Arial");
    EXPECT_EQ(face.GetFace(), nullptr);
    face.ApplyToFont(nullptr, &font, nullptr);
    EXPECT_STREQ(font.GetFace(), "Tahoma");
    EXPECT_STREQ(font.GetFace2(), "Arial");

    struct Case
    {
        const char* text;
        bool transparent;
    };
    // The number after the comma decides transparency, with or without a colour before it. The
    // last case follows one that set the flag on the same font, so an empty text must clear it.
    for (const Case& c : {Case{"255", false}, Case{"255,1", true}, Case{",1", true}, Case{"", false}}) {
        SCOPED_TRACE(c.text);
        CExFontColorBack back(c.text);
        back.ApplyToFont(nullptr, &font, nullptr);
        EXPECT_EQ(font.IsTransparentBack(), c.transparent);
    }
    EXPECT_EQ(font.GetBackColor(), 0U);
}

TEST_F(CExAttributeStacksTest, ScaleTakesTheStacksFactors)
{
    CExAttributeStacks* stacks = pass.GetAttributeStacks();
    ASSERT_NE(stacks, nullptr);
    stacks->SetFactors(1.0F, 0.5F);
    CExFontScale* scale = Add(new CExFontScale());
    scale->SetValues(50, 50);
    MeasureOne(scale);
    EXPECT_EQ(font.GetScaleX(), 50);
    EXPECT_EQ(font.GetScaleY(), 25);
}

TEST_F(CExAttributeStacksTest, SuperscriptShrinksAndRaises)
{
    CExFontScript* script = Add(new CExFontScript(1));
    auto* word = Add(new CExTextWord("x", 1));
    CExFontEnd* end = Add(new CExFontEnd(kExKindFontScript));
    MeasureOne(script);
    EXPECT_EQ(font.GetSize(), 7);
    EXPECT_EQ(pass.m_height, 13); // the measured height is the element's
    // For the word, 13 x 25 + 50 = 375 gives a raise of 3 and leaves a height of 10; together they
    // make up the 13 again.
    MeasureOne(word);
    EXPECT_EQ(pass.m_raise, (13 * 25 + 50) / 100); // height x 0.25 + 0.5, truncated
    EXPECT_EQ(pass.m_height, 13 - pass.m_raise);
    EXPECT_EQ(pass.m_lower, 0);
    MeasureOne(end);
    EXPECT_EQ(font.GetSize(), 10); // leaving the script gives the size back
    EXPECT_FALSE(font.GetScriptFlag());
}

TEST_F(CExAttributeStacksTest, SizeUnderAScriptIsSeventyPercent)
{
    CExFontScript* script = Add(new CExFontScript(2));
    CExFontSize* size = Add(new CExFontSize(20));
    MeasureOne(script);
    MeasureOne(size);
    // 20 x 7 / 10 = 14: the size element shrinks its own value while a script is open.
    EXPECT_EQ(font.GetSize(), 14);
    EXPECT_EQ(size->GetFontHeight(), 13);
}

// Ends that close nothing: a kind without a registry entry, and a kind beyond the stacks.
TEST_F(CExAttributeStacksTest, EndsOfUnknownKindsChangeNothing)
{
    CExFontBold* bold = Add(new CExFontBold(1));
    MeasureOne(bold);
    for (int32_t kind : {10, 40, 0xffff}) {
        SCOPED_TRACE(kind);
        CExFontEnd* end = Add(new CExFontEnd(kind));
        surface.calls.clear();
        MeasureOne(end);
        EXPECT_TRUE(font.IsBold());
        EXPECT_EQ(pass.m_height, 0);
        EXPECT_TRUE(surface.calls.empty());
        EXPECT_EQ(pass.GetAttributeStacks()->Peek(kExKindFontBold), bold);
    }
}

TEST_F(CExAttributeStacksTest, TokenFontChangesOnlyWhatItSets)
{
    CGPFont token;
    token.Reset();
    token.SetTextColor(0xff0000ffU);
    // Were bold set in the token, the check that the enclosing bold survives it would prove
    // nothing.
    ASSERT_FALSE(token.IsBoldSet());
    CExFontBold* bold = Add(new CExFontBold(1));
    CExFontSize* size = Add(new CExFontSize(12));
    auto* parsing = Add(new CExFontParsing(&token));
    CExFontEnd* end = Add(new CExFontEnd(kExKindFontParsing));
    for (CExTextElement* element : std::vector<CExTextElement*>{bold, size, parsing})
        MeasureOne(element);
    EXPECT_EQ(font.GetTextColor(), 0xff0000ffU);
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_STREQ(font.GetFace(), "Tahoma");

    MeasureOne(end);
    EXPECT_EQ(font.GetTextColor(), 0xff000000U);
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(font.GetSize(), 12);
}

TEST_F(CExAttributeStacksTest, ThousandNestedAttributesCloseBackToThePacket)
{
    std::vector<CExFontSize*> sizes;
    // The values stay within 0 to 255; the last one is 999 - 3 x 256 = 231.
    for (int i = 0; i < 1000; ++i)
        sizes.push_back(Add(new CExFontSize(i % 256)));
    for (CExFontSize* size : sizes)
        MeasureOne(size);
    EXPECT_EQ(font.GetSize(), 999 % 256);
    for (int i = 0; i < 1000; ++i)
        MeasureOne(Add(new CExFontEnd(kExKindFontSize)));
    EXPECT_EQ(font.GetSize(), 10);
    EXPECT_EQ(pass.GetAttributeStacks()->Peek(kExKindFontSize), nullptr);
}

TEST_F(CExAttributeStacksTest, ExtremeValuesStayInTheirFields)
{
    struct Case
    {
        const char* name;
        int64_t horizontal;
        int64_t vertical;
        float factor;
        int expectedX;
        int expectedY;
    };
    // Products are cut to whole numbers and capped at 255: 255 x 2.55 is over 650 and becomes 255,
    // 10 x 2.55 = 25.5 becomes 25 and 50 x 2.55 = 127.5 becomes 127.
    const Case cases[] = {
        {"zero scale", 0, 0, 1.0F, 0, 0},
        {"full scale, factor 0", 255, 255, 0.0F, 0, 0},
        {"factor 2.55", 255, 100, 2.55F, 255, 255},
        {"factor 2.55, small", 10, 50, 2.55F, 25, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExAttributeStacks stacks;
        stacks.SetFactors(c.factor, c.factor);
        CExFontScale scale;
        scale.SetValues(c.horizontal, c.vertical);
        scale.ApplyToFont(nullptr, &font, &stacks);
        EXPECT_EQ(font.GetScaleX(), c.expectedX);
        EXPECT_EQ(font.GetScaleY(), c.expectedY);
    }
    for (int64_t size : {0, 255}) {
        SCOPED_TRACE(size);
        // The flag alone makes the size shrink, without a script element: 255 gives (1785 + 5) /
        // 10 = 179, and 0 stays 0.
        font.SetScriptFlag(true);
        CExFontSize(size).ApplyToFont(&surface, &font, nullptr);
        EXPECT_EQ(font.GetSize(), (size * 7 + 5) / 10);
    }
    for (int64_t position : {-127, 127}) {
        SCOPED_TRACE(position);
        CExFontPosition(position).ApplyToFont(nullptr, &font, nullptr);
        EXPECT_EQ(font.GetPosition(), position);
        CGPFont plain;
        // A plain CGPFont is taken too; the call only has to return, as nothing is read back.
        CExFontPosition(position).ApplyToFont(nullptr, &plain, nullptr);
    }
}
