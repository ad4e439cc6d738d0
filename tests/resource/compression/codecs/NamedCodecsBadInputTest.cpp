// Hostile streams for every named codec: random bytes, truncations and single flipped
// bytes end in a state, inside the output limit, never outside a buffer.
#include <cstdint>
#include <vector>

#include "resource/compression/codecs/CodecTestStreams.h"
#include "resource/compression/framework/CLQUncompress.h"

#include <gtest/gtest.h>

namespace {

const char* const kSweptCodecs[] = {"rle10", "rle11", "rle12", "rle13", "rle20",
                                    "rle21", "rle22", "huff",  "lz78",  "lzw"};

constexpr int64_t kSweepLimit = int64_t(1) << 20;

std::vector<uint8_t> SweepInput()
{
    std::vector<uint8_t> input;
    uint32_t state = 77;
    // About three draws in sixteen give a run of 1 to 300 bytes and the rest a single byte, so run
    // and literal tokens both occur. The last run may overshoot, up to 3299 bytes.
    while (input.size() < 3000) {
        state = state * 1103515245u + 12345u;
        size_t run = (state >> 28) < 3 ? 1 + (state >> 20) % 300 : 1;
        input.insert(input.end(), run, uint8_t(state >> 8));
    }
    return input;
}

// A damaged stream may still decode, to other bytes, so neither success nor an error is demanded.
// Only a known end state and an output within the limit count.
void ExpectBounded(const char* name, const std::vector<uint8_t>& stream, const PieceSizes& pieces)
{
    DecodedStream decoded = DecompressNamed(name, stream, pieces, SharedBlockSize(name), kSweepLimit);
    EXPECT_LE(decoded.state, CLQUncompress::kStopped);
    EXPECT_LE(int64_t(decoded.bytes.size()), kSweepLimit);
}

} // namespace

TEST(NamedCodecsBadInputTest, TruncatedFlippedAndRandomStreamsStayBounded)
{
    const std::vector<uint8_t> input = SweepInput();
    for (const char* name : kSweptCodecs) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> stream = CompressNamed(name, input, {}, SharedBlockSize(name));
        // An empty stream would skip the truncation and flip loops without a word.
        ASSERT_FALSE(stream.empty());
        // Tries the lengths 0 to 16 one by one and then takes growing steps, since the start of a
        // stream holds its headers and first tokens.
        for (size_t cut = 0; cut < stream.size(); cut += 1 + cut / 16)
            ExpectBounded(name, std::vector<uint8_t>(stream.begin(), stream.begin() + long(cut)), {});
        for (size_t at = 0; at < stream.size(); at += 1 + at / 64) {
            // Flips the lowest bit, the highest bit and then the whole byte. Pieces of 5 also make
            // damaged tokens straddle two writes.
            for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
                std::vector<uint8_t> flipped = stream;
                flipped[at] ^= flip;
                ExpectBounded(name, flipped, {5});
            }
        }
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Sizes run from 161 to 2004 bytes.
            std::vector<uint8_t> noise(64 + seed * 97);
            uint32_t state = seed;
            for (uint8_t& byte : noise) {
                state = state * 1664525u + 1013904223u;
                byte = uint8_t(state >> 24);
            }
            ExpectBounded(name, noise, {});
        }
    }
}

TEST(NamedCodecsBadInputTest, OutputLimitStopsStreamsThatExpandToAHundredMebibytes)
{
    const std::vector<uint8_t> zeros(size_t(1) << 20, 0);
    for (const char* name : {"lz78", "lzw", "huff"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> stream;
        {
            // A hundred mebibytes of one byte, compressed a mebibyte at a time.
            std::vector<uint8_t> all;
            all.reserve(size_t(100) << 20);
            for (int i = 0; i < 100; ++i)
                all.insert(all.end(), zeros.begin(), zeros.end());
            stream = CompressNamed(name, all, {zeros.size()});
        }
        DecodedStream decoded = DecompressNamed(name, stream, {4096}, 0, int64_t(1) << 20);
        EXPECT_EQ(decoded.state, CLQUncompress::kError);
        EXPECT_LE(decoded.bytes.size(), size_t(1) << 20);
        // The lower bound is loose because one token can be long. On a single repeated byte the
        // nth "lz78" phrase is n bytes, so 1 MiB takes about 1448 phrases and the last is over a
        // kilobyte.
        EXPECT_GT(decoded.bytes.size(), size_t(1) << 19);
    }
}
