/*
 * Checks small helpers that read numbers from text, trim and collapse text, and compare or fill
 * memory. Several have results at their edges that callers must know: invalid hex digits still
 * count, blank text keeps one character, and a fill does not continue its pattern into the tail.
 * Null text is accepted by the number readers and the trimmer.
 */
#include "resource/module/LQNumberText.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

TEST(LQNumberTextTest, HexTextReadsWholePairs)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool lowFirst;
        int expected;
    };
    // Digits are taken in pairs, and lowFirst makes the first pair the lowest byte. A digit left
    // without a partner is ignored. An invalid digit is not refused but counts 63, so "0G" is 0 *
    // 16 + 63.
    const Case cases[] = {
        {"low first", "0A0B", true, 0x0B0A},
        {"high first", "0A0B", false, 0x0A0B},
        {"odd length stops at the last pair", "0A0", false, 0x0A},
        {"odd length low first", "0A0B1", true, 0x0B0A},
        {"upper and lower case", "fF", false, 0xFF},
        {"invalid digit counts 63", "0G", false, 63},
        {"empty", "", false, 0},
        {"null", nullptr, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HexTextToInt(c.text, c.lowFirst), c.expected);
    }
}

TEST(LQNumberTextTest, OctalTextSumsPlaces)
{
    // The second argument limits the digits read, and -1 reads them all: 1 * 8 + 7 = 15.
    EXPECT_EQ(OctalTextToInt("17", -1), 15);
    EXPECT_EQ(OctalTextToInt("1777", 2), 15) << "only the first two digits";
    EXPECT_EQ(OctalTextToInt("17", 0), 0);
    EXPECT_EQ(OctalTextToInt("17", 256), 0) << "256 as a signed byte is 0";
    EXPECT_EQ(OctalTextToInt(nullptr, -1), 0);
    const std::string long_text(5000, '7');
    // Every digit 7 sets three bits, so all 32 bits end up set, which is -1 as a signed int.
    EXPECT_EQ(OctalTextToInt(long_text.c_str(), -1), -1) << "places beyond 32 bits are dropped";
}

TEST(LQNumberTextTest, TrimmedSpanSkipsBlanksOnBothEnds)
{
    struct Case
    {
        const char* name;
        const char* text;
        int start;
        int length;
        bool cutEnd;
    };
    // The result is true only when something was cut at the end, not at the start. Text of blanks
    // alone keeps its last character: for three blanks the start is 2 and the length 1.
    const Case cases[] = {
        {"spaces", " ab ", 1, 2, true},
        {"tabs and line ends", "\t\r\nab", 3, 2, false},
        {"nothing to trim", "ab", 0, 2, false},
        {"blanks only", " \t ", 2, 1, false},
        {"empty", "", 0, 0, false},
        {"null", nullptr, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -7 proves that both outputs are written even for null and empty text.
        int start = -7, length = -7;
        EXPECT_EQ(FindTrimmedSpan(c.text, &start, &length), c.cutEnd);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
    }
}

TEST(LQNumberTextTest, CollapseDropsOneOfEachPair)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* expected;
        bool endedOnDropped;
    };
    // The first of each pair is dropped and the second kept, so a single separator vanishes. In a
    // run of three the first and third go and one stays. The result is true when the last
    // character was a dropped one.
    const Case cases[] = {
        {"pair", "a,,b", "a,b", false},          {"single", "a,b", "ab", false},
        {"run of three", "a,,,b", "a,b", false}, {"trailing single", "ab,", "ab", true},
        {"trailing pair", "ab,,", "ab,", false}, {"none", "abc", "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        EXPECT_EQ(StrCollapseChar(text.data(), ','), c.endedOnDropped);
        // The text shrinks in place while the string keeps its old size, so it is compared up to
        // the 0 byte.
        EXPECT_STREQ(text.c_str(), c.expected);
    }
}

TEST(LQNumberTextTest, SmallTextHelpers)
{
    char text[] = "AbC-Z";
    StrToLowerAscii(text, 3);
    EXPECT_STREQ(text, "abc-Z");
    StrToLowerAscii(text, -1);
    EXPECT_STREQ(text, "abc-z");
    EXPECT_EQ(StrToShort("-12", 5), -12);
    EXPECT_EQ(StrToShort("", 5), 5);
    EXPECT_EQ(StrToShort(nullptr, 5), 5);
    EXPECT_TRUE(MemEqual("abc", "abd", 2));
    EXPECT_FALSE(MemEqual("abc", "abd", 3));
    uint8_t block[7] = {};
    MemFill32(block, 0x11223344, 7);
    // Whole words are stored lowest byte first. The three bytes left over all take the lowest
    // byte, 0x44, and do not go on with 0x33 and 0x22.
    const uint8_t expected[7] = {0x44, 0x33, 0x22, 0x11, 0x44, 0x44, 0x44};
    EXPECT_EQ(std::memcmp(block, expected, 7), 0);
    EXPECT_TRUE(IsMarkerColor(0x01010001));
    EXPECT_FALSE(IsMarkerColor(0x01010002));
}
