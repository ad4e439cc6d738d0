#include "common/text/LQMD5.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Vector
{
    const char* input;
    const char* digest;
};
// The test suite of RFC 1321.
constexpr Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

std::string Finish(MD5Context* context, MD5TextForm form)
{
    char text[kMD5TextSize];
    std::memset(text, 'Z', sizeof text);
    MD5FinishText(context, text, sizeof text, form);
    return text;
}

std::string HashInChunks(const std::string& input, size_t chunk)
{
    MD5Context* context = MD5Create(nullptr, 0);
    for (size_t at = 0; at < input.size(); at += chunk)
        MD5Update(context, input.data() + at, std::min(chunk, input.size() - at));
    return Finish(context, MD5TextForm::HexLower);
}

TEST(LQMD5Test, DigestsTheRfcVectors)
{
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.input);
        EXPECT_EQ(Finish(MD5Create(v.input, std::strlen(v.input)), MD5TextForm::HexLower), v.digest);
        MD5Context* context = MD5Create(nullptr, 0);
        MD5UpdateText(context, v.input);
        EXPECT_EQ(Finish(context, MD5TextForm::HexLower), v.digest);
    }
}

TEST(LQMD5Test, ChunkingDoesNotChangeTheDigest)
{
    // Chunks just below, at and above the block size cross every buffering path.
    const size_t chunks[] = {1, 63, 64, 65};
    for (const Vector& v : kVectors) {
        for (size_t chunk : chunks) {
            SCOPED_TRACE(testing::Message() << v.input << " in chunks of " << chunk);
            EXPECT_EQ(HashInChunks(v.input, chunk), v.digest);
        }
    }
    std::string million(1000000, 'a');
    EXPECT_EQ(HashInChunks(million, 1000000), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(HashInChunks(million, 65), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(LQMD5Test, TextForms)
{
    struct Case
    {
        const char* name;
        const char* input;
        MD5TextForm form;
        const char* expected;
    };
    const Case cases[] = {
        {"lower case", "abc", MD5TextForm::HexLower, "900150983cd24fb0d6963f7d28e17f72"},
        {"upper case", "abc", MD5TextForm::HexUpper, "900150983CD24FB0D6963F7D28E17F72"},
        {"base64 of nothing", "", MD5TextForm::Base64, "1B2M2Y8AsgTpgAmY7PhCfg"},
        {"base64 has '-' for '/'", "0", MD5TextForm::Base64, "z80ghJXVZe9m59-5+Ydk2g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Finish(MD5Create(c.input, std::strlen(c.input)), c.form), c.expected);
    }
}

TEST(LQMD5Test, FinishWritesTheDigestBytes)
{
    const uint8_t expected[kMD5DigestSize] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                              0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    uint8_t digest[kMD5DigestSize] = {};
    MD5Finish(MD5Create("abc", 3), digest);
    EXPECT_EQ(std::memcmp(digest, expected, sizeof digest), 0);
}

TEST(LQMD5Test, NullArgumentsDoNothing)
{
    MD5Update(nullptr, "abc", 3);
    MD5UpdateText(nullptr, "abc");
    MD5Transform(nullptr, reinterpret_cast<const uint8_t*>("x"));
    uint8_t digest[kMD5DigestSize];
    std::memset(digest, 0xEE, sizeof digest);
    MD5Finish(nullptr, digest);
    EXPECT_EQ(digest[0], 0xEE);
    char text[4] = "ZZZ";
    MD5FinishText(nullptr, text, sizeof text, MD5TextForm::HexLower);
    EXPECT_STREQ(text, "ZZZ");

    MD5Context* context = MD5Create(nullptr, 0);
    MD5UpdateText(context, nullptr);
    MD5UpdateText(context, "");
    MD5Update(context, nullptr, 5);
    EXPECT_EQ(Finish(context, MD5TextForm::HexLower), "d41d8cd98f00b204e9800998ecf8427e");
    // A null digest still frees the context (the leak checker would see it).
    MD5Finish(MD5Create("abc", 3), nullptr);
}

TEST(LQMD5Test, TooSmallAnOutputGetsEmptyText)
{
    char text[22];
    std::memset(text, 'Z', sizeof text);
    MD5FinishText(MD5Create("abc", 3), text, sizeof text, MD5TextForm::Base64);
    EXPECT_STREQ(text, "");
    std::memset(text, 'Z', sizeof text);
    MD5FinishText(MD5Create("abc", 3), text, sizeof text, MD5TextForm::HexLower);
    EXPECT_STREQ(text, "");
}

} // namespace
