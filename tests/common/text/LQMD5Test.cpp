/*
 * Checks MD5 hashing through two kinds of context: one made by MD5Create and consumed by MD5Finish
 * or MD5FinishText, and one the caller holds, set up by MD5Start and closed by MD5End, MD5EndText
 * or MD5EndTextMany. Known digests anchor the results; the later tests then compare one route with
 * another over random messages. Output buffers are filled with a marker first, so that a missing
 * terminator, or a write where none is allowed, shows in the comparison.
 */
#include "common/text/LQMD5.h"

#include "common/text/LQByteEncoding.h"
#include "common/text/LQText.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One message and its digest as 32 lower-case hex digits. The tests take the length with strlen or
// from the terminator, so a message here can't contain a zero byte.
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

// Ends a context from MD5Create and gives its text. The context is used up by the call, so a
// caller must neither touch it afterwards nor pass in one it holds itself.
std::string Finish(MD5Context* context, MD5TextForm form)
{
    char text[kMD5TextSize];
    // The string returned below is read up to the first zero byte. With this fill that zero has to
    // come from MD5FinishText, not from a buffer that happened to be clear.
    std::memset(text, 'Z', sizeof text);
    MD5FinishText(context, text, sizeof text, form);
    return text;
}

// Feeds the input in pieces of the given size, the last one shorter: 80 bytes in chunks of 63 go
// in as 63 and 17. An empty input makes no update call at all. The chunk must not be 0, or the
// loop would never advance.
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
        // The whole message goes in at creation here, while the second context starts empty and
        // takes it through MD5UpdateText, which finds the length itself. Both routes must give the
        // same digest.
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
    // A chunk of 65 is one more than the 64-byte block, so each update starts one byte further
    // into a block than the one before. Over a million bytes the updates thus start at every
    // possible offset.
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
    // A digest is 16 bytes, or 128 bits, which takes 22 base64 characters of 6 bits; the text
    // carries no '=' padding. Only '/' is replaced: the last case still has a '+'.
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

// A context the caller holds, set up again for each message: the lengths around 56 and 64
// bytes cross both ways of padding the last block.
TEST(LQMD5Test, AHeldContextDigestsTheSame)
{
    struct Case
    {
        size_t length; // of 'a's
        const char* digest;
    };
    // Padding adds one marker byte and eight length bytes. A message of 55 bytes fills its block
    // exactly (55 + 1 + 8 = 64), while 56 needs a second one. 119 and 120 are the same pair one
    // block later.
    const Case cases[] = {
        {0, "d41d8cd98f00b204e9800998ecf8427e"},   {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},  {57, "652b906d60af96844ebd21b674f35e93"},
        {63, "b06521f39153d618550606be297466d5"},  {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},  {119, "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {120, "5f61c0ccad4cac44c75ff505e1f1e537"}, {121, "f6acfca2d47c87f2b14ca038234d3614"},
    };
    // Declared outside both loops on purpose: from the second message on, MD5Start gets a context
    // that has already been used, so any state it failed to reset would spoil the next digest.
    MD5Context context;
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.length << " bytes, round " << round);
            const std::string input(c.length, 'a');
            MD5Start(&context);
            MD5Update(&context, input.data(), input.size());
            char text[kMD5TextSize];
            std::memset(text, 'Z', sizeof text);
            MD5EndText(&context, text, sizeof text, MD5TextForm::HexLower);
            EXPECT_STREQ(text, c.digest);
            EXPECT_EQ(Finish(MD5Create(input.data(), input.size()), MD5TextForm::HexLower), c.digest);
        }
    }
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.input);
        MD5Start(&context);
        MD5UpdateText(&context, v.input);
        // Takes the raw bytes from MD5End and converts them separately, so this route doesn't
        // depend on the text forms of MD5EndText.
        uint8_t digest[kMD5DigestSize];
        MD5End(&context, digest);
        char hex[kMD5TextSize];
        BytesToHex(digest, kMD5DigestSize, hex, sizeof hex, false);
        EXPECT_STREQ(hex, v.digest);
    }
}

// The base64 form against the general encoder, over digests of random messages.
TEST(LQMD5Test, Base64FormAgreesWithTheGeneralEncoder)
{
    // The fixed seed gives the same messages on each run, so a failure can be repeated.
    std::mt19937 random(41);
    std::vector<uint8_t> input;
    // The input grows by one random byte at the end of each pass, so its size equals length. The
    // first pass hashes an empty vector, whose data pointer may be null.
    for (size_t length = 0; length < 300; ++length) {
        SCOPED_TRACE(length);
        MD5Context context;
        MD5Start(&context);
        MD5Update(&context, input.data(), input.size());
        char text[kMD5TextSize];
        std::memset(text, 'Z', sizeof text);
        MD5EndText(&context, text, sizeof text, MD5TextForm::Base64);

        // The reference value: the same message through a context from MD5Create, its raw digest
        // encoded with '-' for '/' and without padding, to match the Base64 form.
        uint8_t digest[kMD5DigestSize];
        MD5Finish(MD5Create(input.data(), input.size()), digest);
        char expected[kMD5TextSize];
        (void)Base64Encode(digest, kMD5DigestSize, expected, sizeof expected, '-', Base64Padding::Omit, 76);
        ASSERT_STREQ(text, expected);
        ASSERT_EQ(std::strlen(text), 22u);
        input.push_back(static_cast<uint8_t>(random()));
    }
}

// Ending many digests at once against ending each: counts around the sixteen lanes and the
// fewest that use them, message lengths that cross both ways of padding, and every form.
TEST(LQMD5Test, EndingManyAtOnceGivesEachOnesText)
{
    std::mt19937 random(43);
    const size_t counts[] = {1, 3, 4, 7, 15, 16, 17, 19, 40};
    const size_t lengths[] = {0, 3, 55, 56, 63, 64, 65, 130};
    for (MD5TextForm form : {MD5TextForm::Base64, MD5TextForm::HexLower, MD5TextForm::HexUpper}) {
        for (size_t count : counts) {
            std::vector<std::string> inputs;
            std::vector<MD5Context> contexts(count);
            for (size_t i = 0; i < count; ++i) {
                // Adding count shifts the choice of lengths from batch to batch, and neighbours in
                // a batch differ. With a count of 3 the messages have 56, 63 and 64 bytes, so
                // digests that need one and two closing blocks are ended together.
                std::string input(lengths[(i + count) % std::size(lengths)], '\0');
                for (char& c : input)
                    c = static_cast<char>(random());
                MD5Start(&contexts[i]);
                MD5Update(&contexts[i], input.data(), input.size());
                inputs.push_back(input);
            }
            // The texts lie at a fixed stride: text i starts at i * kMD5TextSize, whatever the
            // form. Base64 leaves part of its slot unused.
            std::vector<char> texts(count * kMD5TextSize, 'Z');
            MD5EndTextMany(contexts.data(), count, texts.data(), kMD5TextSize, form);
            for (size_t i = 0; i < count; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "form " << static_cast<int>(form) << ", " << count << " digests, #" << i
                             << " of " << inputs[i].size() << " bytes");
                EXPECT_EQ(std::string(&texts[i * kMD5TextSize]),
                          Finish(MD5Create(inputs[i].data(), inputs[i].size()), form));
            }
        }
    }
    MD5EndTextMany(nullptr, 3, nullptr, 0, MD5TextForm::Base64); // does nothing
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
    // Only two bytes stand behind this pointer, far less than a block, so the null context has to
    // be noticed before the data is read.
    MD5Transform(nullptr, reinterpret_cast<const uint8_t*>("x"));
    uint8_t digest[kMD5DigestSize];
    // A value the call would hardly leave by chance, so the checks on digest[0] show that nothing
    // was written.
    std::memset(digest, 0xEE, sizeof digest);
    MD5Finish(nullptr, digest);
    EXPECT_EQ(digest[0], 0xEE);
    char text[4] = "ZZZ";
    MD5FinishText(nullptr, text, sizeof text, MD5TextForm::HexLower);
    EXPECT_STREQ(text, "ZZZ");
    MD5Start(nullptr);
    MD5End(nullptr, digest);
    EXPECT_EQ(digest[0], 0xEE);
    MD5EndText(nullptr, text, sizeof text, MD5TextForm::HexLower);
    EXPECT_STREQ(text, "ZZZ");

    // With a real context, null text, empty text and null data with a length of 5 must each add
    // nothing. The digest therefore stays that of the empty message.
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
    // One byte short for base64, which needs 22 characters and a terminator; hex needs 33. The
    // result must be empty text rather than a shortened digest, which could pass for a real one.
    char text[22];
    std::memset(text, 'Z', sizeof text);
    MD5FinishText(MD5Create("abc", 3), text, sizeof text, MD5TextForm::Base64);
    EXPECT_STREQ(text, "");
    // Filled again because the first call left an empty text, which would let the next check pass
    // without any write.
    std::memset(text, 'Z', sizeof text);
    MD5FinishText(MD5Create("abc", 3), text, sizeof text, MD5TextForm::HexLower);
    EXPECT_STREQ(text, "");
}

} // namespace
