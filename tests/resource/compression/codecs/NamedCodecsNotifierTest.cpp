// The named codecs handing their output to notifiers as they go: the chunks joined are the
// bytes a codec without a notifier keeps, and the decoders keep nothing they still need.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "resource/compression/codecs/CodecTestStreams.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQCompressNotifier.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/compression/framework/CodecFactory.h"

#include <gtest/gtest.h>

namespace {

class JoiningNotifier final : public CLQCompressNotifier, public CLQUncompressNotifier
{
public:
    void OnOutput(const uint8_t* data, int32_t size, bool final) override
    {
        EXPECT_FALSE(m_final) << "nothing after the final chunk";
        if (size > 0)
            bytes.insert(bytes.end(), data, data + size);
        m_final = final;
        ++chunks;
    }
    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }

    std::vector<uint8_t> bytes;
    int chunks = 0;

private:
    bool m_final = false;
};

// Long enough for every codec's hand-out points: many blocks, dictionaries and restarts.
std::vector<uint8_t> NotifiedInput()
{
    std::vector<uint8_t> input;
    uint32_t state = 5;
    while (input.size() < (size_t(3) << 20)) {
        state = state * 1103515245u + 12345u;
        size_t run = (state >> 29) == 0 ? 3 + (state >> 20) % 200 : 1;
        input.insert(input.end(), run, uint8_t("etaoinshrdlu \n"[(state >> 12) % 14]));
    }
    return input;
}

} // namespace

TEST(NamedCodecsNotifierTest, ChunksJoinToTheWholeOutputBothWays)
{
    const std::vector<uint8_t> input = NotifiedInput();
    struct Codec
    {
        const char* name;
        // Without a block size the decoder hands out every block; with one, every flush
        // interval of blocks, which this input does not reach.
        bool handsOutEarly;
    };
    const Codec codecs[] = {{"rle10", true}, {"rle11", true}, {"rle12", true},  {"rle13", false},
                            {"rle20", true}, {"rle21", true}, {"rle22", false}, {"huff", true},
                            {"lz78", false}, {"lzw", false}};
    for (const Codec& codec : codecs) {
        const char* name = codec.name;
        SCOPED_TRACE(name);
        const int32_t blockSize = SharedBlockSize(name);
        const std::vector<uint8_t> stream = CompressNamed(name, input, {}, blockSize);

        JoiningNotifier compressed;
        std::unique_ptr<CLQCompress> compressor(CreateCompressor(name));
        if (blockSize > 0)
            compressor->SetBlockSize(blockSize);
        compressor->SetNotifier(&compressed);
        compressor->Reset();
        const PieceSizes pieces = RandomPieceSizes(21);
        size_t at = 0;
        for (size_t turn = 0; at < input.size(); ++turn) {
            size_t piece = std::min(pieces[std::min(turn, pieces.size() - 1)] * 64, input.size() - at);
            compressor->Write(input.data() + at, int32_t(piece));
            at += piece;
        }
        compressor->Finish();
        EXPECT_EQ(compressed.bytes, stream);

        JoiningNotifier decoded;
        std::unique_ptr<CLQUncompress> decompressor(CreateDecompressor(name));
        if (blockSize > 0)
            decompressor->SetBlockSize(blockSize);
        decompressor->SetNotifier(&decoded);
        decompressor->Reset(0);
        for (size_t from = 0; from < stream.size(); from += 1000)
            decompressor->Write(stream.data() + from, int32_t(std::min<size_t>(1000, stream.size() - from)));
        decompressor->Finish();
        EXPECT_EQ(decompressor->GetState(), CLQUncompress::kRunning);
        if (codec.handsOutEarly) {
            EXPECT_GT(decoded.chunks, 1) << "handed out before the end";
        }
        EXPECT_TRUE(decoded.bytes == input);
    }
}

TEST(NamedCodecsNotifierTest, DictionaryCodersHandOutAtTheirRestartsAndGoOnDecoding)
{
    // Noise: about one "lz78" phrase per 2.7 bytes and one "lzw" code per byte, so both pass
    // a flush interval of dictionary restarts (256 of 16384 phrases, 1024 of 3838 codes).
    std::vector<uint8_t> input(size_t(12) << 20);
    uint32_t state = 2027;
    for (uint8_t& byte : input) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = uint8_t(state >> 24);
    }
    for (const char* name : {"lz78", "lzw"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> stream = CompressNamed(name, input, {size_t(1) << 20});
        JoiningNotifier decoded;
        std::unique_ptr<CLQUncompress> decompressor(CreateDecompressor(name));
        decompressor->SetNotifier(&decoded);
        decompressor->Reset(0);
        for (size_t from = 0; from < stream.size(); from += 65536)
            decompressor->Write(stream.data() + from, int32_t(std::min<size_t>(65536, stream.size() - from)));
        decompressor->Finish();
        EXPECT_EQ(decompressor->GetState(), CLQUncompress::kRunning);
        EXPECT_GT(decoded.chunks, 1) << "handed out before the end";
        EXPECT_TRUE(decoded.bytes == input);
    }
}
