/*
 * Pins down what single elements answer without a texter around them: traits, codes, plain text,
 * dimensions, kept bytes, font values and row header fields. Most tests run a table of cases
 * against freshly made elements and compare the getters with literal numbers. Many of these
 * numbers are the limits of narrow packed fields, so a changed field width or order shows up here.
 * The dimension tests also hold several ways of storing and reading the same fields against each
 * other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"

namespace {

// The traits 1-15 an element answers true for.
std::vector<int> TraitsOf(CExTextElement& element)
{
    std::vector<int> traits;
    // The loop goes one step beyond the traits at both ends, so an element that answered true for
    // 0 or 16 would add a number no expected list has.
    for (int trait = 0; trait <= 16; ++trait) {
        if (element.HasTrait(trait))
            traits.push_back(trait);
    }
    return traits;
}

} // namespace

// Among the words, trait 1 marks ASCII letters and digits and trait 2 ASCII letters alone; the
// two-byte e acute gets neither. The same class can answer differently by its content, as the
// prefixes & and ? do for trait 1.
TEST(ElementTraitsTest, ElementsAnswerTheirTraits)
{
    // Declared before the table, so this reference is released only after the image element made
    // from its raw pointer is gone.
    RefPtr<FakeBitmap> image = MakeRef<FakeBitmap>("IGPBitmap");
    struct Case
    {
        const char* name;
        std::unique_ptr<CExTextElement> element;
        std::vector<int> traits;
    };
    Case cases[] = {
        {"word %", std::make_unique<CExTextWord>("%", 1), {7, 9, 10}},
        {"word a", std::make_unique<CExTextWord>("a", 1), {1, 2, 7, 9, 10}},
        {"word Z", std::make_unique<CExTextWord>("Z", 1), {1, 2, 7, 9, 10}},
        {"word -", std::make_unique<CExTextWord>("-", 1), {7, 9, 10}},
        {"word 5", std::make_unique<CExTextWord>("5", 1), {1, 7, 9, 10}},
        {"word e acute", std::make_unique<CExTextWord>("\xC3\xA9", 2), {7, 9, 10}},
        {"blank", std::make_unique<CExTextWordBlank>(), {7, 9, 10, 11}},
        {"tab", std::make_unique<CExTextWordTab>(), {7, 10, 12}},
        {"carriage return", std::make_unique<CExTextWordCr>(), {5, 7, 8, 10}},
        {"plain line feed", std::make_unique<CExTextLfNormal>(), {5, 7, 8, 13, 15}},
        {"rich line feed", std::make_unique<CExTextLfRich>(nullptr), {5, 7, 8, 13, 15}},
        {"plain spliter", std::make_unique<CExTextSpliterNormal>(), {1, 7, 9, 15}},
        {"rich spliter", std::make_unique<CExTextSpliterRich>(), {1, 7, 9, 15}},
        {"plain automatic line feed", std::make_unique<CExTextAutoLfNormal>(), {1, 5, 7, 8, 13, 14}},
        {"rich automatic line feed", std::make_unique<CExTextAutoLfRich>(), {1, 5, 7, 8, 13, 14}},
        {"prefix &", std::make_unique<CExTextWordPrefix>('&'), {1, 3, 6}},
        {"prefix ?", std::make_unique<CExTextWordPrefix>('?'), {3, 6}},
        {"hi-char", std::make_unique<CExTextHiChar>(0x81), {6}},
        {"bold", std::make_unique<CExFontBold>(1), {1, 6}},
        {"font end", std::make_unique<CExFontEnd>(6), {1, 6}},
        {"font packet", std::make_unique<CExFontPacket>(CExFontPacket::kTexterDefaults), {1, 6, 15}},
        {"image", std::make_unique<CExTextImage>(image.Get(), false, false, false), {7, 9, 10}},
        {"highlight", std::make_unique<CExTextHighlight>(), {}},
        {"password", std::make_unique<CExTextPasswordChar>("*"), {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraitsOf(*c.element), c.traits);
    }
}

// The value is not always the code: the hi-char answers code 0xA4, which is 164, but as its value
// the same byte read as signed, 164 - 256 = -92. A font end has no code and answers the kind it
// was made with.
TEST(ElementTraitsTest, CharactersAnswerTheirCodesAndPlainText)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<CExTextElement> element;
        int32_t kind;
        int32_t code;
        int64_t value;
        const char* plain;
    };
    Case cases[] = {
        {"blank", std::make_unique<CExTextWordBlank>(), 36, 32, 32, " "},
        {"tab", std::make_unique<CExTextWordTab>(), 36, 9, 9, "\t"},
        {"carriage return", std::make_unique<CExTextWordCr>(), 36, 13, 13, "\r"},
        {"plain line feed", std::make_unique<CExTextLfNormal>(), 36, 10, 10, "\n"},
        {"rich line feed", std::make_unique<CExTextLfRich>(nullptr), 36, 10, 10, "\n"},
        {"hi-char", std::make_unique<CExTextHiChar>(0xA4), 37, 0xA4, -92, ""},
        {"prefix", std::make_unique<CExTextWordPrefix>('&'), 0, 0, 0, ""},
        {"spliter", std::make_unique<CExTextSpliterNormal>(), 25, 0, 0, ""},
        {"font end", std::make_unique<CExFontEnd>(6), 0, 0, 6, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.element->GetKind(), c.kind);
        EXPECT_EQ(c.element->GetCharCode(), c.code);
        EXPECT_EQ(c.element->GetValue(), c.value);
        CLQString text;
        c.element->AppendText(text);
        EXPECT_STREQ(text.GetText(), c.plain);
    }
    // For a word, the value is the address of its zero-terminated bytes, so it may be read only
    // while the word lives. The code of this four-byte character is 0.
    CExTextWord word("\xF0\x9F\x98\x80", 4);
    EXPECT_EQ(word.GetCharCode(), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<uintptr_t>(word.GetValue())), "\xF0\x9F\x98\x80");
}

// Setters clamp instead of wrapping: width, height and extra width to 0 to 4095, descent to 0 to
// 255, shift to -2048 to 2047 and spacing to -128 to 127. The advance is width plus extra width
// plus spacing, never below 0: 10 + 6 + 3 gives 19, while 2 - 3 gives 0.
TEST(ElementTraitsTest, DimensionFieldsSaturate)
{
    struct Case
    {
        const char* name;
        int32_t width, height, descent, extra, shift, spacing;
        int32_t advance, storedWidth, storedHeight, storedDescent, storedShift, storedSpacing;
        int32_t reportedHeight, raise, lower;
    };
    const Case cases[] = {
        {"negative spacing", 2, 10, 2, 0, 0, -3, 0, 2, 10, 2, 0, -3, 10, 0, 0},
        {"shift above the height", 4, 6, 0, 0, 10, 0, 4, 4, 6, 0, 10, 0, 0, 10, 0},
        {"lowered", 4, 12, 0, 0, -5, 0, 4, 4, 12, 0, -5, 0, 7, 0, 5},
        {"image 5000 wide", 5000, 5000, 300, 0, 0, 0, 4095, 4095, 4095, 255, 0, 0, 4095, 0, 0},
        {"extra and spacing", 10, 8, 1, 6, 0, 3, 19, 10, 8, 1, 0, 3, 8, 0, 0},
        {"extra beyond its field", 10, 8, 1, 9000, 0, 0, 4105, 10, 8, 1, 0, 0, 8, 0, 0},
        {"negative extra", 10, 8, 1, -7, 0, 0, 10, 10, 8, 1, 0, 0, 8, 0, 0},
        {"shift beyond the top", 1, 1, 0, 0, 5000, 0, 1, 1, 1, 0, 2047, 0, 0, 2047, 0},
        {"shift beyond the bottom", 1, 1, 0, 0, -5000, 0, 1, 1, 1, 0, -2048, 0, 0, 0, 2048},
        {"spacing beyond its byte", 1, 1, 0, 0, 0, 500, 128, 1, 1, 0, 0, 127, 1, 0, 0},
        {"negative sizes", -4, -4, -4, 0, 0, -500, 0, 0, 0, 0, 0, -128, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTextWord word("a", 1);
        word.SetSize(c.width, c.height, c.descent);
        word.SetExtraWidth(c.extra);
        word.SetShift(c.shift);
        word.SetInterval(c.spacing);
        EXPECT_EQ(word.GetWidth(), c.advance);
        EXPECT_EQ(word.GetBoxWidth(), c.storedWidth);
        EXPECT_EQ(word.GetHeight(), c.storedHeight);
        EXPECT_EQ(word.GetDescent(), c.storedDescent);
        EXPECT_EQ(word.GetShift(), c.storedShift);
        EXPECT_EQ(word.GetSpacing(), c.storedSpacing);
        // The report splits the shift by its sign into raise and lower, and takes its size off the
        // height down to 0. Height 12 with shift -5 reports height 7 and lower 5; height 6 with
        // shift 10 reports height 0 and raise 10.
        const CExTextDimension::Report report = word.MakeReport();
        EXPECT_EQ(report.width, c.advance);
        EXPECT_EQ(report.height, c.reportedHeight);
        EXPECT_EQ(report.raise, c.raise);
        EXPECT_EQ(report.lower, c.lower);
        auto* copy = dynamic_cast<CExTextWord*>(static_cast<IQXVObject*>(word.Clone(0)));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetWidth(), c.advance);
        EXPECT_EQ(copy->GetShift(), c.storedShift);
        EXPECT_EQ(copy->GetSpacing(), c.storedSpacing);
        EXPECT_STREQ(copy->GetBytes(), "a");
        // A clone takes the dimension and the bytes but not the place in a list: it is linked to
        // itself, and here the caller deletes it.
        EXPECT_EQ(copy->GetNext(), copy);
        delete copy;
        // The glyph's one step stores what the three setters store.
        CExTextWord glyph("a", 1);
        // Set before the glyph, so the advance also shows that SetGlyph leaves the extra width
        // alone: the case of 10, 6 and 3 would give 13 instead of 19 if it were cleared.
        glyph.SetExtraWidth(c.extra);
        glyph.SetGlyph(c.width, c.height, c.descent, c.spacing, c.shift);
        EXPECT_EQ(glyph.GetWidth(), c.advance);
        EXPECT_EQ(glyph.GetBoxWidth(), c.storedWidth);
        EXPECT_EQ(glyph.GetHeight(), c.storedHeight);
        EXPECT_EQ(glyph.GetDescent(), c.storedDescent);
        EXPECT_EQ(glyph.GetShift(), c.storedShift);
        EXPECT_EQ(glyph.GetSpacing(), c.storedSpacing);
    }
    CExTextWord fresh("a", 1);
    EXPECT_EQ(fresh.GetShift(), 0);
    // SetInterval answers the spacing it replaces: first the 0 of a fresh word, then the -2 just
    // stored.
    EXPECT_EQ(fresh.SetInterval(-2), 0);
    EXPECT_EQ(fresh.SetInterval(4), -2);
    fresh.ResetDimension();
    EXPECT_EQ(fresh.GetSpacing(), 0);
}

// A text holds one element per character and a row scanner reads every one: a word or a
// blank is its table pointer, its two links and sixteen bytes (traits, the dimension's two
// words and a word's bytes and length), with no padding between them.
TEST(ElementTraitsTest, PlainCharactersTakeThreePointersAndSixteenBytes)
{
    // With eight-byte pointers this is 3 * 8 + 16 = 40 bytes, with four-byte ones 28. A new member
    // in the word or its bases would break the equality and cost that much for each character of a
    // text.
    const size_t packed = 3 * sizeof(void*) + 16;
    EXPECT_EQ(sizeof(CExTextWord), packed);
    EXPECT_LE(sizeof(CExTextWordBlank), packed); // no bytes of its own: less at 32 bits
    // The dimension's words read back whole after the traits they follow.
    CExTextWord word("\xF0\x9F\x98\x80", 4);
    // Each field gets an end of its range, so one that had lost a bit or its sign would read back
    // wrong.
    word.SetGlyph(4095, 4095, 255, -128, -2048);
    word.SetExtraWidth(4095);
    EXPECT_EQ(word.GetBoxWidth(), 4095);
    // Height takes the low 12 bits and descent the 8 above them, so both at their largest fill 20
    // bits: 0xfffff.
    EXPECT_EQ(word.GetBoxHeightAndDescent(), 4095U | (255U << 12));
    EXPECT_EQ(word.GetExtraWidth(), 4095);
    EXPECT_EQ(word.GetShift(), -2048);
    EXPECT_EQ(word.GetSpacing(), -128);
    // The trait bit must still be set after the dimension has been written.
    EXPECT_EQ(word.GetStoredPlainTraits() & (1U << kExTraitSpacingItem), 1U << kExTraitSpacingItem);
    EXPECT_STREQ(word.GetBytes(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(word.GetLength(), 4);
}

// A glyph's advance is its box width plus its spacing, tested at once, only without extra
// width, shift or a negative spacing.
TEST(ElementTraitsTest, PlainAdvanceNeedsNoExtraWidthShiftOrNegativeSpacing)
{
    struct Case
    {
        const char* name;
        int32_t extra, shift, spacing;
        bool plain;
    };
    // The sign of the spacing decides, not the sum: -1 on a box 7 wide would still advance by 6,
    // yet it is not plain. GetWidth has to keep a sum from falling below 0, which cannot happen
    // with spacing of 0 or more. A shift rules the word out even though it adds nothing to the
    // advance.
    const Case cases[] = {
        {"nothing", 0, 0, 0, true},          {"spacing", 0, 0, 3, true},
        {"widest spacing", 0, 0, 127, true}, {"negative spacing", 0, 0, -1, false},
        {"extra width", 1, 0, 0, false},     {"widest extra width", 4095, 0, 0, false},
        {"raised", 0, 1, 0, false},          {"lowered", 0, -1, 0, false},
        {"lowest", 0, -2048, 127, false},    {"negative spacing and extra", 5, 0, -128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTextWord word("a", 1);
        word.SetGlyph(7, 10, 2, c.spacing, c.shift);
        word.SetExtraWidth(c.extra);
        EXPECT_EQ(word.HasPlainAdvance(), c.plain);
        // GetAdvance is the short sum without extra width, so it is compared only where
        // HasPlainAdvance has allowed it: 7 + 3 = 10 for the spacing case.
        if (c.plain) {
            EXPECT_EQ(word.GetAdvance(), 7 + c.spacing);
        }
    }
}

// A word keeps at most four bytes and stops at the first zero, whatever length it is given: abcdef
// keeps abcd, and a zero after the a leaves one byte. Null bytes or a length of 0 give an empty
// word, whose GetBytes still answers a terminated string.
TEST(ElementTraitsTest, WordsKeepTheirLengthBeforeTheFirstZero)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        int length;
        int kept;
    };
    const Case cases[] = {
        {"one byte", "a", 1, 1},
        {"two bytes", "\xC3\xA9", 2, 2},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 4},
        {"longer than four", "abcdef", 6, 4},
        {"a zero inside", "a\0b", 3, 1},
        {"no bytes", nullptr, 2, 0},
        {"no length", "a", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTextWord word(c.bytes, c.length);
        EXPECT_EQ(word.GetLength(), c.kept);
        EXPECT_EQ(static_cast<int>(std::strlen(word.GetBytes())), c.kept);
    }
}

TEST(ElementTraitsTest, FontElementsTakeTheirValues)
{
    // The second value is 0 when the text names only a colour, but 1 when the element is made
    // without any argument.
    CExFontColorBack fromNumber("255");
    EXPECT_EQ(fromNumber.GetValue(), 255);
    EXPECT_EQ(fromNumber.GetValue2(), 0);
    CExFontColorBack transparent("255,1");
    EXPECT_EQ(transparent.GetValue2(), 1);
    CExFontColorBack neutral;
    EXPECT_EQ(neutral.GetValue2(), 1);

    // The comma separates two names, and a missing one is answered as null, not as an empty
    // string.
    CExFontFace face(",Symbol");
    EXPECT_EQ(face.GetFace(), nullptr);
    EXPECT_STREQ(face.GetFace2(), "Symbol");
    CExFontFace both("Arial,Symbol");
    EXPECT_STREQ(both.GetFace(), "Arial");
    EXPECT_STREQ(both.GetFace2(), "Symbol");
    CExFontFace one("Arial");
    EXPECT_STREQ(one.GetFace(), "Arial");
    EXPECT_EQ(one.GetFace2(), nullptr);

    // The size is cut to its low byte, 300 - 256 = 44, and the font height of 66 is one and a half
    // times what was kept, not of the 300 passed in.
    CExFontSize size(300);
    EXPECT_EQ(size.GetValue(), 44);
    EXPECT_EQ(size.GetFontHeight(), 66);

    // What a font end answers depends on the kind it closes: only the one made for 21, the type
    // the token font below answers to, counts as a token end.
    CExFontEnd tokenEnd(21);
    EXPECT_TRUE(tokenEnd.IsTypeOf(60));
    EXPECT_TRUE(tokenEnd.IsKindOf("token_end"));
    CExFontEnd boldEnd(6);
    EXPECT_FALSE(boldEnd.IsTypeOf(60));
    EXPECT_FALSE(boldEnd.IsKindOf("token_end"));
    CExFontParsingEat token;
    EXPECT_TRUE(token.IsTypeOf(21));
    EXPECT_TRUE(token.IsTypeOf(59));
    EXPECT_TRUE(token.IsKindOf("token_begin"));
    EXPECT_NE(token.GetFont(), nullptr);

    CExFontScale scale;
    // A scale changes glyphs only once it has been given values that do so; a fresh one leaves
    // them as they are.
    EXPECT_FALSE(scale.ChangesGlyphs());
    scale.SetValues(50, 80);
    EXPECT_EQ(scale.GetValue(), 50);
    EXPECT_EQ(scale.GetValue2(), 80);
    EXPECT_TRUE(scale.ChangesGlyphs());
}

TEST(ElementTraitsTest, RowHeadersKeepTheirFields)
{
    CExTextSpliterRich header;
    EXPECT_EQ(header.GetAlign(1), 1);
    EXPECT_EQ(header.GetAlign(0), 3);
    EXPECT_EQ(header.GetScanMode(), 0);
    EXPECT_TRUE(header.IsHangingBullet());
    EXPECT_TRUE(header.KeepsHeader());
    EXPECT_FALSE(header.TakesPartInJustification());
    // The indexes 7, 0 and -1 reach the same indent, so an index outside the range is taken as 0
    // rather than refused. Indents are signed, as the -2 below shows.
    header.SetIndent(7, 5);
    EXPECT_EQ(header.GetIndent(0), 5);
    EXPECT_EQ(header.GetIndent(-1), 5);
    header.SetIndent(3, -2);
    EXPECT_EQ(header.GetIndent(3), -2);
    // The scan mode keeps four bits: 0x1f is 31, and 31 - 16 leaves 15.
    header.SetScanMode(0x1f);
    EXPECT_EQ(header.GetScanMode(), 15);
    EXPECT_EQ(header.GetAlignOr(1, 9), 1);
    // An alignment of 0 counts as not set, so GetAlignOr answers its second argument instead, here
    // 9.
    header.SetAlign(1, 0);
    EXPECT_EQ(header.GetAlignOr(1, 9), 9);

    CExTextSpliterNormal plain;
    plain.SetBulletType(0x1ff);
    plain.SetScanMode(3);
    plain.SetSpacing(0, 200);
    // The fields share one 32-bit word: bullet type 0xff from bit 12 gives 0x000ff000, scan mode 3
    // from bit 20 gives 0x00300000 and spacing 200, or 0xc8, from bit 24 gives 0xc8000000. The
    // ninth bit of 0x1ff is dropped before storing; otherwise it would land in the scan mode.
    EXPECT_EQ(plain.GetWord(), 0xc83ff000U);
    EXPECT_EQ(plain.GetBulletType(), 0xff);
    // The spacing was set with index 0 and is read with index 1: the plain header answers the same
    // number for both.
    EXPECT_EQ(plain.GetSpacing(1), 200);
}
