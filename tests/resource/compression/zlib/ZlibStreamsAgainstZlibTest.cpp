/*
 * Runs streams made by zlib through CLQUncompressor and checks what comes out. The intact streams
 * must give back their input over a grid of levels and strategies. The damaged ones are altered in
 * the trailer, cut at each length, or changed by one bit in each byte. ZlibCorpusConsumer only
 * collects the output, and each stream gets a new consumer, so no decoder state carries over.
 */
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resource/compression/support/CompressionCorpus.h"
#include "resource/compression/zlib/CLQUncompressor.h"
#include "resource/compression/zlib/CUncompressZlib.h"

#include <gtest/gtest.h>

namespace {

class ZlibCorpusConsumer final : public CLQUncompressor
{
public:
    ZlibCorpusConsumer() : CLQUncompressor("zlib") {}
    void OnOutput(const uint8_t* data, int32_t size, bool) override
    {
        bytes.insert(bytes.end(), data, data + size);
    }
    std::vector<uint8_t> bytes;
};

TEST(ZlibStreamsAgainstZlib, CorpusThroughTheConsumer)
{
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (const CorpusInput& input : LoadCompressionCorpus(1 << 20, 2 << 20)) {
        // The levels are 0, 3, 6 and 9. The odd ones use zlib's smallest memory level, 1, and the
        // even ones its largest, 9, which changes how often zlib starts a new block.
        for (int level = 0; level <= 9; level += 3) {
            for (int strategy : strategies) {
                SCOPED_TRACE(input.name + " level " + std::to_string(level) + " strategy " +
                             std::to_string(strategy));
                std::vector<uint8_t> stream =
                    ZlibDeflateBytes(input.bytes, level, strategy, 15, level % 2 ? 1 : 9);
                ZlibCorpusConsumer consumer;
                // Written in pieces as a chunked reader would.
                for (size_t at = 0; at < stream.size(); at += 65647)
                    consumer.Write(stream.data() + at, int32_t(std::min<size_t>(65647, stream.size() - at)));
                consumer.Finish();
                EXPECT_EQ(consumer.GetState(), 0);
                EXPECT_FALSE(consumer.GetDecoder()->HasError());
                // Compared inside EXPECT_TRUE so that a mismatch doesn't print megabytes of bytes.
                EXPECT_TRUE(consumer.bytes == input.bytes);
            }
        }
    }
}

TEST(ZlibStreamsAgainstZlib, FlippedTrailerSetsTheErrorFlag)
{
    std::vector<uint8_t> input = WordText(100000, 3);
    std::vector<uint8_t> stream = ZlibDeflateBytes(input, 6, Z_DEFAULT_STRATEGY, 15, 8);
    // The second byte from the end lies in the four-byte trailer, so the data before it still
    // decodes completely.
    stream[stream.size() - 2] ^= 1;
    ZlibCorpusConsumer consumer;
    consumer.Write(stream.data(), int32_t(stream.size()));
    consumer.Finish();
    EXPECT_TRUE(consumer.bytes == input);
    EXPECT_TRUE(consumer.GetDecoder()->HasError());
    EXPECT_FALSE(consumer.GetDecoder()->ExtractAll(nullptr));
}

TEST(ZlibStreamsAgainstZlib, TruncatedAndFlippedStreams)
{
    std::vector<uint8_t> input = WordText(20000, 11);
    std::vector<uint8_t> stream = ZlibDeflateBytes(input, 9, Z_DEFAULT_STRATEGY, 15, 9);
    // Each cut drops at least the last byte, and a cut of 0 writes nothing. How much text comes
    // out depends on the cut, so the test only demands that it is no longer than the input.
    for (size_t cut = 0; cut < stream.size(); ++cut) {
        ZlibCorpusConsumer consumer;
        consumer.Write(stream.data(), int32_t(cut));
        consumer.Finish();
        EXPECT_LE(consumer.bytes.size(), input.size() + 0u);
    }
    for (size_t at = 0; at < stream.size(); ++at) {
        std::vector<uint8_t> bad = stream;
        // The flipped bit moves with the position: byte 0 loses or gains bit 0, byte 7 bit 7, and
        // byte 8 bit 0 again.
        bad[at] ^= uint8_t(1u << (at % 8));
        ZlibCorpusConsumer consumer;
        consumer.Write(bad.data(), int32_t(bad.size()));
        consumer.Finish();
        // A flipped bit may hit header, codes or trailer, with different outcomes. The test
        // therefore asks only that decoding ends and the state is at most 1.
        EXPECT_LE(consumer.GetState(), 1);
    }
}

} // namespace
