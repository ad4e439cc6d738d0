/*
 * Checks the conversions between UTF-8 and UTF-16, the reader of code point digits and the test
 * for well-formed UTF-8, partly with tables of worked cases and partly with random input. The
 * converters hand back heap buffers, so results pass through TakeUnits or TakeText, which copy and
 * free them, or are freed by hand with FreeAndNull. ReferenceUnits models the decoder: its full
 * output is compared with the counted form, and ReferenceDecode cuts it at the first zero unit for
 * the terminated form. The random generators start from fixed seeds, so a failing round comes back
 * in the next run.
 */
#include "common/text/LQUnicode.h"
#include "common/text/LQText.h"

#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// The text is copied before the buffer is freed, and a null result turns into "<null>", so a
// comparison fails with a readable message instead of reading through null. The copy stops at the
// first zero unit. The pointer comes by value, so the caller must not use its own variable
// afterwards.
std::u16string TakeUnits(char16_t* units)
{
    std::u16string text = units == nullptr ? u"<null>" : std::u16string(units);
    FreeAndNull(units);
    return text;
}

// An allocated but empty result gives "", which stays distinct from the "<null>" of a null one;
// the encoding cases rely on that difference.
std::string TakeText(char* text)
{
    std::string result = text == nullptr ? "<null>" : std::string(text);
    FreeAndNull(text);
    return result;
}

// The decoding rules spelled out one byte at a time, to compare the fast decoder with.
std::u16string ReferenceUnits(const std::string& bytes)
{
    std::u16string out;
    size_t n = bytes.size();
    // Without the cast, a signed char 0xC3 would widen to 0xFFFFFFC3 and miss its branch below.
    auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    for (size_t i = 0; i < n;) {
        uint32_t lead = at(i);
        if (lead < 0xC0) {
            // ASCII and stray continuation bytes both end here as one unit each. Going through
            // int8_t extends the sign, so 0x41 stays 0x0041 while 0x80 becomes 0xFF80.
            out += static_cast<char16_t>(static_cast<int8_t>(lead));
            i += 1;
        } else if (lead < 0xE0) {
            // A sequence cut by the end gives no unit and ends the decoding, so "A\xC3" is just
            // "A".
            if (i + 1 >= n)
                break;
            // The second byte is not checked to be a continuation byte; only its low six bits
            // count. C3 A9 gives (3 << 6) | 0x29 = 0x00E9.
            out += static_cast<char16_t>(((lead & 0x1F) << 6) | (at(i + 1) & 0x3F));
            i += 2;
        } else {
            // The four-byte reading needs all four bytes present and a value from 0x10000 to
            // 0x10FFFF. Otherwise control falls through to the three-byte reading, which leaves
            // the fourth byte to be decoded on its own.
            if (lead >= 0xF0 && lead < 0xF8 && i + 3 < n) {
                uint32_t code = ((lead & 7) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) |
                                (at(i + 3) & 0x3F);
                if (code >= 0x10000 && code <= 0x10FFFF) {
                    // F0 9F 98 80 gives the code 0x1F600. Less 0x10000 that is 0xF600, whose upper
                    // ten bits 0x3D make the unit D83D and whose lower ten bits 0x200 make DE00.
                    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
                    i += 4;
                    continue;
                }
            }
            if (i + 2 >= n)
                break;
            // The cast to 16 bits keeps only the low four bits of the lead, so leads from F0 up
            // are read as if they were three-byte leads. F5 80 80 gives 0xF5000, cut to 0x5000,
            // and F0 9F 98 gives 0x07D8.
            out += static_cast<char16_t>((lead << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F));
            i += 3;
        }
    }
    return out;
}

std::u16string ReferenceDecode(const std::string& bytes)
{
    // A decoded unit 0 ends the text as the caller sees it.
    const std::u16string out = ReferenceUnits(bytes);
    // With no zero unit, find gives npos and substr keeps the whole text. A zero can arise without
    // a zero byte: C0 80 decodes to unit 0.
    return out.substr(0, out.find(u'\0'));
}

TEST(LQUnicodeTest, Utf8ToUtf16Decodes)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // The expected units follow ReferenceUnits, malformed input included: nothing is replaced by
    // U+FFFD and nothing makes the call fail. The long run has 20 ASCII bytes, so its two-byte
    // character lies beyond the first 16-byte block.
    const Case cases[] = {
        {"three-byte character", "\xE4\xB8\xAD", u"\x4E2D"},
        {"ASCII and two-byte character", "A\xC3\xA9", u"\x0041\x00E9"},
        {"stray continuation bytes", "\x80x\xBF", u"\xFF80x\xFFBF"},
        {"four-byte character as a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"last plane character", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"two-byte sequence cut by the terminator", "A\xC3", u"A"},
        {"three-byte sequence cut by the terminator", "ab\xE4\xB8", u"ab"},
        {"four-byte sequence cut short keeps the three-byte reading", "\xF0\x9F\x98", u"\x07D8"},
        {"beyond U+10FFFF keeps the three-byte reading", "\xF5\x80\x80\x80", u"\x5000\xFF80"},
        {"lone surrogate in three bytes", "\xED\xA0\xBD", u"\xD83D"},
        {"long ASCII run then a character", "0123456789abcdefghij\xC3\xA9tail",
         u"0123456789abcdefghij\x00E9tail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TakeUnits(Utf8ToUtf16(c.bytes.c_str())), c.expected);
    }
}

TEST(LQUnicodeTest, Utf8ToUtf16GivesNullForNothing)
{
    // Empty text gives null just as null does, so callers cannot tell the two apart, and the
    // random tests below must treat empty input separately.
    EXPECT_EQ(Utf8ToUtf16(nullptr), nullptr);
    EXPECT_EQ(Utf8ToUtf16(""), nullptr);
}

TEST(LQUnicodeTest, Utf8ToUtf16ZeroesTheRestOfItsBlock)
{
    // 3 bytes give a block of 7 units: two for the text, five zeros.
    char16_t* units = Utf8ToUtf16("A\xC3\xA9");
    ASSERT_NE(units, nullptr);
    // Index 2 is the terminator and 3 to 6 are the unused rest. The loop reads up to index 6, so
    // it depends on the block being no smaller than 7 units.
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(units[i], 0) << "unit " << i;
    FreeAndNull(units);
}

TEST(LQUnicodeTest, Utf16ToUtf8Encodes)
{
    struct Case
    {
        const char* name;
        std::u16string units;
        int count;
        std::string expected;
    };
    // A surrogate without its partner is encoded alone in three bytes, and the count decides what
    // counts as a partner: D83D DE00 with count 1 gives only ED A0 BD. The literals with "A" are
    // split because a \x escape swallows all the hex digits that follow it. Zero units still give
    // an allocated empty text, not null.
    const Case cases[] = {
        {"ASCII", u"\x0041", 1, "A"},
        {"two bytes", u"\x00E9", 1, "\xC3\xA9"},
        {"three bytes", u"\x4E2D", 1, "\xE4\xB8\xAD"},
        {"euro sign", u"\x20AC", 1, "\xE2\x82\xAC"},
        {"surrogate pair", u"\xD83D\xDE00", 2, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", u"\xD83D", 1, "\xED\xA0\xBD"},
        {"lone low surrogate", u"\xDE00", 1, "\xED\xB8\x80"},
        {"high surrogate before ASCII",
         u"\xD83D"
         u"A",
         2,
         "\xED\xA0\xBD"
         "A"},
        {"count ends inside a pair", u"\xD83D\xDE00", 1, "\xED\xA0\xBD"},
        {"count shorter than the text", u"abcdef", 3, "abc"},
        {"long ASCII run then a character", u"0123456789abcdefghij\x00E9", 21,
         "0123456789abcdefghij\xC3\xA9"},
        {"no units", u"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TakeText(Utf16ToUtf8(c.units.c_str(), c.count, 0)), c.expected);
    }
}

TEST(LQUnicodeTest, Utf16ToUtf8LeavesZeroedRoom)
{
    char* text = Utf16TextToUtf8Room(u"ab", 5);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ab");
    // Two bytes of text, one terminator and five bytes of room make eight, so indexes 2 to 7 must
    // be zero.
    for (int i = 2; i < 2 + 1 + 5; ++i)
        EXPECT_EQ(text[i], 0) << "byte " << i;
    FreeAndNull(text);
    EXPECT_EQ(TakeText(Utf16TextToUtf8(u"x\xD83D\xDE00y")), "x\xF0\x9F\x98\x80y");
}

TEST(LQUnicodeTest, NullArgumentsGiveNull)
{
    // A null text, a negative count and a negative third argument each make the call give null
    // rather than an empty text.
    EXPECT_EQ(Utf16ToUtf8(nullptr, 3, 0), nullptr);
    EXPECT_EQ(Utf16ToUtf8(u"ab", -1, 0), nullptr);
    EXPECT_EQ(Utf16ToUtf8(u"ab", 2, -1), nullptr);
    EXPECT_EQ(Utf16TextToUtf8(nullptr), nullptr);
    EXPECT_EQ(Utf16TextToUtf8Room(nullptr, 4), nullptr);
    // There is no result to compare; the call passes by returning without writing through the null
    // destination.
    DuplicateWideText(u"x", nullptr);
}

TEST(LQUnicodeTest, DuplicateWideTextCopies)
{
    // The variable starts as a non-null value that was never allocated, so the checks below can
    // only pass if the function writes it. Starting from null would hide a missing write in the
    // null-source case.
    char16_t* copy = reinterpret_cast<char16_t*>(uintptr_t{0xDEADBEEF});
    DuplicateWideText(u"h\xE9llo", &copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::u16string(copy), u"h\xE9llo");
    FreeAndNull(copy);
    copy = reinterpret_cast<char16_t*>(uintptr_t{0xDEADBEEF});
    DuplicateWideText(nullptr, &copy);
    EXPECT_EQ(copy, nullptr);
}

// Arbitrary bytes, weighted towards the lead and continuation bytes where the rules differ.
std::string RandomBytes(std::mt19937& random)
{
    // The table has 16 entries to match the % 16 in the loop below; change both together.
    static const uint8_t kInteresting[] = {'a',  0x7F, 0x80, 0xBF, 0xC0, 0xC3, 0xDF, 0xE0,
                                           0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF7, 0xF8, 0xFF};
    // The length runs from 0 to 39, so a text may be empty and the caller has to skip it.
    std::string bytes(random() % 40, 'x');
    for (char& b : bytes) {
        uint32_t pick = random();
        // One byte in three comes from the table and the rest run from 1 to 255. Zero is left out
        // because c_str() would end the text there while ReferenceDecode would go on by size. The
        // shift takes the value from other bits than those that made the choice.
        b = static_cast<char>(pick % 3 == 0 ? kInteresting[(pick >> 8) % 16] : 1 + (pick >> 8) % 255);
    }
    return bytes;
}

TEST(LQUnicodeTest, Utf8ToUtf16MatchesTheRulesOnArbitraryBytes)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = RandomBytes(random);
        // The decoder gives null for an empty text, which TakeUnits would turn into "<null>" and
        // so differ from the model's empty string.
        if (bytes.empty())
            continue;
        SCOPED_TRACE(round);
        ASSERT_EQ(TakeUnits(Utf8ToUtf16(bytes.c_str())), ReferenceDecode(bytes));
    }
}

TEST(LQUnicodeTest, AnyUnitsSurviveTheWayThereAndBack)
{
    // Lone surrogates included: their 3-byte form decodes to the same unit.
    std::mt19937 random(99);
    for (int round = 0; round < 20000; ++round) {
        std::u16string units(random() % 24, u'x');
        for (char16_t& unit : units) {
            uint32_t pick = random();
            // A quarter of the units are surrogates, D800 to DFFF, so pairs and lone halves both
            // turn up. The others run from 1 to 0xFFFF; a zero would end the text on the way back.
            unit = static_cast<char16_t>(pick % 4 == 0 ? 0xD800 + (pick >> 8) % 0x800
                                                       : 1 + (pick >> 8) % 0xFFFF);
        }
        SCOPED_TRACE(round);
        char* text = Utf16ToUtf8(units.c_str(), static_cast<int>(units.size()), 0);
        ASSERT_NE(text, nullptr);
        // Encoding no units gives an allocated empty text, but decoding that text gives null, so
        // the way back is skipped for it.
        std::u16string back = units.empty() ? u"" : TakeUnits(Utf8ToUtf16(text));
        FreeAndNull(text);
        ASSERT_EQ(back, units);
    }
}

// Long texts of every script, with a slip now and then: the decoder takes them 16 bytes at
// a time where it can and character by character where it cannot, and both must follow
// the rules, at every place a block can start.
std::string MixedTextWithSlips(std::mt19937& random, size_t characters)
{
    // The order matters: entries 0 to 10 are whole characters and 11 to 21 are slips, and the
    // choice of kind below relies on those two groups of 11. The 16-digit piece fills a whole
    // block with ASCII. No piece holds a zero byte, though C0 80, E0 80 80 and the start of F0 80
    // 80 80 decode to unit 0.
    static const char* const kPieces[] = {
        "a", "Zq", " ", "\xC3\xA9", "\xD0\x96", "\xE4\xB8\xAD", "\xE3\x81\x82", "\xEA\xB0\x80",
        "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "0123456789abcdef",
        // slips: stray continuations, cut sequences, 4-byte leads of no character, leads
        // from F8, overlong zeros
        "\x80", "\xBF\xBF", "\xC3", "\xE4\xB8", "\xF0\x9F\x98", "\xF5\x80\x80\x80", "\xF0\x80\x80\x80",
        "\xF8\x88\x80\x80", "\xFF", "\xC0\x80", "\xE0\x80\x80"};
    std::string text;
    for (size_t i = 0; i < characters; ++i) {
        const uint32_t pick = random();
        // Mostly characters, in runs of one kind; a slip in about one piece of forty.
        const size_t kind = pick % 40 == 0 ? 11 + (pick >> 8) % 11 : (pick >> 8) % 11;
        text += kPieces[kind];
    }
    return text;
}

TEST(LQUnicodeTest, LongMixedTextMatchesTheRulesInBothForms)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        const std::string text = MixedTextWithSlips(random, 20 + random() % 400);
        SCOPED_TRACE(round);
        // The terminated form is read only up to the first zero unit, hence the shortened model
        // here and the full one for the counted form below.
        ASSERT_EQ(TakeUnits(Utf8ToUtf16(text.c_str())), ReferenceDecode(text));
        int count = -1;
        char16_t* units = Utf8ToUtf16Counted(text.data(), static_cast<int>(text.size()), &count);
        ASSERT_NE(units, nullptr);
        const std::u16string expected = ReferenceUnits(text);
        EXPECT_EQ(std::u16string(units, static_cast<size_t>(count)), expected);
        EXPECT_EQ(units[count], 0) << "terminator";
        FreeAndNull(units);
    }
}

TEST(LQUnicodeTest, CountedFormTakesTheLengthAndAnswersTheUnits)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int length;
        std::u16string expected;
    };
    // Here the length rules, not a terminator: a zero byte in the middle becomes a unit, and a
    // character that the length cuts is dropped. The strings with zeros need their explicit size,
    // since a plain literal would stop at the zero.
    const Case cases[] = {
        {"three-byte character", "\xE4\xB8\xAD", 3, u"\x4E2D"},
        {"length short of the text", "abc", 2, u"ab"},
        {"character cut by the length", "A\xC3\xA9", 2, u"A"},
        {"zero bytes are units", std::string("a\0b", 3), 3, std::u16string(u"a\0b", 3)},
        {"surrogate pair", "\xF0\x9F\x98\x80", 4, u"\xD83D\xDE00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        char16_t* units = Utf8ToUtf16Counted(c.bytes.data(), c.length, &count);
        ASSERT_NE(units, nullptr);
        // The string is built from the count because reading to the first zero would lose the "b"
        // of "a\0b".
        EXPECT_EQ(std::u16string(units, static_cast<size_t>(count)), c.expected);
        EXPECT_EQ(units[count], 0);
        FreeAndNull(units);
    }
    const int lengths[] = {0, -1};
    for (int length : lengths) {
        // Starting from 7 shows that a refused length still writes 0 to the count.
        int count = 7;
        EXPECT_EQ(Utf8ToUtf16Counted("abc", length, &count), nullptr);
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(Utf8ToUtf16Counted(nullptr, 3, nullptr), nullptr);
    char16_t* units = Utf8ToUtf16Counted("abc", 3, nullptr); // the count is optional
    EXPECT_EQ(TakeUnits(units), u"abc");
}

TEST(LQUnicodeTest, ReadCodePointDigitsReadsAReferencesNumberAndStopsBeforeOverflow)
{
    struct Case
    {
        const char* digits;
        bool hexadecimal;
        uint32_t expected;
    };
    // kBeyondCodePoints answers both for a value above 0x10FFFF and for digits that make no
    // number, including none at all. 1114111 is 0x10FFFF, the last value accepted; the next one is
    // refused.
    const Case cases[] = {
        {"65", false, 65},
        {"0000000000000000000000065", false, 65}, // leading zeros never overflow
        {"1114111", false, 0x10FFFF},
        {"1114112", false, kBeyondCodePoints},
        {"99999999999999999999", false, kBeyondCodePoints}, // would wrap a 32-bit number
        {"10fFfF", true, 0x10FFFF},
        {"110000", true, kBeyondCodePoints},
        {"1a", false, kBeyondCodePoints}, // a letter is no decimal digit
        {"g", true, kBeyondCodePoints},
        {"", true, kBeyondCodePoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(ReadCodePointDigits(c.digits, std::char_traits<char>::length(c.digits), c.hexadecimal),
                  c.expected);
    }
    EXPECT_EQ(ReadCodePointDigits(nullptr, 3, false), kBeyondCodePoints);
    EXPECT_EQ(ReadCodePointDigits("123", 2, false), 12u); // only the given length
}

TEST(LQUnicodeTest, WellFormedUtf8IsTold)
{
    struct Case
    {
        const char* m_name;
        std::string m_bytes;
        bool m_wellFormed;
    };
    // The check is stricter than the decoder, which gives units for lone surrogates and stray
    // continuation bytes. The edges are U+0080, U+07FF, U+0800, U+D7FF and U+10FFFF. E0 9F BF is
    // overlong because it spells U+07FF, which fits in two bytes, and F4 90 80 80 would be
    // 0x110000.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII with a zero byte", std::string("a\0b", 3), true},
        {"two, three and four bytes", "\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", true},
        {"the edges", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF", true},
        {"a stray continuation byte", "a\x80", false},
        {"an overlong two-byte form", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x9F\xBF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lead byte F5", "\xF5\x80\x80\x80", false},
        {"cut short", "\xE4\xB8", false},
        {"a continuation missing inside", "\xE4\x41\xAD", false},
        {"code page 936 text", "\xD6\xD0\xCE\xC4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWellFormedUtf8(c.m_bytes.data(), c.m_bytes.size()), c.m_wellFormed) << c.m_name;
    // Null bytes count as well formed even with a length of 4, so the pointer must be tested
    // before the length is used.
    EXPECT_TRUE(IsWellFormedUtf8(nullptr, 4));
}

} // namespace
