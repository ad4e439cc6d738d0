/*
 * Checks three ways of turning bytes into text: Base64 with a selectable last character, padding
 * and line breaks, hexadecimal with the low nibble first, and a base-32 form. The Base64 tests
 * mostly go through the helper Encode, which allocates exactly what Base64EncodedSize asks for and
 * so tests that size and the encoder against each other. A second, deliberately simple encoder,
 * ReferenceEncode, supplies the expected text for a sweep over many lengths and options. The
 * remaining tests cover output that is too small, null or empty input and sizes that do not fit in
 * an int.
 */
#include "common/text/LQByteEncoding.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Encode(const std::string& bytes, char lastChar, Base64Padding padding, int lineLength)
{
    // The size includes the terminator, so one padded group needs 5 bytes. Input whose size is
    // refused with 0 must not come through here, because out would be empty and out[written]
    // outside it.
    size_t size = Base64EncodedSize(static_cast<int>(bytes.size()), padding, lineLength);
    // Filling with 'Z' makes a missing terminator visible, since a fresh vector would otherwise
    // hold zeros already.
    std::vector<char> out(size, 'Z');
    int written = Base64Encode(bytes.data(), static_cast<int>(bytes.size()), out.data(), out.size(), lastChar,
                               padding, lineLength);
    EXPECT_EQ(static_cast<size_t>(written) + 1, size);
    EXPECT_EQ(out[written], '\0');
    return std::string(out.data(), static_cast<size_t>(written));
}

// The encoding rules spelled out bit by bit, with a running line count.
std::string ReferenceEncode(const std::string& bytes, char lastChar, bool pad, int lineLength)
{
    // These 63 characters stand for the values 0 to 62, and lastChar becomes the one for 63.
    std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    alphabet += lastChar;
    std::string out;
    // Rounds down to whole groups of three bytes: 8 bytes give 6, leaving a rest of 2.
    size_t full = bytes.size() / 3 * 3;
    int count = 0;
    for (size_t i = 0; i < full; i += 3) {
        // The casts to uint8_t matter where char is signed: a byte such as 0xFF would be widened
        // to -1 and its set bits would spill over the other two bytes.
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += alphabet[(v >> shift) & 63];
        count += 4;
        // The length is tested after a whole group, so a group is not split and a line may run
        // over: with a limit of 6 the break comes after 8 characters. A break also follows a full
        // last line, but none is added after the incomplete group below.
        if (lineLength > 0 && count >= lineLength) {
            out += "\r\n";
            count = 0;
        }
    }
    size_t rest = bytes.size() - full;
    if (rest > 0) {
        uint32_t v = (uint8_t(bytes[full]) << 16) | (rest == 2 ? uint8_t(bytes[full + 1]) << 8 : 0);
        // A rest of one byte yields two characters and a rest of two yields three. For "f", 0x66
        // is followed by zero bits, giving the values 25 and 32, so "Zg"; padding then adds 3 - 1
        // = 2 equal signs.
        for (size_t k = 0; k <= rest; ++k)
            out += alphabet[(v >> (18 - 6 * k)) & 63];
        if (pad)
            out.append(3 - rest, '=');
    }
    return out;
}

TEST(LQByteEncodingTest, Base64EncodesTheStandardVectors)
{
    struct Case
    {
        const char* input;
        const char* padded;
        const char* unpadded;
    };
    // The lengths 0 to 6 run through each possible remainder of a division by 3, and the longest
    // result, 8 characters, stays far below the line length of 76.
    const Case cases[] = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg==", "Zm9vYg"},
        {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Encode(c.input, '/', Base64Padding::Add, 76), c.padded);
        EXPECT_EQ(Encode(c.input, '/', Base64Padding::Omit, 76), c.unpadded);
    }
}

TEST(LQByteEncodingTest, Base64BreaksLines)
{
    struct Case
    {
        const char* name;
        size_t bytes;
        int lineLength;
        std::string expected; // 'x' stands for any encoded character
    };
    // 57 bytes are 19 groups and so exactly 76 characters, which fills a line and earns the break
    // at the very end. With 9 bytes and a limit of 6, the count is 4, then 8, so the break falls
    // after the second group and the last 4 characters stand alone.
    const Case cases[] = {
        {"one line exactly ends in a break", 57, 76, std::string(76, 'x') + "\r\n"},
        {"one byte more", 58, 76, std::string(76, 'x') + "\r\nxx=="},
        {"line length 0 never breaks", 300, 0, std::string(400, 'x')},
        {"negative line length never breaks", 30, -4, std::string(40, 'x')},
        {"a length that is no multiple of 4", 9, 6, "xxxxxxxx\r\nxxxx"},
        {"short of one line", 54, 76, std::string(72, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Encode(std::string(c.bytes, '\x5A'), '/', Base64Padding::Add, c.lineLength);
        // Break and padding characters are left as they are, so the comparison checks the layout
        // alone and not the encoded values.
        for (char& ch : text)
            if (ch != '\r' && ch != '\n' && ch != '=')
                ch = 'x';
        EXPECT_EQ(text, c.expected);
    }
}

TEST(LQByteEncodingTest, Base64TakesTheLastCharacterAsAParameter)
{
    EXPECT_EQ(Encode("\xFF\xFF\xFF", '/', Base64Padding::Add, 0), "////");
    EXPECT_EQ(Encode("\xFF\xFF\xFF", '-', Base64Padding::Add, 0), "----");
    // These bytes split into four values of 62. They must stay "+", because the parameter replaces
    // the character for 63 and no other.
    EXPECT_EQ(Encode("\xFB\xEF\xBE", '-', Base64Padding::Add, 0), "++++");
    EXPECT_EQ(Encode("\xFF", '_', Base64Padding::Omit, 0), "_w");
}

TEST(LQByteEncodingTest, Base64MatchesTheRulesForEveryShape)
{
    std::string bytes;
    // The factor 37 is odd, so the 200 bytes are all different modulo 256 and include many above
    // 0x7F.
    for (int i = 0; i < 200; ++i)
        bytes += static_cast<char>(i * 37 + 11);
    // The 6 is the one length here that is not a multiple of 4; 0 turns breaks off.
    const int lineLengths[] = {0, 4, 6, 8, 64, 76};
    for (size_t length = 0; length <= bytes.size(); ++length) {
        for (int lineLength : lineLengths) {
            for (bool pad : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << length << " bytes, line " << lineLength << ", pad " << pad);
                std::string input = bytes.substr(0, length);
                ASSERT_EQ(Encode(input, '-', pad ? Base64Padding::Add : Base64Padding::Omit, lineLength),
                          ReferenceEncode(input, '-', pad, lineLength));
            }
        }
    }
}

TEST(LQByteEncodingTest, Base64RefusesWhatDoesNotFit)
{
    char out[8];
    std::memset(out, 'Z', sizeof out);
    // Padded, "foob" takes 8 characters and a terminator, one byte more than there is. The refusal
    // still leaves an empty text in the output. Without padding 6 + 1 = 7 bytes are needed, which
    // fits a limit of 7 exactly.
    EXPECT_EQ(Base64Encode("foob", 4, out, 8, '/', Base64Padding::Add, 0), 0);
    EXPECT_STREQ(out, "");
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(Base64Encode("foob", 4, out, 7, '/', Base64Padding::Omit, 0), 6);
    EXPECT_STREQ(out, "Zm9vYg");

    struct Case
    {
        const char* name;
        const void* bytes;
        int length;
    };
    const Case cases[] = {{"no bytes", "abc", 0}, {"negative length", "abc", -3}, {"null bytes", nullptr, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(out, 'Z', sizeof out);
        EXPECT_EQ(Base64Encode(c.bytes, c.length, out, sizeof out, '/', Base64Padding::Add, 76), 0);
        EXPECT_STREQ(out, "");
    }
    EXPECT_EQ(Base64Encode("abc", 3, nullptr, 8, '/', Base64Padding::Add, 76), 0);
}

// Sizes near INT_MAX bytes once wrapped on the 32-bit target (INT_MAX bytes in lines of one
// group answered 1); what cannot be counted in an int answers 0 at either word size.
TEST(LQByteEncodingTest, Base64EncodedSizeRefusesTextsBeyondIntMax)
{
    struct Case
    {
        const char* name;
        int length;
        Base64Padding padding;
        int lineLength;
        size_t expected;
    };
    // Sizes include the terminator. 1610612733 bytes are 536870911 groups, so 2147483644
    // characters and a size of 2147483645; one more group passes INT_MAX. With lines of 4, each
    // group costs 6 characters because of its break: 300000000 bytes need 600000001, while
    // 1200000000 would need over 2.4 billion.
    const Case cases[] = {
        {"INT_MAX bytes in one-group lines", INT_MAX, Base64Padding::Add, 1, 0},
        {"INT_MAX bytes on one line", INT_MAX, Base64Padding::Omit, 0, 0},
        {"the most whole groups on one line", 1610612733, Base64Padding::Add, 0, 2147483645},
        {"one group more", 1610612736, Base64Padding::Add, 0, 0},
        {"short lines that fit", 300000000, Base64Padding::Add, 4, 600000001},
        {"short lines that do not", 1200000000, Base64Padding::Add, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Base64EncodedSize(c.length, c.padding, c.lineLength), c.expected);
    }
    // The bytes are not read: the size is refused first, whatever room the caller claims.
    char out[8];
    EXPECT_EQ(Base64Encode("abc", INT_MAX, out, SIZE_MAX, '/', Base64Padding::Add, 1), 0);
    EXPECT_STREQ(out, "");
}

TEST(LQByteEncodingTest, BytesToHexLowFirstPutsTheLowNibbleFirst)
{
    const uint8_t bytes[] = {0x1F, 0xA0};
    char out[6] = "ZZZZZ";
    // 0x1F becomes "F1" and 0xA0 becomes "0A". The remaining 'Z' shows that exactly four
    // characters are written and no terminator is added.
    EXPECT_EQ(BytesToHexLowFirst(bytes, 2, out, 4), out);
    EXPECT_STREQ(out, "F10AZ");
    char small[4] = "ZZZ";
    // Three characters have room for one whole byte. The second byte is left out entirely rather
    // than cut in half, so the third character keeps its 'Z'.
    BytesToHexLowFirst(bytes, 2, small, 3);
    EXPECT_STREQ(small, "F1Z");
    BytesToHexLowFirst(nullptr, 2, small, 3);
    EXPECT_STREQ(small, "F1Z");
}

TEST(LQByteEncodingTest, BytesToBase32)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    // Bits are taken from the high end, five at a time, with a to z for 0 to 25 and 0 to 5 for 26
    // to 31. 0xFF gives 31, '5', and the remaining 111 counts as 7, 'h', instead of being moved up
    // to 28. For 0x80 0x01 the groups are 16, 0, 0 and a last single bit 1: "qaab".
    const Case cases[] = {
        {"one byte leaves 3 bits, not shifted", {0xFF}, "5h"},
        {"sixteen bytes",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         "aaaqeayeaudaocajbifqydiobh"},
        {"five bytes leave nothing", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "55555555"},
        {"two bytes leave 1 bit", {0x80, 0x01}, "qaab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char out[32];
        int written = BytesToBase32(c.bytes.data(), static_cast<int>(c.bytes.size()), out, sizeof out);
        // Uses the returned count, so the check does not depend on a terminator.
        EXPECT_EQ(std::string(out, static_cast<size_t>(written)), c.expected);
    }
    const uint8_t bytes[] = {0xFF, 0xFF};
    char out[4] = "ZZZ";
    // Sixteen bits need four characters and there is room for three. Unlike Base64Encode, the
    // refusal leaves the output untouched.
    EXPECT_EQ(BytesToBase32(bytes, 2, out, 3), 0);
    EXPECT_STREQ(out, "ZZZ");
    EXPECT_EQ(BytesToBase32(nullptr, 2, out, 3), 0);
    EXPECT_EQ(BytesToBase32(bytes, 2, nullptr, 8), 0);
}

} // namespace
