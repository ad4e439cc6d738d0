/*
 * Decodes streams made by zlib and by two command-line encoders and compares the result with the
 * input. InflateRaw feeds a stream whole or in pieces to the "lzh" decompressor, and a collector
 * gathers the output; the inputs come from a corpus that is loaded once and shared. Other tests
 * damage the streams, expand a very large run of zeros under a memory bound, and count heap
 * allocations over many dynamic blocks. The encoder test runs pigz and zopfli through the shell
 * and fails if a tool gives no output.
 */
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "resource/compression/deflate/CULZ77Huffman.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/support/CompressionCorpus.h"
#include "resource/support/HeapWorkCounter.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t kInflateCorpusRandom = 1 << 20;

struct InflateResult
{
    std::vector<uint8_t> bytes;
    // -1 marks a result that no decoder has filled in.
    int state = -1;
};

class InflateCollector final : public CLQUncompressNotifier
{
public:
    void OnOutput(const uint8_t* data, int32_t size, bool) override
    {
        bytes.insert(bytes.end(), data, data + size);
    }
    // Returning false lets decoding go on after each block.
    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }
    std::vector<uint8_t> bytes;
};

// Raw DEFLATE through the "lzh" decompressor, fed in pieces (0: whole), to a notifier.
InflateResult InflateRaw(const uint8_t* data, size_t size, size_t piece)
{
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lzh"));
    InflateCollector collector;
    codec->SetNotifier(&collector);
    // 32768 is the window of the streams made with window bits 15. The notifier and the block size
    // are set before Reset, and Reset comes before the first Write.
    codec->SetBlockSize(32768);
    codec->Reset(0);
    // A piece of 0 would never advance the loop, so it becomes the whole size, or 1 for an empty
    // stream.
    if (piece == 0)
        piece = size > 0 ? size : 1;
    // The last piece is cut to what remains: 10 bytes in pieces of 4 go in as 4, 4 and 2.
    for (size_t at = 0; at < size; at += piece)
        codec->Write(data + at, int32_t(size - at < piece ? size - at : piece));
    codec->Finish();
    return {std::move(collector.bytes), codec->GetState()};
}

const std::vector<CorpusInput>& InflateCorpus()
{
    // The local static loads the corpus at the first call, and the tests then share it by
    // reference.
    static const std::vector<CorpusInput> corpus = LoadCompressionCorpus(kInflateCorpusRandom, 2 << 20);
    return corpus;
}

TEST(InflateAgainstZlib, EveryLevelAndStrategy)
{
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (const CorpusInput& input : InflateCorpus()) {
        for (int level = 0; level <= 9; ++level) {
            for (int strategy : strategies) {
                // Switches between the largest and smallest memory level by parity, so each level
                // and each strategy meets both without doubling the runs. Z_DEFAULT_STRATEGY is 0,
                // so level 6 gets 9 with it and 1 with Z_FILTERED, which is 1.
                int memLevel = (level + strategy) % 2 == 0 ? 9 : 1;
                SCOPED_TRACE(input.name + " level " + std::to_string(level) + " strategy " +
                             std::to_string(strategy) + " memLevel " + std::to_string(memLevel));
                std::vector<uint8_t> stream = ZlibDeflateBytes(input.bytes, level, strategy, -15, memLevel);
                InflateResult result = InflateRaw(stream.data(), stream.size(), 0);
                EXPECT_EQ(result.state, 0);
                EXPECT_TRUE(result.bytes == input.bytes);
            }
        }
    }
}

TEST(InflateAgainstZlib, PiecesOfAnySizeGiveTheSameOutput)
{
    for (const CorpusInput& input : InflateCorpus()) {
        for (int level : {1, 6, 9}) {
            std::vector<uint8_t> stream = ZlibDeflateBytes(input.bytes, level, Z_DEFAULT_STRATEGY, -15, 8);
            for (size_t piece : {size_t(1), size_t(7), size_t(4096), size_t(65647), size_t(2) << 20}) {
                // One-byte pieces over the large inputs cost minutes under the sanitizers.
                if (piece == 1 && stream.size() > (200 << 10))
                    continue;
                SCOPED_TRACE(input.name + " level " + std::to_string(level) + " piece " +
                             std::to_string(piece));
                InflateResult result = InflateRaw(stream.data(), stream.size(), piece);
                EXPECT_EQ(result.state, 0);
                EXPECT_TRUE(result.bytes == input.bytes);
            }
        }
    }
}

std::vector<uint8_t> ReadToolOutput(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, which the caller sees as a stream that
    // is too short.
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The zlib stream a program writes from a file, through the shell.
std::vector<uint8_t> ZlibStreamFromTool(const std::string& command, const std::vector<uint8_t>& input)
{
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // string literal.
    char folder[] = "/tmp/inflate-tool-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return {};
    std::string in = std::string(folder) + "/in";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the shell opens it.
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    std::string out = std::string(folder) + "/out";
    // The command is pasted into the shell line as it stands, so it must be a fixed text such as
    // the two in the test below.
    std::string line = command + " < " + in + " > " + out + " 2>/dev/null";
    int status = std::system(line.c_str());
    // A tool that is not installed or that fails gives a nonzero status and so an empty result.
    // The folder is removed either way.
    std::vector<uint8_t> bytes = status == 0 ? ReadToolOutput(out) : std::vector<uint8_t>();
    std::system(("rm -rf " + std::string(folder)).c_str());
    return bytes;
}

TEST(InflateAgainstZlib, LargeBlockEncoders)
{
    for (const char* tool : {"pigz -z -11 -c", "zopfli --zlib -c /dev/stdin"}) {
        for (const CorpusInput& input : InflateCorpus()) {
            // zopfli takes seconds per hundred kilobytes.
            if (input.bytes.size() > (300 << 10) && std::strncmp(tool, "zopfli", 6) == 0)
                continue;
            SCOPED_TRACE(std::string(tool) + " " + input.name);
            std::vector<uint8_t> stream = ZlibStreamFromTool(tool, input.bytes);
            // A zlib stream has 2 header bytes and 4 checksum bytes around the raw data. Without
            // this check the subtraction of 6 below could wrap around.
            ASSERT_GE(stream.size(), 6u);
            for (size_t piece : {size_t(0), size_t(4096), size_t(65647)}) {
                InflateResult result = InflateRaw(stream.data() + 2, stream.size() - 6, piece);
                EXPECT_EQ(result.state, 0);
                EXPECT_TRUE(result.bytes == input.bytes);
                // The last four bytes hold the Adler-32 of the uncompressed data, highest byte
                // first. The sum starts at 1.
                EXPECT_EQ(uint32_t(stream[stream.size() - 4]) << 24 |
                              uint32_t(stream[stream.size() - 3]) << 16 |
                              uint32_t(stream[stream.size() - 2]) << 8 | stream[stream.size() - 1],
                          uint32_t(adler32(1, result.bytes.data(), uInt(result.bytes.size()))));
            }
        }
    }
}

TEST(InflateAgainstZlib, TruncatedAndFlippedStreamsStayInsideTheirBuffers)
{
    // Every cut and a deterministic set of flipped bytes: state 1 or other bytes, never a read
    // outside a buffer (the sanitizers watch).
    std::vector<std::vector<uint8_t>> streams;
    for (const CorpusInput& input : InflateCorpus()) {
        if (input.bytes.size() > (64 << 10))
            continue;
        streams.push_back(ZlibDeflateBytes(input.bytes, 6, Z_DEFAULT_STRATEGY, -15, 8));
        streams.push_back(ZlibDeflateBytes(input.bytes, 9, Z_FIXED, -15, 8));
    }
    uint32_t seed = 7;
    for (const std::vector<uint8_t>& stream : streams) {
        // Streams up to 4096 bytes are cut at each length, longer ones at a little over 512
        // places: 10,000 bytes give a step of 19 and 527 cuts.
        size_t step = stream.size() > 4096 ? stream.size() / 512 : 1;
        for (size_t cut = 0; cut < stream.size(); cut += step) {
            InflateResult result = InflateRaw(stream.data(), cut, 0);
            // State 0 must be allowed as well: the cut at 0 is the empty stream, which is no
            // error, and a flipped bit can leave a valid stream with other bytes.
            EXPECT_LE(result.state, 1);
        }
        for (int flip = 0; flip < 64 && !stream.empty(); ++flip) {
            std::vector<uint8_t> bad = stream;
            // The fixed seed makes each run flip the same bits. It carries on from stream to
            // stream, so a change to the corpus moves the flips in the streams after it.
            seed = seed * 1103515245u + 12345u;
            // Bits 0 to 2 choose the bit and the higher ones the byte, so one bit changes in each
            // copy.
            bad[(seed >> 8) % bad.size()] ^= uint8_t(1u << (seed & 7));
            // The piece goes round 0, 4096 and 8192, so damaged streams are also met across Write
            // calls.
            InflateResult result = InflateRaw(bad.data(), bad.size(), (flip % 3) * 4096);
            EXPECT_LE(result.state, 1);
        }
    }
}

// Keeps no output, only its total and the most the codec held during a hand-out. It calls
// GetOutput on the codec from inside OnOutput, so the codec must outlive the notifier.
class DiscardingInflateNotifier final : public CLQUncompressNotifier
{
public:
    explicit DiscardingInflateNotifier(CLQUncompress& codec) : m_codec(codec) {}
    void OnOutput(const uint8_t*, int32_t size, bool) override
    {
        total += size;
        int32_t held = 0;
        m_codec.GetOutput(&held);
        largestHeld = held > largestHeld ? held : largestHeld;
    }
    bool OnBlock(const uint8_t*, int32_t, bool, int32_t, int) override { return false; }
    int64_t total = 0;
    int32_t largestHeld = 0;

private:
    CLQUncompress& m_codec;
};

TEST(InflateAgainstZlib, BombStaysBounded)
{
    // 1 GiB of zeros deflated, written a megabyte at a time.
    const size_t expanded = size_t(1) << 30;
    std::vector<uint8_t> zeros(1 << 20, 0);
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_RLE), Z_OK);
    // DEFLATE shrinks data at most about 1032 times, so 1 GiB of zeros takes a little over 1 MiB
    // and fits in 4 MiB.
    std::vector<uint8_t> stream(4 << 20);
    z.next_out = stream.data();
    z.avail_out = uInt(stream.size());
    // The same buffer of zeros goes in 1024 times. Its size divides the total exactly, which is
    // what makes the test for the last round come true and send Z_FINISH.
    for (size_t done = 0; done < expanded; done += zeros.size()) {
        z.next_in = zeros.data();
        z.avail_in = uInt(zeros.size());
        ASSERT_EQ(deflate(&z, done + zeros.size() == expanded ? Z_FINISH : Z_NO_FLUSH),
                  done + zeros.size() == expanded ? Z_STREAM_END : Z_OK);
    }
    stream.resize(z.total_out);
    deflateEnd(&z);

    CULZ77Huffman codec;
    DiscardingInflateNotifier notifier(codec);
    codec.SetNotifier(&notifier);
    codec.DecompressAll(stream.data(), int32_t(stream.size()));
    EXPECT_EQ(codec.GetState(), 0);
    EXPECT_EQ(notifier.total, int64_t(expanded));
    EXPECT_LT(notifier.largestHeld, 64 << 20);

    // Without a notifier the output stays in the codec, so here the limit of 16 MiB has to stop
    // the growth.
    CULZ77Huffman limited;
    CLQBitBuffer& output = limited.DecompressAll(stream.data(), int32_t(stream.size()), 16 << 20);
    EXPECT_EQ(limited.GetState(), 1);
    EXPECT_LE(output.GetByteLength(), 16 << 20);
}

TEST(InflateAgainstZlib, DynamicBlocksBuildTheirCodeTablesInTheStorageOfTheFirst)
{
    // At zlib's memory level 2 a block ends every few hundred symbols, so sixteen times the
    // text brings about sixteen times the dynamic blocks, each with its three code tables to
    // build. Once the first block has made their storage they allocate nothing: the longer
    // stream may cost only the few blocks of the output buffer's doublings more (see note
    // [counted work]).
    struct Work
    {
        HeapWork heap;
        int32_t blocks;
    };
    // The counter starts after Reset and is read right after Finish, so the making of the stream
    // and the checks stay out of the count. The checks are EXPECT ones because ASSERT needs a
    // function that returns void.
    auto inflate = [](const std::vector<uint8_t>& text) {
        std::vector<uint8_t> stream = ZlibDeflateBytes(text, 6, Z_DEFAULT_STRATEGY, -15, 2);
        CULZ77Huffman codec;
        DiscardingInflateNotifier notifier(codec);
        codec.SetNotifier(&notifier);
        codec.Reset(0);
        HeapWorkCounter counter;
        codec.Write(stream.data(), int32_t(stream.size()));
        codec.Finish();
        const HeapWork heap = counter.Get();
        EXPECT_EQ(codec.GetState(), 0);
        EXPECT_EQ(notifier.total, int64_t(text.size()));
        return Work{heap, codec.GetBlockCount()};
    };
    const std::vector<uint8_t> text = WordText(size_t(1) << 20, 3);
    // The short text is the first 64 KiB of the long one, so both hold the same kind of data.
    const Work few = inflate(std::vector<uint8_t>(text.begin(), text.begin() + (64 << 10)));
    const Work many = inflate(text);
    // These make the comparison mean something: without many more blocks in the long stream, equal
    // allocation counts would prove nothing. The factor 12 leaves slack below the sixteen of the
    // text sizes.
    ASSERT_GE(few.blocks, 10);
    ASSERT_GE(many.blocks, 12 * few.blocks);
    EXPECT_LE(many.heap.m_blocks, few.heap.m_blocks + 8)
        << few.heap.m_blocks << " heap blocks for " << few.blocks << " blocks, " << many.heap.m_blocks
        << " for " << many.blocks;
}

} // namespace
