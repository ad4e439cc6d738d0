/*
 * Checks the LZW coder by round trips and by hand-built bad input. The helpers turn buffers into
 * byte vectors, so a test can compare a whole result in one step. Codes from LzwEncode are read
 * back with lsbFirst false, while the code streams GifLzwCodes builds are read with lsbFirst true,
 * and the root size given to the decoder has to match the one the codes were made with. The last
 * test ties the CCompressLZW object to the same functions at 8 root bits.
 */
#include "resource/images/gif/LzwCoder.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/images/gif/CCompressLZW.h"
#include "resource/support/GifFileBytes.h"

#include <gtest/gtest.h>

namespace {

// Null data becomes an empty vector before any pointer arithmetic, so a decode that wrote nothing
// compares like any other result.
std::vector<uint8_t> LzwBytes(const CLQBitBuffer& buffer)
{
    const uint8_t* data = buffer.GetData();
    return data == nullptr ? std::vector<uint8_t>{}
                           : std::vector<uint8_t>(data, data + buffer.GetByteLength());
}

std::vector<uint8_t> LzwEncodeBytes(const std::vector<uint8_t>& input, int rootBits)
{
    CLQBitBuffer codes;
    LzwEncode(input.data(), static_cast<int32_t>(input.size()), &codes, rootBits);
    return LzwBytes(codes);
}

// A limit of -1 sets no bound on the output; the round trips rely on it to get their whole input
// back.
std::vector<uint8_t> LzwDecodeBytes(const std::vector<uint8_t>& codes, int rootBits, bool lsbFirst,
                                    int64_t limit = -1)
{
    CLQBitBuffer output;
    LzwDecode(codes.data(), static_cast<int32_t>(codes.size()), &output, rootBits, lsbFirst, limit);
    return LzwBytes(output);
}

// Repeatable noise: the same seed gives the same bytes on every run, as the unsigned state wraps
// modulo 2^32. The top byte of the state is reduced by modulo, which must not be 0. With seed 9
// and modulo 32 the first state is 1028884948, its top byte 61, and the first value 61 % 32 = 29.
// To serve as root indexes, values must stay below 2^rootBits, hence modulo 4 with 2 bits and 32
// with 5.
std::vector<uint8_t> LzwNoise(size_t size, uint32_t seed, int modulo)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed;
    for (uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>((state >> 24) % static_cast<uint32_t>(modulo));
    }
    return bytes;
}

std::vector<uint8_t> LzwText(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(LzwCoderTest, EncodedInputsDecodeBackAtEveryRootSize)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> input;
        int rootBits;
    };
    const Case cases[] = {
        {"two bytes", LzwText("ab"), 8},
        {"a string that repeats its own prefix", LzwText("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
         8},
        {"words", LzwText("TOBEORNOTTOBEORTOBEORNOTTOBEORNOTTOBEORTOBEORNOT"), 8},
        {"every byte", LzwNoise(300000, 3, 256), 8},
        {"one long run", std::vector<uint8_t>(200000, 7), 8},
        {"two symbols", LzwNoise(100000, 5, 4), 2},
        {"five bits", LzwNoise(100000, 9, 32), 5},
        {"eleven bits from bytes", LzwNoise(100000, 11, 256), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> codes = LzwEncodeBytes(c.input, c.rootBits);
        EXPECT_EQ(LzwDecodeBytes(codes, c.rootBits, false), c.input);
    }
}

// One byte is too short to hold even a single 9-bit code at 8 root bits, so it goes through
// unchanged in both directions, without clear or end codes. Zero length and a null input both
// answer 0.
TEST(LzwCoderTest, EmptyAndSingleByteInputsPassAsTheyAre)
{
    CLQBitBuffer out;
    const uint8_t byte = 0x5A;
    EXPECT_EQ(LzwEncode(&byte, 0, &out, 8), 0);
    EXPECT_EQ(LzwDecode(&byte, 0, &out, 8, false), 0);
    EXPECT_EQ(LzwEncode(nullptr, 5, &out, 8), 0);
    EXPECT_EQ(LzwEncode(&byte, 1, &out, 8), 1);
    EXPECT_EQ(LzwBytes(out), std::vector<uint8_t>{0x5A});
    CLQBitBuffer decoded;
    EXPECT_EQ(LzwDecode(&byte, 1, &decoded, 8, true), 1);
    EXPECT_EQ(LzwBytes(decoded), std::vector<uint8_t>{0x5A});
}

TEST(LzwCoderTest, GifCodesDecodeLeastSignificantFirst)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> indexes;
        int rootBits;
        // False keeps the stream going with a full table instead of clearing it, so the decoder
        // must carry on without adding strings.
        bool clearWhenFull;
    };
    const Case cases[] = {
        {"small", LzwText("\1\1\1\2\2\3\3\3\3\0\0"), 2, true},
        {"clears before the table fills", LzwNoise(200000, 21, 256), 8, true},
        {"goes on at 12 bits past a full table", LzwNoise(200000, 23, 256), 8, false},
        {"two bits past a full table", LzwNoise(200000, 25, 4), 2, false},
        {"seven bits", LzwNoise(50000, 27, 128), 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> codes = GifLzwCodes(c.indexes, c.rootBits, c.clearWhenFull);
        EXPECT_EQ(LzwDecodeBytes(codes, c.rootBits, true), c.indexes);
    }
}

// The hand-made streams pack 9-bit codes from the low bit up. 0x00 0x59 0x02 is 0x025900 as one
// number: its low 9 bits are 256, the next 9 are 300.
TEST(LzwCoderTest, BadCodesStopTheDecodeWithWhatCameBefore)
{
    std::vector<uint8_t> indexes = LzwNoise(5000, 31, 256);
    std::vector<uint8_t> codes = GifLzwCodes(indexes, 8, true);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> codes;
        int rootBits;
        int64_t limit;
        size_t expectedAtMost;
        bool prefixOfIndexes;
    };
    std::vector<uint8_t> truncated(codes.begin(), codes.begin() + 2000);
    const Case cases[] = {
        // clear (256), then 300: no string yet, so nothing.
        {"a first code that is no root", {0x00, 0x59, 0x02}, 8, -1, 0, false},
        // clear, 'A', then 400 while 258 is the next code.
        {"a code far past the next", {0x00, 0x83, 0x40, 0x06}, 8, -1, 1, false},
        {"codes cut short", truncated, 8, -1, indexes.size(), true},
        {"an output limit", codes, 8, 1000, 1000 + 4096, true},
        {"one root bit", codes, 1, -1, 0, false},
        {"twelve root bits", codes, 12, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out = LzwDecodeBytes(c.codes, c.rootBits, true, c.limit);
        EXPECT_LE(out.size(), c.expectedAtMost);
        if (c.prefixOfIndexes) {
            EXPECT_GT(out.size(), 0u);
            EXPECT_TRUE(std::equal(out.begin(), out.end(), indexes.begin()));
        }
        // The limit is no exact cut: the output may run past it, but must not stop short of it.
        if (c.limit >= 0) {
            EXPECT_GE(out.size(), static_cast<size_t>(c.limit));
        }
    }
}

TEST(LzwCoderTest, TheTreeCompressorCodesWithByteRoots)
{
    RefPtr<CCompressLZW> coder = MakeRef<CCompressLZW>();
    EXPECT_EQ(coder->GetCompressor(), nullptr);
    std::vector<uint8_t> input = LzwNoise(70000, 41, 200);
    CLQBitBuffer codes;
    int64_t codeBytes = coder->Encode(input.data(), static_cast<int32_t>(input.size()), &codes);
    EXPECT_EQ(codeBytes, codes.GetByteLength());
    // The object must give byte for byte what the free function gives at 8 root bits, not merely
    // codes it can read back itself.
    EXPECT_EQ(LzwBytes(codes), LzwEncodeBytes(input, 8));
    CLQBitBuffer output;
    EXPECT_EQ(coder->Decode(codes.GetData(), static_cast<int32_t>(codeBytes), &output),
              static_cast<int64_t>(input.size()));
    EXPECT_EQ(LzwBytes(output), input);
}

} // namespace
