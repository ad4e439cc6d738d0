/*
 * Checks how a paragraph format keeps its gutter settings and works out the room the gutter takes.
 * The width, the number mode and the side share one set of flags, and each setter may change only
 * its own bits. The tests also follow the font, which is kept only in number mode 2, and the
 * copies made of a format.
 */
#include "gui/richtext/document/CExParagraphFormat.h"

#include <gtest/gtest.h>

#include "common/graphics/CGPFont.h"

TEST(CExParagraphFormatTest, NewFormatDefaults)
{
    CExParagraphFormat format;
    EXPECT_EQ(format.GetGap(), 0);
    EXPECT_EQ(format.GetWidth(), 0);
    EXPECT_EQ(format.GetHostByte(), 0);
    EXPECT_EQ(format.GetFont(), nullptr);
    EXPECT_EQ(format.GetFlags(), 0x01 | 0x04 | 0x20 | 0x40);
    EXPECT_EQ(format.GetNumberMode(), 0);
}

TEST(CExParagraphFormatTest, WidthAllOnesMeansAutomatic)
{
    struct Case
    {
        const char* name;
        uint16_t width;
        uint16_t stored;
        bool automatic;
    };
    const Case cases[] = {
        {"automatic", 0xffff, 0, true},           {"back to fixed", 40, 40, false},
        {"automatic again", 0xffff, 0, true},     {"zero", 0, 0, false},
        {"largest fixed", 0xfffe, 0xfffe, false},
    };
    CExParagraphFormat format;
    format.SetGap(4);
    // All cases run on one format, so each fixed width also has to clear the automatic state left
    // by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        format.SetWidth(c.width);
        // An automatic width is stored as 0, the same as a fixed zero, so only IsAutomaticWidth
        // tells the two apart.
        EXPECT_EQ(format.GetWidth(), c.stored);
        EXPECT_EQ(format.IsAutomaticWidth(), c.automatic);
        // The largest fixed width gives 4 + 65534 = 65538, which no longer fits in 16 bits, so the
        // sum needs a wider type.
        EXPECT_EQ(format.GetTextOffset(), 4 + c.stored);
        EXPECT_EQ(format.GetTakenWidth(), 4 + c.stored);
    }
}

TEST(CExParagraphFormatTest, OnlyTheOwnFontModeKeepsAFont)
{
    CGPFont font;
    font.SetFace("Courier");
    CExParagraphFormat format;
    format.SetNumberMode(2, &font);
    ASSERT_NE(format.GetFont(), nullptr);
    EXPECT_STREQ(format.GetFont()->GetFace(), "Courier");
    EXPECT_EQ(format.GetNumberMode(), 2);
    CExParagraphFormat copy(format);
    ASSERT_NE(copy.GetFont(), nullptr);
    // A copied format gets a font of its own, so neither format depends on the other's lifetime.
    EXPECT_NE(copy.GetFont(), format.GetFont());
    EXPECT_EQ(copy.GetFlags(), format.GetFlags());
    // Leaving mode 2 drops the font even when one is passed in.
    format.SetNumberMode(1, &font);
    EXPECT_EQ(format.GetFont(), nullptr);
    EXPECT_EQ(format.GetNumberMode(), 1);
    format.SetNumberMode(2, nullptr);
    EXPECT_EQ(format.GetFont(), nullptr);
}

// Only the gutter's own flags move; the automatic width and the number mode keep the bits
// their setters gave them, whatever the mask asks.
TEST(CExParagraphFormatTest, FlagSetterMovesOnlyTheGuttersOwnFlags)
{
    struct Case
    {
        const char* name;
        uint8_t mask;
        bool set;
        uint8_t flags; // after the call, from the state of the case before
    };
    // Starts from the defaults with an automatic width and number mode 2.
    const Case cases[] = {
        {"gutter to the right", 0x01, false, 0x04 | 0x02 | 0x10 | 0x20 | 0x40},
        {"numbers on first rows only", 0x04, false, 0x02 | 0x10 | 0x20 | 0x40},
        {"both back", 0x05, true, 0x01 | 0x04 | 0x02 | 0x10 | 0x20 | 0x40},
        {"full height and margins off", 0x60, false, 0x01 | 0x04 | 0x02 | 0x10},
        {"every bit cleared", 0xff, false, 0x02 | 0x10},
        {"every bit set", 0xff, true, 0x01 | 0x04 | 0x02 | 0x10 | 0x20 | 0x40},
        {"nothing in the mask", 0x00, false, 0x01 | 0x04 | 0x02 | 0x10 | 0x20 | 0x40},
    };
    CGPFont font;
    CExParagraphFormat format;
    format.SetWidth(CExParagraphFormat::kAutomaticWidth);
    format.SetNumberMode(2, &font);
    for (const Case& c : cases) {
        // Each case starts from the flags the previous one left, so their order matters. Setting
        // 0x05 on 0x72 gives 0x77, and clearing 0x60 then gives 0x17.
        SCOPED_TRACE(c.name);
        format.SetFlags(c.mask, c.set);
        EXPECT_EQ(format.GetFlags(), c.flags);
        EXPECT_TRUE(format.IsAutomaticWidth());
        EXPECT_EQ(format.GetNumberMode(), 2);
        EXPECT_NE(format.GetFont(), nullptr);
    }
}

TEST(CExParagraphFormatTest, TheTextOffsetFollowsTheSide)
{
    CExParagraphFormat format;
    format.SetGap(4);
    format.SetWidth(20);
    EXPECT_EQ(format.GetTextOffset(), 24);
    // With the gutter on the other side the text starts at 0, but the gutter still takes 4 + 20 =
    // 24.
    format.SetFlags(CExParagraphFormat::kLeft, false);
    EXPECT_EQ(format.GetTextOffset(), 0);
    EXPECT_EQ(format.GetTakenWidth(), 24);
    CExParagraphFormat copy(format);
    EXPECT_EQ(copy.GetFlags() & CExParagraphFormat::kLeft, 0);
}
