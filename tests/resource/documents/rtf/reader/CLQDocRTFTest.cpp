/*
 * Reads RTF held in strings and compares the flat list of document items with the list expected.
 * Most tests are tables of cases that go through one helper, which loads the bytes as a document,
 * so recognition of the format is exercised as well; tests that look at recorded fonts, colours or
 * information use RtfReading and walk down from its root. The order and the splitting of items
 * both count: a formatting item comes before the text it affects, and a control word between two
 * pieces of text ends the first run. Expected text is UTF-8, except where a case shows bytes kept
 * unconverted.
 */
#include "resource/documents/rtf/reader/CLQDocRTF.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/documents/DocumentElements.h"
#include "resource/documents/rtf/RtfReading.h"
#include "resource/documents/rtf/model/CRtfFile.h"
#include "resource/documents/rtf/model/CRtfObjDInfo.h"
#include "resource/documents/rtf/model/CRtfObjDocument.h"
#include "resource/documents/rtf/model/CRtfObjHColorTable.h"
#include "resource/documents/rtf/model/CRtfObjHFontTable.h"
#include "resource/documents/rtf/model/CRtfObjHeader.h"

namespace {

// Red is the lowest byte of a colour, so red 255 with green 0 and blue 0 is 0xFF.
constexpr uint64_t kRtfRed = 0x000000FFu;
const char kNi[] = "\xE4\xBD\xA0"; // U+4F60, the bytes C4 E3 of code page 936

// One input and the exact items it must give, in order. The input is a std::string and not a C
// string because one case holds a NUL byte, which would otherwise cut it short.
struct RtfReadCase
{
    const char* name;
    std::string text;
    std::vector<DocumentItem> expected;
};

// Loads one case and compares its items. The fatal assertion leaves only this helper, so the
// caller's loop goes on with the next case, and the trace puts the case's name into any failure
// message. The assertion has to come before the comparison, which uses the document.
void ExpectRtfReads(const RtfReadCase& item)
{
    SCOPED_TRACE(item.name);
    RefPtr<IGPDocument> document = LoadDocumentBytes(item.text);
    ASSERT_TRUE(document) << "not recognised";
    EXPECT_EQ(ItemsOf(document.Get()), item.expected);
}

DocumentItem RtfText(const std::string& text)
{
    return TextItem(kGPDocText, text);
}

TEST(CLQDocRTFTest, ReadsTextAndItsFormatting)
{
    // A font size counts half points and the odd half is dropped: 21 gives 10. Oversized
    // parameters stop at the 32-bit limits before they are halved: 2147483647 gives 1073741823 and
    // -2147483648 gives -1073741824. Hexadecimal characters join the text around them into one
    // run, while a semicolon makes a run of its own. A group that starts with plain text gives
    // nothing, unlike one that starts with a formatting word. A colour index outside the table
    // gives 0; a font number outside it, or a font without a name, gives no item.
    const RtfReadCase cases[] = {
        {"the tag in capitals", "{\\RTF1 hello}", {RtfText("hello")}},
        {"blanks before the tag", " \t\r\n{\\rtf1 hello}", {RtfText("hello")}},
        {"a word, its delimiter, then text",
         "{\\rtf1\\b text}",
         {NumberItem(kGPDocBold, 1), RtfText("text")}},
        {"a parameter and its delimiter",
         "{\\rtf1\\fs21 text}",
         {NumberItem(kGPDocFontSize, 10), RtfText("text")}},
        {"two hexadecimal characters of code page 936", "{\\rtf1 \\'c4\\'e3}", {RtfText(kNi)}},
        {"hexadecimal characters inside text",
         "{\\rtf1 a\\'C4\\'E3b}",
         {RtfText(std::string("a") + kNi + "b")}},
        {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", {RtfText("a{b}c\\d")}},
        {"a group that starts with text", "{\\rtf1 {text only}x}", {RtfText("x")}},
        {"a Unicode character and its fallback", "{\\rtf1 \\u20320?}", {RtfText(kNi)}},
        {"a font size without a parameter", "{\\rtf1\\fs a}", {NumberItem(kGPDocFontSize, 9), RtfText("a")}},
        {"bold off and on",
         "{\\rtf1\\b0 a\\b b}",
         {NumberItem(kGPDocBold, 0), RtfText("a"), NumberItem(kGPDocBold, 1), RtfText("b")}},
        {"a semicolon of the body is text", "{\\rtf1 a;b}", {RtfText("a"), RtfText(";"), RtfText("b")}},
        {"a paragraph end", "{\\rtf1 a\\par b}", {RtfText("a"), RtfText("\r\n"), RtfText("b")}},
        {"pard",
         "{\\rtf1\\pard x}",
         {NumberItem(kGPDocBackColor, 0), NumberItem(kGPDocTextColor, 0), NumberItem(kGPDocBold, 0),
          RtfText("x")}},
        {"colours of the table; out of range",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x\\cb7 y}",
         {{kGPDocTextColor, kRtfRed, {}}, RtfText("x"), NumberItem(kGPDocBackColor, 0), RtfText("y")}},
        {"a colour without a table", "{\\rtf1\\cf1 x}", {NumberItem(kGPDocTextColor, 0), RtfText("x")}},
        {"the first of two fonts of one number",
         "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f0 Times;}}\\f0 x}",
         {TextItem(kGPDocFontFace, "Arial"), RtfText("x")}},
        {"a font the table lacks", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f3 x}", {RtfText("x")}},
        {"a font without a name", "{\\rtf1{\\fonttbl{\\f0;}}\\f0 x}", {RtfText("x")}},
        {"high characters, then double-byte ones",
         "{\\rtf1{\\rtlch\\hich \\'c4\\'e3}{\\rtlch\\dbch \\'c4\\'e3}}",
         {TextItem(kGPDocHighText, "\xC4\xE3"), RtfText(kNi)}},
        {"character text without a mode is not converted",
         "{\\rtf1{\\rtlch\\fs20 \\'c4\\'e3\\par}}",
         {NumberItem(kGPDocFontSize, 10), RtfText("\xC4\xE3"), RtfText("\r\n")}},
        {"a destination the reader does not know", "{\\rtf1{\\*\\generator writer 1.0;}x}", {RtfText("x")}},
        {"formatting groups keep the body's handler",
         "{\\rtf1{\\pard a {\\i b} c\\par}}",
         {NumberItem(kGPDocBackColor, 0), NumberItem(kGPDocTextColor, 0), NumberItem(kGPDocBold, 0),
          RtfText("a "), RtfText("b"), RtfText(" c"), RtfText("\r\n")}},
        {"parameters beyond 32 bits saturate",
         "{\\rtf1\\fs99999999999 a\\fs-99999999999 b}",
         {NumberItem(kGPDocFontSize, 1073741823), RtfText("a"), NumberItem(kGPDocFontSize, -1073741824),
          RtfText("b")}},
        {"the last run without a closing brace", "{\\rtf1 last", {RtfText("last")}},
        {"control words the table lacks", "{\\rtf1\\zzz\\shp x}", {RtfText("x")}},
        {"a line break is no text", "{\\rtf1 x\r\ny}", {RtfText("x"), RtfText("y")}},
        // Letters a to f scan as a number, which takes one delimiter.
        {"a run of hexadecimal letters", "{\\rtf1 add\r\nx}", {RtfText("add\r"), RtfText("x")}},
    };
    for (const RtfReadCase& item : cases)
        ExpectRtfReads(item);
}

TEST(CLQDocRTFTest, LineBreaksAndTabsAreText)
{
    // "line" gives a line feed, "tab" a tab and "par" a carriage return with a line feed, each as
    // a separate item that splits the text around it. The CR and LF that follow "line" in the
    // source add nothing. Inside a skipped destination the same words give no item, so the handler
    // of the group decides whether they count as text.
    const RtfReadCase cases[] = {
        {"in the body",
         "{\\rtf1 a\\line b\\tab c\\par}",
         {RtfText("a"), RtfText("\n"), RtfText("b"), RtfText("\t"), RtfText("c"), RtfText("\r\n")}},
        {"in character text",
         "{\\rtf1{\\rtlch a\\line\\tab b}}",
         {RtfText("a"), RtfText("\n"), RtfText("\t"), RtfText("b")}},
        {"in a formatting group",
         "{\\rtf1{\\b x\\tab y}}",
         {NumberItem(kGPDocBold, 1), RtfText("x"), RtfText("\t"), RtfText("y")}},
        {"a word's delimiter is not text", "{\\rtf1\\line\r\nx}", {RtfText("\n"), RtfText("x")}},
        {"not in a destination the reader skips", "{\\rtf1{\\*\\generator a\\tab b;}x}", {RtfText("x")}},
    };
    for (const RtfReadCase& item : cases)
        ExpectRtfReads(item);
}

// Text runs are bytes of the code page the font in force names ("fcharset"), else the
// document's ("ansicpg", else the character-set word's); the "chs" code page only when
// neither names one.
TEST(CLQDocRTFTest, ConvertsTextFromTheCodePageInForce)
{
    // The fonts name different character sets so that one byte shows which code page was in force:
    // CF is U+00CF in code page 1252 but U+041F in 1251. Font 4 names no character set and font 5
    // one without a code page; both must fall back to the document's. Font 7 comes last, so a font
    // word that leaked out of the table would show up as Central European text.
    const std::string fonts =
        "{\\fonttbl{\\f0\\fcharset0 Western;}{\\f1\\fcharset204 Cyrillic;}"
        "{\\f2\\fcharset134 Chinese;}{\\f3\\fcharset128 Japanese;}{\\f4 Unnamed;}"
        "{\\f5\\fcharset2 Symbol;}{\\f6\\fcharset161 Greek;}{\\f7\\fcharset238 Central;}}";
    const DocumentItem western = TextItem(kGPDocFontFace, "Western");
    const DocumentItem cyrillic = TextItem(kGPDocFontFace, "Cyrillic");
    // A font word in the body gives a font item and switches the code page. The default font, the
    // end of a group and "plain" switch the code page without giving an item: after the group with
    // "f1" closes, CF reads as U+00CF again with no second font item. Text marked "hich" keeps its
    // raw bytes, whatever font is in force. Bytes that cannot be converted, such as the lone lead
    // byte 82 in code page 932, become U+FFFD, and the ASCII before them stays.
    const RtfReadCase cases[] = {
        {"code page 1252",
         "{\\rtf1\\ansi\\ansicpg1252 r\\'e9sum\\'e9 \\'80}",
         {RtfText("r\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC")}},
        {"code page 1251",
         "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}",
         {RtfText("\xD0\x9F\xD1\x80\xD0\xB8")}},
        {"code page 932",
         "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'83\\'41}",
         {RtfText("\xE3\x81\x82\xE3\x82\xA2")}},
        {"code page 936 named", "{\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3}", {RtfText(kNi)}},
        {"none named: code page 936", "{\\rtf1 \\'c4\\'e3}", {RtfText(kNi)}},
        {"ansi alone is code page 1252", "{\\rtf1\\ansi r\\'e9sum\\'e9}", {RtfText("r\xC3\xA9sum\xC3\xA9")}},
        {"mac alone is Mac Roman", "{\\rtf1\\mac r\\'8esum\\'8e}", {RtfText("r\xC3\xA9sum\xC3\xA9")}},
        {"pc alone is code page 437", "{\\rtf1\\pc r\\'82sum\\'82}", {RtfText("r\xC3\xA9sum\xC3\xA9")}},
        {"the fonts' character sets",
         "{\\rtf1\\ansi\\ansicpg1252" + fonts + "\\f1 \\'cf\\f0 \\'cf}",
         {cyrillic, RtfText("\xD0\x9F"), western, RtfText("\xC3\x8F")}},
        {"Chinese and Japanese fonts in a Western document",
         "{\\rtf1\\ansi\\ansicpg1252" + fonts + "\\f2 \\'c4\\'e3\\f3 \\'82\\'a0}",
         {TextItem(kGPDocFontFace, "Chinese"), RtfText(kNi), TextItem(kGPDocFontFace, "Japanese"),
          RtfText("\xE3\x81\x82")}},
        {"Greek and Central European fonts",
         "{\\rtf1\\ansi" + fonts + "\\f6 \\'e1\\f7 \\'b9}",
         {TextItem(kGPDocFontFace, "Greek"), RtfText("\xCE\xB1"), TextItem(kGPDocFontFace, "Central"),
          RtfText("\xC4\x85")}},
        {"a font without a character set, or with one naming no code page, keeps the document's",
         "{\\rtf1\\ansi\\ansicpg1251" + fonts + "\\f4 \\'cf\\f5 \\'cf}",
         {TextItem(kGPDocFontFace, "Unnamed"), RtfText("\xD0\x9F"), TextItem(kGPDocFontFace, "Symbol"),
          RtfText("\xD0\x9F")}},
        {"the default font before any font word",
         "{\\rtf1\\ansi\\deff1" + fonts + "\\'cf}",
         {RtfText("\xD0\x9F")}},
        {"a font holds until its group ends",
         "{\\rtf1\\ansi\\ansicpg1252" + fonts + "{\\b\\f1 \\'cf}\\'cf}",
         {NumberItem(kGPDocBold, 1), cyrillic, RtfText("\xD0\x9F"), RtfText("\xC3\x8F")}},
        {"plain returns to the default font",
         "{\\rtf1\\ansi\\ansicpg1252" + fonts + "\\f1 \\'cf\\plain \\'cf}",
         {cyrillic, RtfText("\xD0\x9F"), RtfText("\xC3\x8F")}},
        {"character text follows its font",
         "{\\rtf1\\ansi\\ansicpg1252" + fonts +
             "{\\rtlch\\f1 \\'cf}{\\rtlch\\dbch\\f2 \\'c4\\'e3}{\\rtlch\\hich \\'cf}}",
         {cyrillic, RtfText("\xD0\x9F"), TextItem(kGPDocFontFace, "Chinese"), RtfText(kNi),
          TextItem(kGPDocHighText, "\xCF")}},
        {"font words of the font table choose nothing",
         "{\\rtf1\\ansi\\ansicpg1252" + fonts + "\\'cf}",
         {RtfText("\xC3\x8F")}},
        {"a lead byte cut short", "{\\rtf1\\ansicpg932 a\\'82}", {RtfText("a\xEF\xBF\xBD")}},
        {"a code page the converter lacks keeps ASCII",
         "{\\rtf1\\ansicpg99999 a\\'e9}",
         {RtfText("a\xEF\xBF\xBD")}},
    };
    for (const RtfReadCase& item : cases)
        ExpectRtfReads(item);
}

// Font entries are read only inside the font table: in the body a group that begins with
// "f" formats the text in it, which follows that font's code page until the group ends.
TEST(CLQDocRTFTest, BodyGroupsThatBeginWithAFontKeepTheirText)
{
    // Font 2 has nested groups before its name, so the name must be gathered from the entry's own
    // text only, without "02" or "Alt". Numbers 3 and 7 are left out for the cases that need a
    // font the table lacks.
    const std::string fonts = "{\\fonttbl{\\f0\\fcharset0 Western;}{\\f1\\fcharset204 Cyrillic;}"
                              "{\\f2{\\*\\panose 02}{\\*\\falt Alt}Courier;}}";
    const DocumentItem courier = TextItem(kGPDocFontFace, "Courier");
    // Entering a group with a known font gives the font item; leaving it gives none, so " b"
    // follows "code" directly. An unknown font number gives no item but must not swallow the text.
    // In the body, "Named;" is ordinary text and comes out as two runs, since the semicolon stands
    // alone. "af1" and "af13" give no font item.
    const RtfReadCase cases[] = {
        {"a group of a font",
         "{\\rtf1" + fonts + "a {\\f2 code} b}",
         {RtfText("a "), courier, RtfText("code"), RtfText(" b")}},
        {"a group of a font and a size",
         "{\\rtf1" + fonts + "{\\f2\\fs20 small}}",
         {courier, NumberItem(kGPDocFontSize, 10), RtfText("small")}},
        {"its font's code page, then the one outside it",
         "{\\rtf1\\ansi\\ansicpg1252" + fonts + "{\\f1 \\'cf}\\'cf}",
         {TextItem(kGPDocFontFace, "Cyrillic"), RtfText("\xD0\x9F"), RtfText("\xC3\x8F")}},
        {"a font the table lacks",
         "{\\rtf1" + fonts + "{\\f7 text} after}",
         {RtfText("text"), RtfText(" after")}},
        {"an entry's words outside the table",
         "{\\rtf1" + fonts + "{\\f3 Named;}}",
         {RtfText("Named"), RtfText(";")}},
        {"nested in character text",
         "{\\rtf1" + fonts + "{\\rtlch a{\\f2 b}}}",
         {RtfText("a"), courier, RtfText("b")}},
        {"double-byte character text after a font of the other script",
         "{\\rtf1" + fonts + "{\\rtlch\\af1 \\ltrch\\dbch\\af13 text}}",
         {RtfText("text")}},
    };
    for (const RtfReadCase& item : cases)
        ExpectRtfReads(item);

    // The items alone cannot show whether body groups changed the font table, so a second reading
    // inspects it. The body has a group for number 3, which the table lacks, and one for number 0,
    // which it has.
    RtfReading reading("{\\rtf1" + fonts + "{\\f3 Named;}{\\f0 x}}");
    const CRtfObjHFontTable* table = reading.GetRoot()->GetHeader()->FindFontTable();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->FindFont(2), nullptr);
    EXPECT_EQ(table->FindFont(2)->m_name, "Courier");
    EXPECT_EQ(table->FindFont(2)->m_panose, "02");
    EXPECT_EQ(table->FindFont(2)->m_alternative, "Alt");
    EXPECT_EQ(table->FindFont(3), nullptr) << "no entry made in the body";
    // The name is still the table's, although the body has a group of font 0 with the text "x".
    EXPECT_EQ(table->FindFont(0)->m_name, "Western");
}

// "u" gives its character, a UTF-16 unit as a signed 16-bit number; the "uc" characters
// after it (1 unless a "uc" of the group or of one around it says otherwise) are its
// fallback and are passed over: text, hexadecimal characters and escapes, up to the next
// control word or brace. Two units of a surrogate pair give one character, a unit that
// gives none the replacement character.
TEST(CLQDocRTFTest, UnicodeCharactersReplaceTheirFallbacks)
{
    const char kHao[] = "\xE5\xA5\xBD";         // U+597D
    const char kEAcute[] = "\xC3\xA9";          // U+00E9
    const char kGrin[] = "\xF0\x9F\x98\x80";    // U+1F600, D83D DE00
    const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD
    // A negative unit has 65536 added: -3913 becomes 61623, or F0B7, whose UTF-8 is EF 82 B7.
    // Likewise -10179 is D83D and -8704 is DE00; the fallback between them must not break the
    // pair. Each hexadecimal character counts as one of the fallback, so C4 and E3 use up a "uc"
    // of 2. What is left of the count is dropped at a control word or at the group's end: with
    // "uc" 3 and a single "?", "par" still counts and "b" is kept. In "u233e" the letter e is the
    // fallback, not part of the number.
    const RtfReadCase cases[] = {
        {"between text", "{\\rtf1 a\\u20320?b}", {RtfText("a"), RtfText(kNi), RtfText("b")}},
        {"a hexadecimal fallback", "{\\rtf1 \\u20320\\'3fb}", {RtfText(kNi), RtfText("b")}},
        {"two fallback characters", "{\\rtf1\\uc2 \\u20320\\'c4\\'e3b}", {RtfText(kNi), RtfText("b")}},
        {"an escape as the fallback", "{\\rtf1 \\u20320\\{b}", {RtfText(kNi), RtfText("b")}},
        {"no fallback", "{\\rtf1\\uc0 \\u20320\\u22909 b}", {RtfText(kNi), RtfText(kHao), RtfText("b")}},
        {"a fallback that is a hexadecimal letter",
         "{\\rtf1 caf\\u233e au lait}",
         {RtfText("caf"), RtfText(kEAcute), RtfText(" "), RtfText("au lait")}},
        {"a fallback cut short by a control word",
         "{\\rtf1\\uc3 \\u20320?\\par b}",
         {RtfText(kNi), RtfText("\r\n"), RtfText("b")}},
        {"a negative unit", "{\\rtf1 \\u-3913?}", {RtfText("\xEF\x82\xB7")}},
        {"a surrogate pair", "{\\rtf1 x\\u-10179?\\u-8704?y}", {RtfText("x"), RtfText(kGrin), RtfText("y")}},
        {"a high surrogate alone", "{\\rtf1 \\u-10179?y}", {RtfText(kReplacement), RtfText("y")}},
        {"a low surrogate alone", "{\\rtf1 \\u-8704?y}", {RtfText(kReplacement), RtfText("y")}},
        {"a unit beyond 16 bits", "{\\rtf1 \\u70000?y}", {RtfText(kReplacement), RtfText("y")}},
        {"uc holds for its group",
         "{\\rtf1 {\\uc2\\b \\u20320??}\\u22909?}",
         {NumberItem(kGPDocBold, 1), RtfText(kNi), RtfText(kHao)}},
        {"a group takes the uc around it",
         "{\\rtf1\\uc2 {\\b \\u20320??}x}",
         {NumberItem(kGPDocBold, 1), RtfText(kNi), RtfText("x")}},
        {"a group's end ends the fallback",
         "{\\rtf1\\uc2 {\\b \\u20320?}x}",
         {NumberItem(kGPDocBold, 1), RtfText(kNi), RtfText("x")}},
        {"a group that begins with it", "{\\rtf1 a{\\u20320?}b}", {RtfText("a"), RtfText(kNi), RtfText("b")}},
        {"in double-byte character text", "{\\rtf1\\uc2{\\rtlch\\dbch \\u20320\\'c4\\'e3}}", {RtfText(kNi)}},
    };
    for (const RtfReadCase& item : cases)
        ExpectRtfReads(item);
}

TEST(CLQDocRTFTest, RecognisesOnlyTheTagAfterBlanks)
{
    // At least one byte has to follow the tag: a blank is enough, but input that ends right after
    // "rtf" is refused. Capitals are not the reason "RtF" fails here, since the tag in capitals is
    // read in the first test. Only blanks may come before the brace, and the backslash is
    // required.
    const struct
    {
        const char* text;
        bool recognised;
    } cases[] = {
        {"{\\rtf1}", true},   {"{\\RtF", false},  {"\n\n{\\rtf", false}, {"{\\rtf ", true},
        {"x{\\rtf1}", false}, {"{rtf1}}", false}, {"{\\rtx1}", false},   {"", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(static_cast<bool>(LoadDocumentBytes(item.text)), item.recognised);
    }
}

TEST(CLQDocRTFTest, RecordsTheHeaderTables)
{
    // Font number 0 is defined twice and number 1 not at all, to check that the first entry wins
    // and that a gap is not filled. Font 2 gives its name only after two nested groups.
    RtfReading reading("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset134 Arial;}{\\f0 "
                       "Times;}{\\f2{\\*\\panose 0102}{\\*\\falt Alt}Name;}}"
                       "{\\colortbl;\\red255\\green0\\blue0;\\red1\\green2\\blue3;}"
                       "{\\info{\\author Someone}{\\creatim\\yr2020\\mo3\\dy9\\hr7\\min5}"
                       "{\\revtim\\yr2021\\mo12\\dy31\\hr23\\min59}}x}");
    CRtfFile* root = reading.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetVersion(), 1);
    CRtfObjHeader* header = root->GetHeader();
    EXPECT_EQ(header->GetCodePage(), 936);
    const CRtfObjHFontTable* fonts = header->FindFontTable();
    ASSERT_NE(fonts, nullptr);
    ASSERT_NE(fonts->FindFont(0), nullptr);
    EXPECT_EQ(fonts->FindFont(0)->m_name, "Arial");
    EXPECT_EQ(fonts->FindFont(0)->m_charset, 134);
    EXPECT_EQ(fonts->FindFont(0)->m_families[2], 1) << "fswiss";
    ASSERT_NE(fonts->FindFont(2), nullptr);
    EXPECT_EQ(fonts->FindFont(2)->m_panose, "0102");
    EXPECT_TRUE(fonts->FindFont(2)->m_panoseFlag);
    EXPECT_EQ(fonts->FindFont(2)->m_alternative, "Alt");
    EXPECT_EQ(fonts->FindFont(2)->m_name, "Name");
    // A number between two defined ones is still absent: fonts are found by their number, not by
    // their position in the table.
    EXPECT_EQ(fonts->FindFont(1), nullptr);
    const CRtfObjHColorTable* colors = header->FindColorTable();
    ASSERT_NE(colors, nullptr);
    // Each semicolon closes an entry, and the one right after "colortbl" closes an empty one.
    // Entry 0 is therefore the empty colour and the first colour written out has index 1, which is
    // why "cf1" means red in the earlier test.
    EXPECT_EQ(colors->GetCount(), 3);
    EXPECT_EQ(colors->GetColor(0), 0u) << "the empty entry";
    EXPECT_EQ(colors->GetColor(1), 0x0000FFu);
    // Blue 3, green 2 and red 1 from the highest byte down: 3 << 16 | 2 << 8 | 1.
    EXPECT_EQ(colors->GetColor(2), 0x030201u);
    // An index just past the last entry gives 0, the same value as the empty entry.
    EXPECT_EQ(colors->GetColor(3), 0u);
    // The information group hangs on the document part, not on the header that holds the fonts and
    // colours.
    CRtfObjDInfo* info = root->GetDocumentPart()->GetInfo();
    EXPECT_EQ(info->GetAuthor(), "Someone");
    EXPECT_EQ(info->GetCreationTime(), "2020-03-09 07:5");
    EXPECT_EQ(info->GetRevisionTime(), "2021-12-31 23:59");
    EXPECT_EQ(ItemsOf(reading.GetDocument()), std::vector<DocumentItem>{RtfText("x")});
}

// Deep nesting reads without recursion: memory grows with the input, the stack does not.
TEST(CLQDocRTFTest, ReadsDeeplyNestedGroups)
{
    constexpr size_t kDepth = 100000;
    // The "b" sits in groups that do not begin with a formatting word, so it gives no item. The
    // "c" after the closing braces is the real check: it is read as body text only if each of the
    // 100000 groups was closed and the body's handler came back.
    const std::string text = "{\\rtf1 a" + std::string(kDepth, '{') + "b" + std::string(kDepth, '}') + "c}";
    EXPECT_EQ(ItemsOf(LoadDocumentBytes(text).Get()),
              (std::vector<DocumentItem>{RtfText("a"), RtfText("c")}));
    // Here the input ends with the groups still open. What was read before them must survive, and
    // the "b" stays out although a formatting word comes right before it.
    const std::string open = "{\\rtf1 a" + std::string(kDepth, '{') + "\\b b";
    EXPECT_EQ(ItemsOf(LoadDocumentBytes(open).Get()), (std::vector<DocumentItem>{RtfText("a")}));
}

// Bad input gives a document with what came before the fault.
TEST(CLQDocRTFTest, ReadsBadInputIntoAShortDocument)
{
    // 1 << 20 is 1048576 letters. The word is unknown, so it is passed over together with the
    // blank that delimits it, and "b" starts a new run.
    const std::string longWord = "\\" + std::string(1 << 20, 'q');
    // The letter r lies outside a to f, which scan as numbers, so this input exercises the plain
    // text path.
    const std::string longRun(1 << 20, 'r');
    // Each piece is one hexadecimal character, 41 for "A". The 100000 pieces must come out as one
    // run, not as 100000 items.
    std::string manyPieces;
    for (int piece = 0; piece < 100000; ++piece)
        manyPieces += "\\'41";
    // Bad digits and a NUL byte end the reading: the items before them stay and the "b" after them
    // is lost. With surplus braces the first one closes the document, so what follows gives
    // nothing. The NUL case passes its length, 15, because a string built from the literal alone
    // would stop at the NUL after 12 bytes and never test it. A lone backslash at the end adds
    // nothing to the text before it.
    const RtfReadCase cases[] = {
        {"a control word of 1 MB", "{\\rtf1 a" + longWord + " b}", {RtfText("a"), RtfText("b")}},
        {"a text run of 1 MB", "{\\rtf1 " + longRun + "}", {RtfText(longRun)}},
        {"a run of 100,000 pieces", "{\\rtf1 " + manyPieces + "}", {RtfText(std::string(100000, 'A'))}},
        {"a hexadecimal character with bad digits",
         "{\\rtf1 a\\par\\'zz b}",
         {RtfText("a"), RtfText("\r\n")}},
        {"more group ends than groups", "{\\rtf1 a}}}} b", {RtfText("a")}},
        {"a NUL byte", std::string("{\\rtf1 a\\par\0b}", 15), {RtfText("a"), RtfText("\r\n")}},
        {"a backslash at the end", "{\\rtf1 a\\", {RtfText("a")}},
    };
    for (const RtfReadCase& item : cases)
        ExpectRtfReads(item);
}

} // namespace
