/*
 * Tests a font's attributes, the marks that say which were set, and the ways a font is copied,
 * merged, compared and written as text. WriteText gives 25 comma-separated fields, and many tests
 * compare the whole line because it takes in values and marks together. SetEverything supplies the
 * filled font that the copy, merge and equality tests start from. CopyFrom takes the source's
 * values and marks the plain ones as set, MergeInto goes by the marks and fills only what the
 * target lacks, and IsEqual ignores the marks.
 */
#include "common/graphics/CGPFont.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Text(const CGPFont& font)
{
    // WriteText answers the buffer it was given, and building the returned string copies the text
    // before the buffer goes. 512 bytes suit the short face names used with this helper.
    char buffer[512];
    return font.WriteText(buffer, sizeof buffer);
}

// The tenth field of the text form is the whole presence word.
long long PresenceWord(const CGPFont& font)
{
    std::string text = Text(font);
    size_t at = 0;
    // Skips nine commas, so the face names must not contain any. stoll then stops at the comma
    // after the tenth field.
    for (int comma = 0; comma < 9; ++comma)
        at = text.find(',', at) + 1;
    return std::stoll(text.substr(at));
}

// Every attribute set, none at its default.
void SetEverything(CGPFont& font)
{
    font.SetFace("Arial");
    font.SetFace2("Tahoma");
    font.SetAngle(45);
    font.SetCarve(2, 3, 0x11223344);
    font.SetTransparentBack(true);
    // In the text form the interval appears as an unsigned byte, so -1 is written as 255.
    font.SetInterval(-1);
    font.SetUnderline(5);
    font.SetStrikeOut(6);
    font.SetSize(12);
    // Shadow offsets are limited to -8 to 7, which makes these 7 and -8.
    font.SetShadow(10, -20);
    font.SetScaleX(90);
    font.SetScaleY(80);
    font.SetShowStyle(4);
    font.SetBold(true);
    font.SetItalic(true);
    font.SetAequilate(true);
    font.SetBackColor(0x80FFFFFF);
    font.SetTextColor(0xFF0000FF);
    font.SetCoverColor(1);
    font.SetUnderlineColor(2);
    font.SetStrikeOutColor(3);
}

TEST(CGPFontTest, NewFontDefaults)
{
    CGPFont font;
    EXPECT_STREQ(font.GetFace(), "");
    EXPECT_STREQ(font.GetFace2(), "");
    EXPECT_EQ(font.GetSize(), 9);
    EXPECT_EQ(font.GetScaleX(), 100);
    EXPECT_EQ(font.GetScaleY(), 100);
    EXPECT_EQ(font.GetTextColor(), 0xFF000000u);
    EXPECT_EQ(font.GetBackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(font.GetCoverColor(), 0u);
    EXPECT_EQ(font.GetUnderlineColor(), 0u);
    EXPECT_EQ(font.GetStrikeOutColor(), 0u);
    EXPECT_FALSE(font.IsSizeSet());
    EXPECT_FALSE(font.IsFaceSet());
    EXPECT_FALSE(font.IsTextColorSet());
    // 99 is not the default, so the zeros below show that GetShadow wrote both values.
    int x = 99;
    int y = 99;
    font.GetShadow(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(CGPFontTest, DefaultTextForm)
{
    // The tenth field, 1677721600, is 0x64000000: a vertical scale of 100 in the top byte and no
    // marks. The two 8s are shadow offsets of 0, written with 8 added. The -1 and -16777216 are
    // the colours 0xFFFFFFFF and 0xFF000000 as signed numbers.
    EXPECT_EQ(Text(CGPFont()), ",,0,0,0,0,0,0,0,1677721600,9,8,8,100,0,0,0,0,0,-1,-16777216,0,0,0,0");
}

TEST(CGPFontTest, TextFormOfEveryField)
{
    CGPFont font;
    SetEverything(font);
    // Presence 0x507FFF3F: scale 80 in the top byte, every plain and optional bit set.
    EXPECT_EQ(Text(font), "Arial,Tahoma,45,2,3,1,255,5,6,1350565695,12,15,0,90,4,1,1,1,0,"
                          "-2130706433,-16776961,1,2,3,287454020");
}

TEST(CGPFontTest, WriteTextStaysInsideItsBuffer)
{
    CGPFont font;
    std::string face(10000, 'F');
    font.SetFace(face.c_str());
    char small[16];
    std::memset(small, 'Z', sizeof small);
    // Room for 8 gives seven characters and the terminator, so byte 8 keeps its Z.
    EXPECT_EQ(font.WriteText(small, 8), small);
    EXPECT_STREQ(small, "FFFFFFF");
    EXPECT_EQ(small[8], 'Z');

    char large[16384];
    std::string whole = font.WriteText(large, sizeof large);
    // 1677721856 is the default word plus 0x100, the mark for the face.
    EXPECT_EQ(whole, face + ",,0,0,0,0,0,0,0,1677721856,9,8,8,100,0,0,0,0,0,-1,-16777216,0,0,0,0");
    EXPECT_STREQ(font.WriteText(nullptr, 100), "");
}

TEST(CGPFontTest, OptionalColoursStayInBitOrder)
{
    CGPFont font;
    font.SetTextColor(0x11111111);
    font.SetBackColor(0x22222222);
    // Strike-out is set before cover although it comes later in bit order, so the cover colour has
    // to take its place without disturbing it.
    font.SetStrikeOutColor(0x33333333);
    font.SetCoverColor(0x44444444);
    font.SetTextColor(0x55555555); // overwrites in place
    EXPECT_EQ(font.GetBackColor(), 0x22222222u);
    EXPECT_EQ(font.GetTextColor(), 0x55555555u);
    EXPECT_EQ(font.GetCoverColor(), 0x44444444u);
    EXPECT_EQ(font.GetStrikeOutColor(), 0x33333333u);
    EXPECT_EQ(font.GetUnderlineColor(), 0u);
    EXPECT_TRUE(font.IsBackColorSet());
    EXPECT_FALSE(font.IsUnderlineColorSet());
    // The text form walks the colours in bit order: back, text, cover, underline, strike-out.
    EXPECT_NE(Text(font).find(",572662306,1431655765,1145324612,0,858993459,0"), std::string::npos);
}

TEST(CGPFontTest, SettersMaskAndClamp)
{
    CGPFont font;
    // Angles keep nine bits: 600 - 512 = 88, and -1 becomes 511. Underline and strike-out keep
    // four, so 17 becomes 1, and the show style three, so 9 becomes 1.
    font.SetAngle(600);
    EXPECT_EQ(font.GetAngle(), 88);
    font.SetAngle(-1);
    EXPECT_EQ(font.GetAngle(), 511);
    font.SetUnderline(0x1F);
    EXPECT_EQ(font.GetUnderline(), 15);
    font.SetStrikeOut(17);
    EXPECT_EQ(font.GetStrikeOut(), 1);
    font.SetShowStyle(9);
    EXPECT_EQ(font.GetShowStyle(), 1);
    font.SetInterval(-3);
    EXPECT_EQ(font.GetInterval(), -3);
    EXPECT_EQ(font.GetEffectiveInterval(), -3);

    font.SetShadow(10, -20);
    int x = 0;
    int y = 0;
    font.GetShadow(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, -8);
    EXPECT_NE(Text(font).find(",15,0,100,"), std::string::npos);

    // Kind 9 and width 10 both lose the bit worth 8, leaving 1 and 2; the colour is kept whole.
    font.SetCarve(9, 10, 0xABCDEF);
    int width = 0;
    uint32_t color = 0;
    EXPECT_EQ(font.GetCarveParts(width, color), 1);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(color, 0xABCDEFu);
}

TEST(CGPFontTest, SetFaceAcceptsItsOwnText)
{
    CGPFont font;
    font.SetFace("Courier");
    // The argument points at the font's own text, so SetFace must not lose that text before it has
    // taken the new value from it.
    font.SetFace(font.GetFace());
    EXPECT_STREQ(font.GetFace(), "Courier");
    font.SetFace2("Mono");
    font.SetFace2(font.GetFace2());
    EXPECT_STREQ(font.GetFace2(), "Mono");
    // Null gives an empty face but still counts as setting it.
    font.SetFace(nullptr);
    EXPECT_STREQ(font.GetFace(), "");
    EXPECT_TRUE(font.IsFaceSet());
    font.SetFace2("");
    EXPECT_STREQ(font.GetFace2(), "");
}

TEST(CGPFontTest, CopyFromMarksEveryPlainAttribute)
{
    CGPFont copy;
    copy.SetCoverColor(5); // dropped: the copy has only the other's colours
    copy.SetFace("Old");
    const CGPFont source;
    copy.CopyFrom(&source);
    // 0x64 is the scale of 100, 0x7FFF00 marks the plain attributes although the source had none
    // marked, and the low bits are zero because the source has no optional colours.
    EXPECT_EQ(PresenceWord(copy), 0x647FFF00);
    EXPECT_TRUE(copy.IsFaceSet() && copy.IsFace2Set() && copy.IsSizeSet() && copy.IsBoldSet());
    EXPECT_TRUE(copy.IsItalicSet() && copy.IsAequilateSet() && copy.IsAngleSet());
    EXPECT_TRUE(copy.IsUnderlineSet() && copy.IsStrikeOutSet());
    EXPECT_FALSE(copy.IsBackColorSet() || copy.IsTextColorSet() || copy.IsCoverColorSet());
    EXPECT_FALSE(copy.IsUnderlineColorSet() || copy.IsStrikeOutColorSet());
    EXPECT_EQ(copy.GetCoverColor(), 0u);
    EXPECT_STREQ(copy.GetFace(), "");
}

TEST(CGPFontTest, EveryWayOfCopyingTakesEveryAttribute)
{
    CGPFont full;
    SetEverything(full);
    const std::string expected = Text(full);

    CGPFont copied;
    copied.CopyFrom(&full);
    CGPFont constructed(full);
    CGPFont assigned;
    // A colour already in the target must give way to the source's underline colour 2.
    assigned.SetUnderlineColor(7);
    assigned = full;
    std::unique_ptr<CGPFont> cloned(full.Clone());
    ASSERT_NE(cloned, nullptr);
    const CGPFont* copies[] = {&copied, &constructed, &assigned, cloned.get()};
    for (const CGPFont* font : copies) {
        EXPECT_EQ(Text(*font), expected);
        EXPECT_TRUE(font->IsEqual(&full));
    }

    CGPFont partial;
    partial.SetTextColor(0x123);
    partial.SetBold(true);
    CGPFont fromPartial(partial);
    // Only bold and the text colour were set, yet the plain marks are complete, as after CopyFrom;
    // 0x02 is the text colour.
    EXPECT_EQ(PresenceWord(fromPartial), 0x647FFF02);
    EXPECT_EQ(fromPartial.GetTextColor(), 0x123u);
    EXPECT_TRUE(fromPartial.IsBold());
}

TEST(CGPFontTest, CopyFromIgnoresNullAndSelf)
{
    CGPFont font;
    SetEverything(font);
    const std::string before = Text(font);
    font.CopyFrom(nullptr);
    font.CopyFrom(&font);
    const CGPFont& self = font;
    font = self;
    EXPECT_EQ(Text(font), before);
}

TEST(CGPFontTest, MergeIntoFillsOnlyTheGaps)
{
    CGPFont from;
    from.SetFace("A");
    from.SetFace2("B");
    // A shadow of 0, 0 equals the default but is marked as set, and the mark is what makes it pass
    // to the target.
    from.SetShadow(0, 0);
    from.SetSize(20);
    from.SetTextColor(0x123);
    CGPFont target;
    target.SetSize(11);
    from.MergeInto(&target);
    EXPECT_STREQ(target.GetFace(), "A");
    EXPECT_STREQ(target.GetFace2(), "B");
    EXPECT_EQ(target.GetSize(), 11);
    EXPECT_EQ(target.GetTextColor(), 0x123u);
    EXPECT_FALSE(target.IsBoldSet());
    // face, size, second face, shadow and text colour, nothing else
    EXPECT_EQ(PresenceWord(target), 0x64000000 | 0x100 | 0x200 | 0x20000 | 0x200000 | 0x2);
    int x = 5;
    int y = 5;
    target.GetShadow(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(CGPFontTest, MergeIntoNeverOverwrites)
{
    CGPFont full;
    SetEverything(full);
    CGPFont empty;
    full.MergeInto(&empty);
    EXPECT_EQ(Text(empty), Text(full)); // every attribute passes into a font that has none

    CGPFont other;
    SetEverything(other);
    other.SetTextColor(0xCAFE);
    other.SetSize(31);
    other.SetFace("Kept");
    const std::string before = Text(other);
    // The target has its marks set already, so nothing passes, not even where the values differ.
    full.MergeInto(&other);
    EXPECT_EQ(Text(other), before);

    full.MergeInto(nullptr);
    full.MergeInto(&full);
    EXPECT_EQ(Text(full), Text(empty));
}

TEST(CGPFontTest, IsEqualComparesEveryAttributeButPresence)
{
    using Change = void (*)(CGPFont&);
    struct Case
    {
        const char* name;
        Change change;
        bool equal;
    };
    // Each change is made to a filled font, so an unequal result comes from that attribute alone.
    // Face names are compared without regard to case. The shadow case uses 6 because the limited
    // value in the base font is 7.
    const Case cases[] = {
        {"face in other case", [](CGPFont& f) { f.SetFace("ARIAL"); }, true},
        {"second face in other case", [](CGPFont& f) { f.SetFace2("tahoma"); }, true},
        {"same value set again", [](CGPFont& f) { f.SetSize(12); }, true},
        {"face", [](CGPFont& f) { f.SetFace("Arial Black"); }, false},
        {"second face", [](CGPFont& f) { f.SetFace2(nullptr); }, false},
        {"size", [](CGPFont& f) { f.SetSize(13); }, false},
        {"angle", [](CGPFont& f) { f.SetAngle(46); }, false},
        {"underline", [](CGPFont& f) { f.SetUnderline(1); }, false},
        {"strike-out", [](CGPFont& f) { f.SetStrikeOut(1); }, false},
        {"back colour", [](CGPFont& f) { f.SetBackColor(0); }, false},
        {"text colour", [](CGPFont& f) { f.SetTextColor(0); }, false},
        {"cover colour", [](CGPFont& f) { f.SetCoverColor(0); }, false},
        {"bold", [](CGPFont& f) { f.SetBold(false); }, false},
        {"italic", [](CGPFont& f) { f.SetItalic(false); }, false},
        {"equal width", [](CGPFont& f) { f.SetAequilate(false); }, false},
        {"transparent back", [](CGPFont& f) { f.SetTransparentBack(false); }, false},
        {"horizontal scale", [](CGPFont& f) { f.SetScaleX(91); }, false},
        {"vertical scale", [](CGPFont& f) { f.SetScaleY(81); }, false},
        {"interval", [](CGPFont& f) { f.SetInterval(0); }, false},
        {"show style", [](CGPFont& f) { f.SetShowStyle(0); }, false},
        {"shadow", [](CGPFont& f) { f.SetShadow(6, -8); }, false},
        {"carve kind", [](CGPFont& f) { f.SetCarve(1, 3, 0x11223344); }, false},
        {"carve width", [](CGPFont& f) { f.SetCarve(2, 1, 0x11223344); }, false},
        {"carve colour", [](CGPFont& f) { f.SetCarve(2, 3, 0); }, false},
        {"underline colour", [](CGPFont& f) { f.SetUnderlineColor(0); }, false},
        {"strike-out colour", [](CGPFont& f) { f.SetStrikeOutColor(0); }, false},
    };
    CGPFont base;
    SetEverything(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPFont changed;
        SetEverything(changed);
        c.change(changed);
        EXPECT_EQ(changed.IsEqual(&base), c.equal);
        EXPECT_EQ(base.IsEqual(&changed), c.equal);
    }
    CGPFont plain;
    CGPFont sizeSet;
    sizeSet.SetSize(9);
    // Size 9 is the default: the marks differ, the values do not.
    EXPECT_TRUE(plain.IsEqual(&sizeSet));
    EXPECT_TRUE(plain.IsEqual(&plain));
    EXPECT_FALSE(plain.IsEqual(nullptr));
}

TEST(CGPFontTest, ResetReturnsToTheDefaults)
{
    CGPFont font;
    SetEverything(font);
    font.Reset();
    // The text includes the presence word, so this also shows that the marks are gone.
    EXPECT_EQ(Text(font), Text(CGPFont()));
    EXPECT_FALSE(font.IsFaceSet());
}

TEST(CGPFontTest, EditingHooksGiveTheirDefaults)
{
    CGPFont font;
    // These setters leave nothing that can be read back: the getters answer 0 or false, the
    // metrics stay stale, and the text form does not change.
    font.SetCachedMetrics(7, 8, 9);
    font.SetSecondByte(5);
    font.SetScriptFlag(true);
    EXPECT_TRUE(font.IsMetricsStale());
    EXPECT_EQ(font.GetCachedAverageWidth(), 0);
    EXPECT_EQ(font.GetCachedHeight(), 0);
    EXPECT_EQ(font.GetCachedDescent(), 0);
    EXPECT_EQ(font.GetSecondByte(), 0);
    EXPECT_FALSE(font.GetScriptFlag());
    EXPECT_EQ(Text(font), Text(CGPFont()));
}

} // namespace
