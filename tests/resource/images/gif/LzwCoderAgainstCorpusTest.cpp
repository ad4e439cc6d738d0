// The GIF-style coder over the compression corpus, with the code stream walked by a reader
// of its own to show how wide the codes grew.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/support/CompressionCorpus.h"
#include "resource/images/gif/CCompressLZW.h"

#include <gtest/gtest.h>

namespace {

struct CodeWalk
{
    int widest = 0;
    int clears = 0;
    bool ended = false;
};

// Reads 8-bit-root codes most-significant-first, growing the width one code after the
// dictionary's next free code reaches 2^width, as the format has it.
CodeWalk WalkCodes(const CLQBitBuffer& codes)
{
    CodeWalk walk;
    const uint8_t* data = codes.GetData();
    const int64_t bits = codes.GetBitLength();
    int64_t at = 0;
    int width = 9;
    uint32_t next = 258;
    bool first = true;
    while (at + width <= bits) {
        uint32_t code = 0;
        for (int i = 0; i < width; ++i, ++at)
            code = code << 1 | (data[at >> 3] >> (7 - (at & 7)) & 1);
        walk.widest = std::max(walk.widest, width);
        if (code == 256) {
            ++walk.clears;
            width = 9;
            next = 258;
            first = true;
            continue;
        }
        if (code == 257) {
            walk.ended = true;
            break;
        }
        if (!first && next < 4096 && ++next == (1u << width) && width < 12)
            ++width;
        first = false;
    }
    return walk;
}

TEST(LzwCoderAgainstCorpusTest, EveryInputComesBackAndLongOnesReachTwelveBitCodes)
{
    const std::vector<CorpusInput> corpus = LoadCompressionCorpus(65536, size_t(1) << 20);
    ASSERT_GE(corpus.size(), 4u);
    RefPtr<CCompressLZW> coder = MakeRef<CCompressLZW>();
    for (const CorpusInput& input : corpus) {
        SCOPED_TRACE(input.name);
        CLQBitBuffer codes;
        coder->Encode(input.bytes.data(), static_cast<int32_t>(input.bytes.size()), &codes);
        CLQBitBuffer output;
        coder->Decode(codes.GetData(), static_cast<int32_t>(codes.GetByteLength()), &output);
        ASSERT_EQ(output.GetByteLength(), static_cast<int64_t>(input.bytes.size()));
        if (!input.bytes.empty()) {
            EXPECT_TRUE(std::equal(input.bytes.begin(), input.bytes.end(), output.GetData()));
        }
        if (input.bytes.size() < 2)
            continue;
        CodeWalk walk = WalkCodes(codes);
        EXPECT_TRUE(walk.ended);
        EXPECT_GE(walk.clears, 1);
        if (input.bytes.size() >= 65536 && codes.GetByteLength() > 8192) {
            // Past 3838 new strings the dictionary is full: 12-bit codes, then a clear.
            EXPECT_EQ(walk.widest, 12);
            EXPECT_GE(walk.clears, 2);
        }
    }
}

} // namespace
