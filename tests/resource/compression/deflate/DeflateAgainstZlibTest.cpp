/*
 * Checks the "LZH" compressor against zlib: CompressLzh makes a raw DEFLATE stream, ZlibInflateRaw
 * expands it, and the result must equal the input. The first test also reads each stream back with
 * the "lzh" decompressor, and the second looks at the type of the first block.
 */
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/support/CompressionCorpus.h"

#include <gtest/gtest.h>

namespace {

// A piece of 0 passes the input in one Write. For an empty input the loop does not run, and Finish
// alone makes the stream.
std::vector<uint8_t> CompressLzh(const std::vector<uint8_t>& input, size_t piece)
{
    std::unique_ptr<CLQCompress> codec(CreateCompressor("LZH"));
    codec->Reset();
    if (piece == 0)
        piece = input.empty() ? 1 : input.size();
    for (size_t at = 0; at < input.size(); at += piece)
        codec->Write(input.data() + at, int32_t(std::min(piece, input.size() - at)));
    codec->Finish();
    int32_t size = 0;
    const uint8_t* bytes = codec->GetOutput(&size);
    // Copied here because the bytes belong to the codec, which goes away on return.
    return std::vector<uint8_t>(bytes, bytes + size);
}

// zlib's raw inflate; false when the stream is not whole and valid.
bool ZlibInflateRaw(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out, size_t expected)
{
    z_stream z{};
    // Negative window bits select raw DEFLATE without header or checksum, with a window of 2^15
    // bytes.
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    // The spare byte lets a stream that yields one byte too many show up as a longer result. A
    // still longer one runs out of room, so the status is not Z_STREAM_END. The caller must
    // compare the bytes as well.
    out.assign(expected + 1, 0);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int status = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return status == Z_STREAM_END;
}

int FirstBlockType(const std::vector<uint8_t>& stream)
{
    // Bit 0 is the final-block flag and bits 1 and 2 are the type: a first byte of 0x03 gives (3
    // >> 1) & 3 = 1, a fixed block.
    return stream.empty() ? -1 : (stream[0] >> 1) & 3;
}

TEST(DeflateAgainstZlib, OurStreamsInflateWithZlib)
{
    for (const CorpusInput& input : LoadCompressionCorpus(64 << 10, 64 << 10)) {
        SCOPED_TRACE(input.name);
        // 4093 is no power of two, so the pieces do not line up with buffers sized in powers of
        // two.
        for (size_t piece : {size_t(0), size_t(4093)}) {
            std::vector<uint8_t> stream = CompressLzh(input.bytes, piece);
            std::vector<uint8_t> back;
            EXPECT_TRUE(ZlibInflateRaw(stream, back, input.bytes.size()));
            EXPECT_TRUE(back == input.bytes);
            std::unique_ptr<CLQUncompress> decoder(CreateDecompressor("lzh"));
            CLQBitBuffer& ours = decoder->DecompressAll(stream.data(), int32_t(stream.size()));
            EXPECT_EQ(decoder->GetState(), 0);
            EXPECT_TRUE(std::vector<uint8_t>(ours.GetData(), ours.GetData() + ours.GetByteLength()) ==
                        input.bytes);
        }
    }
}

TEST(DeflateAgainstZlib, BlockKinds)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> input;
        int type;
    };
    // Only the first block's type is compared; later blocks are checked just by the round trip.
    std::vector<uint8_t> hundred = WordText(100, 5);
    const Case cases[] = {
        {"random bytes: stored", SeededRandomBytes(20000, 9), 0},
        {"a 100-byte text: fixed", hundred, 1},
        {"a long text: dynamic", WordText(50000, 5), 2},
        {"the empty input: one fixed block", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> stream = CompressLzh(c.input, 0);
        EXPECT_EQ(FirstBlockType(stream), c.type);
        std::vector<uint8_t> back;
        EXPECT_TRUE(ZlibInflateRaw(stream, back, c.input.size()));
        EXPECT_TRUE(back == c.input);
    }
}

} // namespace
