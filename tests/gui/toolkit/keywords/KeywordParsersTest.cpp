/*
 * Pins the codes that the keyword parsers give for alignment, direction, count mode and size mode
 * texts, and the code each one falls back to. The plain parsers compare the whole text, while the
 * WithValue ones split it at the first colon and read a number after it. Each test walks a table
 * and prints the failing text, or the word null for a null pointer.
 */
#include "gui/toolkit/keywords/KeywordParsers.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

struct KeywordCase
{
    const char* text;
    uint8_t expected;
};

TEST(KeywordParsersTest, PlainKeywordsCompareWholeTextsWithoutCase)
{
    // Horizontal and vertical words share their codes: left and top give 1, center and vcenter 2,
    // right and bottom 3. Whatever is not matched gives 1, so centerx does not count as center.
    const KeywordCase align[] = {{"left", 1},
                                 {"CENTER", 2},
                                 {"Center_NotBeyond", 7},
                                 {"right", 3},
                                 {"top", 1},
                                 {"vcenter", 2},
                                 {"vcenter_notbeyond", 7},
                                 {"bottom", 3},
                                 {"xyz", 1},
                                 {"centerx", 1},
                                 {"", 1},
                                 {nullptr, 1}};
    for (const KeywordCase& c : align)
        EXPECT_EQ(ParseAlignKeyword(c.text), c.expected) << (c.text ? c.text : "null");
    // The fallback 0 is also the code of horz, so a caller can't tell an unknown word from it. The
    // start of a word is not enough: bot gives 0, not the 7 of both.
    const KeywordCase direction[] = {{"horz", 0}, {"VERT", 1},  {"both", 7}, {"inherit", 2},
                                     {"", 0},     {nullptr, 0}, {"bot", 0}};
    for (const KeywordCase& c : direction)
        EXPECT_EQ(ParseDirectionKeyword(c.text), c.expected) << (c.text ? c.text : "null");
    const KeywordCase count[] = {{"num", 1}, {"Size", 2}, {"autofit_size", 3}, {"autofit", 0}, {nullptr, 0}};
    for (const KeywordCase& c : count)
        EXPECT_EQ(ParseCountModeKeyword(c.text), c.expected) << (c.text ? c.text : "null");
    // The fallback is 8, the code of size. Blanks are not trimmed, so fill with a space after it
    // gives 8 and not 7.
    const KeywordCase size[] = {{"fixed", 1},         {"pertenmill", 2},
                                {"size", 8},          {"consult", 15},
                                {"subscribe", 14},    {"compress", 5},
                                {"compress_fill", 6}, {"FILL", 7},
                                {"fill_lt_size", 10}, {"fill_lt_fixed", 11},
                                {"fill_gt_size", 12}, {"fill_gt_fixed", 13},
                                {"fill ", 8},         {"", 8},
                                {nullptr, 8}};
    for (const KeywordCase& c : size)
        EXPECT_EQ(ParseSizeModeKeyword(c.text), c.expected) << (c.text ? c.text : "null");
}

struct ValueCase
{
    const char* text;
    uint8_t mode;
    int32_t number;
};

TEST(KeywordParsersTest, ANumberAfterTheFirstColonIsReadAndSaturates)
{
    // The number may follow blanks and a sign and ends at the first character that is no digit: a
    // blank, a tab and -12px give -12, and +3:4 gives 3. Values out of range stop at the limits,
    // so 99999999999 becomes INT_MAX. An unknown or empty keyword still gets its number read:
    // xyz:5 gives mode 8 and number 5.
    const ValueCase size[] = {
        {"fill_lt_size:120", 10, 120},
        {"size", 8, 0},
        {"xyz:5", 8, 5},
        {":7", 8, 7},
        {"fill:99999999999", 7, INT_MAX},
        {"fill:-99999999999", 7, INT_MIN},
        {"fill:-2147483648", 7, INT_MIN},
        {"fill:2147483647", 7, INT_MAX},
        {"fixed: \t-12px", 1, -12},
        {"fixed:+3:4", 1, 3},
        {"fixed:", 1, 0},
        {":", 8, 0},
        {"-", 8, 0},
        {"+", 8, 0},
        {"fill:-", 7, 0},
        {"", 8, 0},
        {nullptr, 8, 0},
    };
    for (const ValueCase& c : size) {
        // A value no case expects, so the parser has to write the number every time, 0 when the
        // text holds none.
        int32_t number = 12345;
        EXPECT_EQ(ParseSizeModeWithValue(c.text, &number), c.mode) << (c.text ? c.text : "null");
        EXPECT_EQ(number, c.number) << (c.text ? c.text : "null");
    }
    const ValueCase count[] = {{"autofit_size:3", 3, 3}, {"num", 1, 0}, {"size:x", 2, 0}, {nullptr, 0, 0}};
    for (const ValueCase& c : count) {
        int32_t number = 12345;
        EXPECT_EQ(ParseCountModeWithValue(c.text, &number), c.mode) << (c.text ? c.text : "null");
        EXPECT_EQ(number, c.number) << (c.text ? c.text : "null");
    }
}

TEST(KeywordParsersTest, TheTextIsLeftAsItWasAndNoNumberPlaceIsNeeded)
{
    // A writable array rather than a literal, so that a parser ending the keyword at the colon in
    // place would show up in the comparison below.
    char text[] = "fill_gt_fixed:40";
    EXPECT_EQ(ParseSizeModeWithValue(text, nullptr), 13);
    EXPECT_STREQ(text, "fill_gt_fixed:40");
    EXPECT_EQ(ParseCountModeWithValue("num:1", nullptr), 1);
}

} // namespace
