/*
 * Checks the Base64 decoder against fixed examples, against a plain encoder written here, and with
 * input and output in one buffer. The decoder skips every character outside its alphabet, '='
 * included, so line ends and stray padding may stand anywhere. Its last argument chooses the 64th
 * character. It returns the byte count and writes a 0 byte after the data, so an output buffer
 * needs room for one byte more than the data.
 */
#include "resource/module/Base64Decode.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Decode(const std::string& text, char lastChar)
{
    // Decoding never makes text longer, so its size plus one holds the bytes and the closing 0.
    // The filler 0xAB makes sure that the 0 found there was written by the decoder.
    std::vector<unsigned char> output(text.size() + 1, 0xAB);
    const int count = Base64Decode(text.c_str(), output.data(), lastChar);
    EXPECT_GE(count, 0);
    EXPECT_EQ(output[static_cast<size_t>(count)], 0) << "a 0 byte follows the bytes";
    return std::string(reinterpret_cast<const char*>(output.data()), static_cast<size_t>(count));
}

// The standard encoding, with padding, written out plainly as the reference.
std::string EncodeReference(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t left = bytes.size() - at;
        // Packs up to three bytes into 24 bits and reads them as four 6-bit indices. "AB" gives
        // 0x414200, the indices 16, 20 and 8, and so "QUI=".
        uint32_t group = static_cast<uint8_t>(bytes[at]) << 16;
        if (left > 1)
            group |= static_cast<uint8_t>(bytes[at + 1]) << 8;
        if (left > 2)
            group |= static_cast<uint8_t>(bytes[at + 2]);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

} // namespace

TEST(Base64DecodeTest, DecodesGroupsAndPartialEnds)
{
    struct Case
    {
        const char* name;
        const char* text;
        char lastChar;
        std::string expected;
    };
    // Left-over bits that fill no byte are dropped: "Q" carries 6 bits and gives nothing, and
    // "+++" carries 18 and gives two bytes. In "QU\r\nJ=D\n" the '=' does not end the text; the D
    // after it still completes the group.
    const Case cases[] = {
        {"full group", "QUJD", '/', "ABC"},
        {"padded pair", "QUI=", '/', "AB"},
        {"unpadded pair", "QUI", '/', "AB"},
        {"one character", "Q", '/', ""},
        {"empty", "", '/', ""},
        {"line breaks and padding inside", "QU\r\nJ=D\n", '/', "ABC"},
        {"every class skipped", " \t!=@QUJD~\x80\xff", '/', "ABC"},
        {"64th character", "//8=", '/', "\xff\xff"},
        {"other 64th character", "--8=", '-', "\xff\xff"},
        {"'/' skipped with another 64th", "/QUJD/", '-', "ABC"},
        {"62nd character", "+++", '/', "\xfb\xef"},
        {"python vector", "aGVsbG8gd29ybGQ=", '/', "hello world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.text, c.lastChar), c.expected);
    }
    unsigned char output[1] = {0xAB};
    EXPECT_EQ(Base64Decode(nullptr, output, '/'), 0);
    EXPECT_EQ(output[0], 0);
    EXPECT_EQ(Base64Decode("QUJD", nullptr, '/'), 0);
}

// Random blocks of every length class, encoded by the reference and broken by line ends
// and stray '=' signs, decode to themselves.
TEST(Base64DecodeTest, RandomBlocksMatchTheStandardEncoding)
{
    // A fixed seed makes each run use the same blocks, so a failing block number can be
    // reproduced.
    std::mt19937 random(12345);
    for (int block = 0; block < 10000; ++block) {
        std::string bytes(random() % 200, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        std::string text = EncodeReference(bytes);
        // The first break lands in front of the first character, the others after random steps, so
        // breaks also fall inside groups.
        for (size_t at = 0; at < text.size(); at += 1 + random() % 77)
            text.insert(at, random() % 2 != 0 ? "\r\n" : "=");
        ASSERT_EQ(Decode(text, '/'), bytes) << "block " << block;
    }
}

// In place works because four characters yield at most three bytes, so writing never overtakes
// reading. The skipped characters only widen the gap.
TEST(Base64DecodeTest, DecodesInPlace)
{
    char text[] = "aGVs\nbG8g=d29y bGQ=";
    const int count = Base64Decode(text, reinterpret_cast<unsigned char*>(text), '/');
    EXPECT_EQ(std::string(text, static_cast<size_t>(count)), "hello world");
    EXPECT_EQ(text[count], '\0');
}
