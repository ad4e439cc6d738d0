/*
 * Checks the C-string helpers: trimming, hex conversion, formatting, duplication, joining,
 * comparison, number parsing, file names and byte order marks. Many of them edit a caller's buffer
 * in place or hand out a block the caller frees with FreeAndNull. The tests therefore look at the
 * bytes around the result as well as the text, and pin what each helper does with null.
 */
#include "common/text/LQText.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(LQTextTest, StrTrimModes)
{
    struct Case
    {
        const char* name;
        TrimMode mode;
        const char* text;
        const char* set;
        const char* expected;
    };
    // The set is a list of single characters, not a word: "\t-" strips tabs and dashes in whatever
    // order they come. Both leaves inner characters alone, All removes them too. A mode outside
    // the enum and an empty set must change nothing.
    const Case cases[] = {
        {"leading", TrimMode::Leading, "  ab  ", " ", "ab  "},
        {"leading, none to remove", TrimMode::Leading, "ab", " ", "ab"},
        {"trailing", TrimMode::Trailing, "  ab  ", " ", "  ab"},
        {"trailing, only set characters", TrimMode::Trailing, "   ", " ", ""},
        {"both", TrimMode::Both, "  ab  ", " ", "ab"},
        {"both, several set characters", TrimMode::Both, "\t-ab-\t", "\t-", "ab"},
        {"all", TrimMode::All, "a-b-c", "-", "abc"},
        {"unknown mode", static_cast<TrimMode>(9), " ab ", " ", " ab "},
        {"empty set", TrimMode::Both, " ab ", "", " ab "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StrTrim works in place, so each case is copied from its literal, which must not be
        // written to, into a local array.
        char text[32];
        std::strcpy(text, c.text);
        StrTrim(c.mode, text, c.set);
        EXPECT_STREQ(text, c.expected);
    }
    StrTrim(TrimMode::Both, nullptr, " ");
    char text[] = " a ";
    StrTrim(TrimMode::Both, text, nullptr);
    EXPECT_STREQ(text, " a ");
}

TEST(LQTextTest, HexToBytesDecodesPairs)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::string expected;
    };
    // A pair is joined as high << 4 | low, and a non-digit counts as 63. "zz" gives 0x3F0 | 0x3F =
    // 0x3FF, of which the byte keeps 0xFF; adding instead of the bitwise or would give 0x2F.
    const Case cases[] = {
        {"mixed case", "0aFF", std::string("\x0a\xff", 2)},
        {"not a digit counts as 63", "0g", std::string("\x3f", 1)},
        {"two non-digits keep the low byte", "zz", std::string("\xff", 1)},
        {"odd last character ignored", "abc", std::string("\xab", 1)},
        {"empty", "", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A count no decoding can give, so the comparison below fails if HexToBytes doesn't set
        // it.
        int count = -7;
        uint8_t* bytes = HexToBytes(c.text, &count);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), count), c.expected);
        FreeAndNull(bytes);
        EXPECT_EQ(bytes, nullptr);
    }
    int count = -7;
    // Null text gives a count of 0 but still a block, which has to be freed as usual.
    uint8_t* bytes = HexToBytes(nullptr, &count);
    EXPECT_EQ(count, 0);
    EXPECT_NE(bytes, nullptr);
    FreeAndNull(bytes);
}

TEST(LQTextTest, HexDigitValue)
{
    struct Case
    {
        char c;
        int expected;
    };
    // The last value is negative where char is signed, so it must not be used directly as a table
    // index.
    const Case cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', 63}, {'\0', 63}, {'\xFF', 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(HexDigitValue(c.c), c.expected);
    }
}

TEST(LQTextTest, BytesToHexNeverOverruns)
{
    const uint8_t bytes[] = {0x0A, 0xFF, 0x10};
    char buffer[16];
    EXPECT_EQ(BytesToHex(bytes, 3, buffer, sizeof buffer, true), 6);
    EXPECT_STREQ(buffer, "0AFF10");
    EXPECT_EQ(BytesToHex(bytes, 3, buffer, sizeof buffer, false), 6);
    EXPECT_STREQ(buffer, "0aff10");

    std::memset(buffer, 'Z', sizeof buffer);
    // Five characters would fit beside the terminator, but a pair is never split, so only four are
    // written. The result counts characters without the terminator.
    EXPECT_EQ(BytesToHex(bytes, 3, buffer, 6, true), 4); // room for two pairs and the terminator
    EXPECT_STREQ(buffer, "0AFF");
    // The first byte past the size that was passed; the array itself is larger, so an overrun
    // would show here.
    EXPECT_EQ(buffer[6], 'Z');

    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(BytesToHex(bytes, 0, buffer, sizeof buffer, true), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(BytesToHex(bytes, 3, nullptr, 8, true), 0);
}

TEST(LQTextTest, FormatStringNeverOverruns)
{
    char buffer[8];
    std::memset(buffer, 'Z', sizeof buffer);
    // The full text "12-abcdef" has 9 characters. Size 5 leaves room for 4, and the result is the
    // number stored, where snprintf would return 9.
    EXPECT_EQ(FormatString(buffer, 5, "%d-%s", 12, "abcdef"), 4);
    EXPECT_STREQ(buffer, "12-a");
    EXPECT_EQ(buffer[5], 'Z');
    EXPECT_EQ(FormatString(buffer, sizeof buffer, "%d", 7), 1);
    EXPECT_STREQ(buffer, "7");
    EXPECT_EQ(FormatString(nullptr, 8, "x"), -1);
}

TEST(LQTextTest, StrDupPlacesTheCopyAtTheOffset)
{
    // A pointer that is neither null nor usable. It shows that StrDup sets the out itself, also in
    // the cases below where there is nothing to copy.
    char* copy = reinterpret_cast<char*>(0x1);
    // The 2 is extra room at the end and the 1 is the offset in front: 3 + 2 + 1 = 6, with one
    // more byte for the terminator.
    EXPECT_EQ(StrDup("abc", &copy, 2, 1), 6);
    ASSERT_NE(copy, nullptr);
    const char expected[7] = {0, 'a', 'b', 'c', 0, 0, 0}; // all seven bytes are readable
    EXPECT_EQ(std::memcmp(copy, expected, 7), 0);
    FreeAndNull(copy);

    EXPECT_EQ(StrDup("abc", &copy), 3);
    EXPECT_STREQ(copy, "abc");
    FreeAndNull(copy);

    copy = reinterpret_cast<char*>(0x1);
    // Empty text allocates nothing and gives null, so a caller can't take a null copy as a sign of
    // failure.
    EXPECT_EQ(StrDup("", &copy), 0);
    EXPECT_EQ(copy, nullptr);
    copy = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(StrDup(nullptr, &copy, 2, 1), 0);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(StrDup("abc", nullptr), 0);
}

TEST(LQTextTest, StrNDupCopiesAtMostN)
{
    char* copy = nullptr;
    // The limit is an upper bound: three characters are taken from six, and a text shorter than
    // the limit is copied whole. The copy is terminated either way.
    StrNDup("abcdef", 3, &copy);
    EXPECT_STREQ(copy, "abc");
    FreeAndNull(copy);
    StrNDup("ab", 5, &copy);
    EXPECT_STREQ(copy, "ab");
    FreeAndNull(copy);
    copy = reinterpret_cast<char*>(0x1);
    StrNDup(nullptr, 3, &copy);
    EXPECT_EQ(copy, nullptr);
    StrNDup("abc", 3, nullptr);
}

TEST(LQTextTest, CopyAndConcatenate)
{
    char buffer[16] = "xy";
    // The source comes first and the target second, the reverse of strcat. The result is not the
    // new length, which is 5.
    EXPECT_EQ(StrCat("abc", buffer), 4);
    EXPECT_STREQ(buffer, "xyabc");
    StrNCat("defgh", 2, buffer);
    EXPECT_STREQ(buffer, "xyabcde");
    StrCopy("q", buffer);
    EXPECT_STREQ(buffer, "q");

    char raw[4] = {'Z', 'Z', 'Z', 'Z'};
    StrNCopy("abcd", 3, raw); // no terminator when the source is long enough
    EXPECT_EQ(std::string(raw, 4), "abcZ");
    EXPECT_EQ(StrLen(nullptr), 0);
    EXPECT_EQ(StrLen("abc"), 3);
    EXPECT_EQ(StrCat(nullptr, buffer), 0);
}

TEST(LQTextTest, StrCutKeepsTheMiddle)
{
    char text[] = "abcdef";
    // The numbers are how much to remove at the front and at the back, not a start and a length:
    // one from "abcdef" at the front and two at the end leave "bcd".
    StrCut(text, 1, 2);
    EXPECT_STREQ(text, "bcd");
    // Compares all seven bytes of the array: the part freed behind the shortened text must be
    // zeroed, not merely cut off by a terminator.
    EXPECT_EQ(std::memcmp(text, "bcd\0\0\0", 7), 0);
    char all[] = "abc";
    // 2 + 1 covers the whole text, which leaves it empty.
    StrCut(all, 2, 1);
    EXPECT_EQ(std::memcmp(all, "\0\0\0", 4), 0);
    StrCut(nullptr, 1, 1);
}

TEST(LQTextTest, EqualityWithNulls)
{
    struct Case
    {
        const char* name;
        const char* a;
        const char* b;
        bool equal;
        int comparison;
        bool equalNoCase;
        int comparisonNoCase;
    };
    // Two nulls differ for StrEqual but match for StrEqualNoCase; a single null is unequal and
    // gives 1 on either side. Bytes compare as unsigned, so 0xE4 is above 'a'. In "aBcD" the exact
    // comparison stops at 'a' > 'A', the other only at 'd' < 'e'. '[' and '{' are 0x20 apart like
    // the two cases of a letter, yet must not be folded.
    const Case cases[] = {
        {"both null", nullptr, nullptr, false, 1, true, 0},
        {"first null", nullptr, "a", false, 1, false, 1},
        {"second null", "a", nullptr, false, 1, false, 1},
        {"same", "abc", "abc", true, 0, true, 0},
        {"case differs", "ABC", "abc", false, -1, true, 0},
        {"shorter", "ab", "abc", false, -1, false, -1},
        {"high byte is greater", "\xe4", "a", false, 1, false, 1},
        {"mixed case, then a difference", "aBcD", "AbCe", false, 1, false, -1},
        {"equal bytes, then a difference", "abX", "abY", false, -1, false, -1},
        {"brackets are no letters", "a[", "A{", false, 1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not a possible outcome, so the check shows that the comparison result is written even
        // when a text is null.
        int comparison = 99;
        EXPECT_EQ(StrEqual(c.a, c.b, &comparison), c.equal);
        EXPECT_EQ(comparison, c.comparison);
        comparison = 99;
        EXPECT_EQ(StrEqualNoCase(c.a, c.b, &comparison), c.equalNoCase);
        EXPECT_EQ(comparison, c.comparisonNoCase);
    }
    EXPECT_TRUE(StrNEqualNoCase("ABCx", "abcy", 3));
    EXPECT_FALSE(StrNEqualNoCase("ABCx", "abcy", 4));
    // Both texts end before the limit of 5, and ending together counts as equal.
    EXPECT_TRUE(StrNEqualNoCase("ab", "AB", 5));
    EXPECT_FALSE(StrNEqualNoCase(nullptr, "a", 1));
}

TEST(LQTextTest, Contains)
{
    EXPECT_TRUE(StrContains("hello", "ll", false));
    // With true the match must be at the very start: "ll" is inside "hello" but does not begin it.
    EXPECT_FALSE(StrContains("hello", "ll", true));
    EXPECT_TRUE(StrContains("hello", "he", true));
    EXPECT_FALSE(StrContains(nullptr, "he", false));
    EXPECT_FALSE(StrContains("hello", nullptr, false));
}

TEST(LQTextTest, NumbersFromText)
{
    // The fallback is used only for null or empty text. "x" has no digits and gives 0, not 7, and
    // parsing stops at the first character that doesn't belong to the number. A value too large
    // for int is held at its maximum.
    EXPECT_EQ(StrToInt("42", 7), 42);
    EXPECT_EQ(StrToInt("-3x", 7), -3);
    EXPECT_EQ(StrToInt("x", 7), 0);
    EXPECT_EQ(StrToInt("", 7), 7);
    EXPECT_EQ(StrToInt(nullptr, 7), 7);
    EXPECT_EQ(StrToInt("99999999999", 0), 2147483647);
    EXPECT_EQ(StrToInt64("-9000000000"), -9000000000LL);
    EXPECT_EQ(StrToInt64(nullptr), 0);
    EXPECT_DOUBLE_EQ(StrToDouble("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(StrToDouble(nullptr), 0.0);
}

TEST(LQTextTest, FileNamePart)
{
    struct Case
    {
        const char* name;
        const char* path;
        const char* expected;
    };
    // Either separator counts, and the last one decides. One in the first position does not cut,
    // so "/name" stays whole, the same rule SplitPath follows.
    const Case cases[] = {
        {"mixed separators", "a\\b/name.txt", "name.txt"},
        {"backslashes", "c:\\dir\\name.txt", "name.txt"},
        {"ends with separator", "x/", ""},
        {"no separator", "name", "name"},
        {"leading separator only", "/name", "/name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(GetFileNamePart(c.path), c.expected);
    }
    EXPECT_EQ(GetFileNamePart(nullptr), nullptr);
}

TEST(LQTextTest, DetectTextEncoding)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        int length;
        TextEncoding expected;
    };
    // The UTF-16 little-endian mark FF FE is also the start of the UTF-32 one, so the longer mark
    // has to be tested first. With only 3 of its 4 bytes given, the text counts as UTF-16. A
    // length of -1 means measuring up to the terminator; other negative lengths give None.
    const Case cases[] = {
        {"utf-32 le", "\xff\xfe\x00\x00", 4, TextEncoding::Utf32LittleEndian},
        {"utf-32 be", "\x00\x00\xfe\xff", 4, TextEncoding::Utf32BigEndian},
        {"utf-8 measured", "\xef\xbb\xbf", -1, TextEncoding::Utf8},
        {"utf-16 le", "\xff\xfe\x41\x00", 4, TextEncoding::Utf16LittleEndian},
        {"utf-16 be", "\xfe\xff", 2, TextEncoding::Utf16BigEndian},
        {"utf-32 le mark cut short", "\xff\xfe\x00\x00", 3, TextEncoding::Utf16LittleEndian},
        {"utf-8 mark cut short", "\xef\xbb", 2, TextEncoding::None},
        {"other negative length", "\xef\xbb\xbf", -5, TextEncoding::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectTextEncoding(reinterpret_cast<const uint8_t*>(c.bytes), c.length), c.expected);
    }
    EXPECT_EQ(DetectTextEncoding(nullptr, 4), TextEncoding::None);
}

} // namespace
