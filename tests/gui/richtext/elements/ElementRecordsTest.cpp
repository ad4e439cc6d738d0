/*
 * Checks what a texter hands to a saver when its elements are written out. Each test fills a
 * CExTexter with text or appended elements, passes a RecordingSaver to SaveTo and compares the
 * records and calls the saver kept. Two records, the header and the font, come before anything the
 * test put in, so expectations start at index 2. Characters gather into text records with code 22,
 * while attributes are written with codes of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/support/TexterDoubles.h"

namespace {

// The records after the header and the font, with flushes as code 0.
std::vector<int32_t> BodyCodes(const RecordingSaver& saver)
{
    std::vector<int32_t> codes = saver.Codes();
    // At least two codes must be there: erasing past the end is undefined. Every save in these
    // tests starts with the header and the font.
    codes.erase(codes.begin(), codes.begin() + 2);
    return codes;
}

} // namespace

// Quotation marks and backslashes get a backslash before them, so the three characters a"b go out
// as four. Control characters and multibyte sequences pass unchanged, and each sample fits in one
// record.
TEST(ElementRecordsTest, CharactersGatherIntoTextRecords)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"quotation mark", "a\"b", {"a\\\"b"}},
        {"backslash", "a\\b", {"a\\\\b"}},
        {"controls", "\t \r\n", {"\t \r\n"}},
        {"multibyte", "\xE2\x82\xAC\xF0\x9F\x98\x80", {"\xE2\x82\xAC\xF0\x9F\x98\x80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTexter texter(true, false, 0);
        texter.AppendText(c.text, 0);
        RecordingSaver saver;
        texter.SaveTo(&saver);
        ASSERT_EQ(saver.records.size(), 2 + c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(saver.records[2 + i].code, 22);
            EXPECT_EQ(saver.records[2 + i].text, c.texts[i]);
        }
    }
}

// The prefix character & neither reaches the text nor splits it: a&b is saved as the single record
// ab. The font end and the hi-char write no record, yet cd and e stay two records, as the text
// gathered before them is not carried on past them.
TEST(ElementRecordsTest, RecordsComeInListOrder)
{
    CExTexter texter(true, false, '&');
    texter.AppendText("a&b", 0);
    texter.AddTail(new CExFontBold(1));
    texter.AppendText("cd", 0);
    texter.AddTail(new CExFontEnd(kExKindFontBold));
    texter.AddTail(new CExTextHiChar(0x81));
    texter.AppendText("e", 0);
    RecordingSaver saver;
    texter.SaveTo(&saver);
    EXPECT_EQ(saver.calls.front(), "begin");
    EXPECT_EQ(saver.calls.back(), "close");
    EXPECT_EQ(BodyCodes(saver), (std::vector<int32_t>{22, 3, 22, 22}));
    EXPECT_EQ(saver.records[2].text, "ab");
    EXPECT_EQ(saver.records[3].number, 1U);
    EXPECT_EQ(saver.records[4].text, "cd");
    EXPECT_EQ(saver.records[5].text, "e");
}

// A record carries either a text or a number. Elements with several values join them with commas
// in a text, those with one value mostly use the number.
TEST(ElementRecordsTest, AttributesWriteTheirValues)
{
    struct Case
    {
        const char* name;
        CExTextElement* element;
        int32_t code;
        std::string text;
        uintptr_t number;
    };
    auto* shadow = new CExFontShadow();
    shadow->SetValues(-2, 3);
    auto* carve = new CExFontCarve();
    // The first value is written as its two bytes, 0x04 and 0x05, and the colour as a signed
    // 32-bit number: 0xff00ff00 becomes -16711936.
    carve->SetValues(0x0405, 0xff00ff00);
    auto* scale = new CExFontScale();
    scale->SetValues(50, 200);
    // Some values are narrowed before they are written: size 300 keeps its low byte, 300 - 256 =
    // 44, and italic 7 and equal width 5 both come out as 1. A face without names still writes the
    // comma between its two names.
    const Case cases[] = {
        {"face", new CExFontFace("Arial,Symbol"), 1, "Arial,Symbol", 0},
        {"face without names", new CExFontFace(), 1, ",", 0},
        {"size", new CExFontSize(300), 2, "", 44},
        {"italic", new CExFontItalic(7), 4, "", 1},
        {"back colour", new CExFontColorBack(255, true), 5, "255,1", 0},
        {"cover colour", new CExFontColorCover(9), 6, "", 9},
        {"text colour", new CExFontColorText(10), 7, "", 10},
        {"strike-out colour", new CExFontColorStrikeOut(11), 8, "", 11},
        {"underline colour", new CExFontColorUnderline(12), 9, "", 12},
        {"underline", new CExFontUnderline(2), 11, "", 2},
        {"scale", scale, 13, "50,200", 0},
        {"interval", new CExFontInterval(3), 14, "", 3},
        {"equal width", new CExFontAequilate(5), 15, "", 1},
        {"position", new CExFontPosition(4), 16, "", 4},
        {"script", new CExFontScript(1), 17, "", 1},
        {"show style", new CExFontShowStyle(5), 18, "", 5},
        {"shadow", shadow, 19, "-2,3", 0},
        {"carve", carve, 20, "4,5,-16711936", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTexter texter(true, false, 0);
        texter.AddTail(c.element);
        RecordingSaver saver;
        texter.SaveTo(&saver);
        ASSERT_EQ(saver.records.size(), 3U);
        EXPECT_EQ(saver.records[2].code, c.code);
        // The code decides which field is compared, so the empty text or the zero in the other
        // column of the table is only a filler.
        if (RecordingSaver::IsTextCode(c.code)) {
            EXPECT_EQ(saver.records[2].text, c.text);
        } else {
            EXPECT_EQ(saver.records[2].number, c.number);
        }
    }
}

// The count stands at 2 after the header record and the first row header, so 2046 marks reach 2048
// and flush once, and 4094 marks reach 4096 and flush twice. Characters are not counted: 2048
// marks with as many characters between them still flush once.
TEST(ElementRecordsTest, SaverFlushesEvery2048Elements)
{
    struct Case
    {
        const char* name;
        int elements;
        bool withCharacters;
        size_t flushes;
    };
    const Case cases[] = {
        // The first row header counts too: the header record leaves the count at 1.
        {"2045 marks", 2045, false, 0}, {"2046 marks", 2046, false, 1},
        {"2048 marks", 2048, false, 1}, {"2048 marks between characters", 2048, true, 1},
        {"4093 marks", 4093, false, 1}, {"4094 marks", 4094, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTexter texter(true, false, 0);
        for (int i = 0; i < c.elements; ++i) {
            texter.AddTail(new CExTextUnpassword());
            if (c.withCharacters)
                texter.AppendText("x", 0);
        }
        RecordingSaver saver;
        texter.SaveTo(&saver);
        EXPECT_EQ(saver.CountCalls("flush"), c.flushes);
    }
}

// Gathered text goes out once it holds 1024 bytes or more, escapes included. 1023 letters and a
// quotation mark make 1023 + 2 = 1025 bytes, and the b after them starts the next record. Text
// that ends exactly at 1024 leaves no empty record behind.
TEST(ElementRecordsTest, LongTextGoesOutInChunks)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<size_t> lengths;
    };
    const Case cases[] = {
        {"1024 characters", std::string(1024, 'a'), {1024}},
        {"1025 characters", std::string(1025, 'a'), {1024, 1}},
        // An escaped character that reaches the chunk's end goes out with it whole.
        {"escaped at the edge", std::string(1023, 'a') + "\"b", {1025, 1}},
        {"2049 characters", std::string(2049, 'a'), {1024, 1024, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTexter texter(true, false, 0);
        texter.AppendText(c.text.c_str(), 0);
        RecordingSaver saver;
        texter.SaveTo(&saver);
        std::vector<size_t> lengths;
        for (size_t i = 2; i < saver.records.size(); ++i) {
            EXPECT_EQ(saver.records[i].code, 22);
            lengths.push_back(saver.records[i].text.size());
        }
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(saver.CountCalls("flush"), 0U);
    }
}
