/*
 * Tests what the codecs share: the factories and their list of names, the values derived from the
 * block size, and the handing of output to a notifier. The lz77 codec shows the hand-out with real
 * data, while two small codecs, SevenBitCompress and EchoUncompress, replace the coding so that
 * flushing, block reports and the output limit can be checked with exact numbers. The collecting
 * notifiers copy each piece they receive, because the codec removes bytes it has handed out.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQCompressNotifier.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/compression/framework/CodecFactory.h"

#include <gtest/gtest.h>

namespace {

struct OutputPiece
{
    std::vector<uint8_t> bytes;
    bool final;
};

class CollectingCompressNotifier final : public CLQCompressNotifier
{
public:
    void OnOutput(const uint8_t* data, int32_t size, bool final) override
    {
        pieces.push_back({std::vector<uint8_t>(data, data + size), final});
    }
    // Puts the pieces together in the order they came, for comparison with output made without a
    // notifier.
    std::vector<uint8_t> Joined() const
    {
        std::vector<uint8_t> all;
        for (const OutputPiece& piece : pieces)
            all.insert(all.end(), piece.bytes.begin(), piece.bytes.end());
        return all;
    }
    std::vector<OutputPiece> pieces;
};

class CollectingUncompressNotifier final : public CLQUncompressNotifier
{
public:
    void OnOutput(const uint8_t* data, int32_t size, bool final) override
    {
        pieces.push_back({std::vector<uint8_t>(data, data + size), final});
    }
    bool OnBlock(const uint8_t*, int32_t size, bool, int32_t, int) override
    {
        blockSizes.push_back(size);
        return stopOnBlock;
    }
    std::vector<OutputPiece> pieces;
    std::vector<int32_t> blockSizes;
    // When set, the very first block report asks the decoder to stop.
    bool stopOnBlock = false;
};

// The fixed seed gives the same bytes on each run. The words are plain ASCII, so each byte is
// below 128, which SevenBitCompress depends on.
std::vector<uint8_t> TextLikeBytes(size_t size)
{
    std::vector<uint8_t> bytes;
    const char* words[] = {"the ", "window ", "codec ", "reads ", "bytes ", "and ", "bits, "};
    uint32_t seed = 12345;
    while (bytes.size() < size) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits because the low bits of such a generator repeat after a short
        // period.
        const char* word = words[(seed >> 16) % 7];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
    }
    // Whole words may run past the size, so the last one is cut here.
    bytes.resize(size);
    return bytes;
}

TEST(CodecFrameworkTest, BlockSizeDerivesOffsetBitsAndFlushInterval)
{
    struct Case
    {
        int32_t blockSize, offsetBits, flushInterval;
    };
    // Offset bits are the block size's base-two logarithm rounded down: 16384 gives 14 and 16383
    // gives 13. The interval is 1048576 divided by the size, rounded down, times 4. The case 3
    // fixes that order: 349525 * 4 = 1398100, while 4194304 / 3 would give 1398101. Zero and
    // negative sizes give 0 for both.
    const Case cases[] = {{16384, 14, 256},   {16383, 13, 256}, {1, 0, 4 * 1048576},
                          {3, 1, 4 * 349525}, {0, 0, 0},        {-7, 0, 0}};
    for (const Case& c : cases) {
        CLQCompress codec;
        codec.SetBlockSize(c.blockSize);
        EXPECT_EQ(codec.GetBlockSize(), c.blockSize);
        EXPECT_EQ(codec.GetOffsetBits(), c.offsetBits) << c.blockSize;
        EXPECT_EQ(codec.GetFlushInterval(), c.flushInterval) << c.blockSize;
    }
}

TEST(CodecFrameworkTest, FactoriesMatchNamesWithoutCaseAndGivePlainCodecsOtherwise)
{
    for (const char* name : {"LZ77", "lz77", "Lz77"}) {
        std::unique_ptr<CLQCompress> compressor(CreateCompressor(name));
        ASSERT_NE(compressor, nullptr);
        // GetName returns the listed spelling, not the one that was asked for.
        EXPECT_STREQ(compressor->GetName(), "lz77") << name;
        EXPECT_EQ(compressor->GetBlockSize(), 16384);
        EXPECT_EQ(compressor->GetOffsetBits(), 14);
        EXPECT_EQ(compressor->GetFlushInterval(), 256);
    }
    const std::vector<uint8_t> input = TextLikeBytes(5000);
    // Names that are unknown, empty, one letter short or long, or null still give an object, so
    // callers need no null check. Such a codec has an empty name, produces no output and reports
    // no error.
    for (const char* name : {"zip", "", "lz7", "lz777", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(name != nullptr ? name : "(null)");
        std::unique_ptr<CLQCompress> compressor(CreateCompressor(name));
        ASSERT_NE(compressor, nullptr);
        EXPECT_STREQ(compressor->GetName(), "");
        compressor->Write(input.data(), int32_t(input.size()));
        compressor->Finish();
        // Starts at -1 to show that GetOutput stores the 0.
        int32_t size = -1;
        compressor->GetOutput(&size);
        EXPECT_EQ(size, 0);

        std::unique_ptr<CLQUncompress> decompressor(CreateDecompressor(name));
        ASSERT_NE(decompressor, nullptr);
        decompressor->DecompressAll(input.data(), int32_t(input.size()));
        decompressor->GetOutput(&size);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(decompressor->GetState(), CLQUncompress::kRunning);
    }
    EXPECT_STREQ(GetCodecName(0), "lz77");
    EXPECT_EQ(GetCodecName(-1), nullptr);
    // A row outside the list gives null on either side; the last test in the file uses this to
    // find the end.
    EXPECT_EQ(GetCodecName(1000), nullptr);
}

TEST(CodecFrameworkTest, NotifierReceivesTheSameBytesInPiecesEndingWithTheFinalOne)
{
    std::vector<uint8_t> input = TextLikeBytes(20000);
    // Without a notifier the output stays in the codec, which gives the reference that the pieces
    // must add up to.
    std::unique_ptr<CLQCompress> whole(CreateCompressor("lz77"));
    whole->Write(input.data(), int32_t(input.size()));
    whole->Finish();
    int32_t size = 0;
    const uint8_t* bytes = whole->GetOutput(&size);
    ASSERT_GT(size, 0);
    std::vector<uint8_t> expected(bytes, bytes + size);

    CollectingCompressNotifier notifier;
    std::unique_ptr<CLQCompress> chunked(CreateCompressor("lz77"));
    chunked->SetNotifier(&notifier);
    chunked->Write(input.data(), int32_t(input.size()));
    chunked->Finish();
    ASSERT_FALSE(notifier.pieces.empty());
    EXPECT_EQ(notifier.Joined(), expected);
    // Only the last piece may carry the final flag, as a receiver would take it for the end of the
    // data.
    for (size_t i = 0; i + 1 < notifier.pieces.size(); ++i)
        EXPECT_FALSE(notifier.pieces[i].final) << i;
    EXPECT_TRUE(notifier.pieces.back().final);
    chunked->GetOutput(&size);
    EXPECT_EQ(size, 0) << "handed-out bytes are removed";

    // The decompressor hands out the same way, with the final piece last.
    CollectingUncompressNotifier outputs;
    std::unique_ptr<CLQUncompress> decompressor(CreateDecompressor("lz77"));
    // The same block size as the compressor's default, 16384.
    decompressor->SetBlockSize(16384);
    decompressor->SetNotifier(&outputs);
    decompressor->Reset(0);
    decompressor->Write(expected.data(), int32_t(expected.size()));
    decompressor->Finish();
    EXPECT_EQ(decompressor->GetState(), CLQUncompress::kRunning);
    std::vector<uint8_t> decoded;
    for (const OutputPiece& piece : outputs.pieces)
        decoded.insert(decoded.end(), piece.bytes.begin(), piece.bytes.end());
    EXPECT_EQ(decoded, input);
    ASSERT_FALSE(outputs.pieces.empty());
    EXPECT_TRUE(outputs.pieces.back().final);
}

// A compressor that writes each input byte as 7 bits and checks the flush after each, to
// show intermediate hand-outs on their own.
class SevenBitCompress final : public CLQCompress
{
public:
    void Write(const void* data, int32_t n) override
    {
        for (int32_t i = 0; i < n; ++i) {
            // Drops the top bit, which is 0 for the ASCII test data. Seven bits per byte leave
            // most flushes in the middle of an output byte.
            m_output.WriteBits(static_cast<const uint8_t*>(data)[i], 7, m_bitOrder);
            FlushIfDue();
        }
    }
    // A final flush also sends the last, partly filled byte.
    void Finish() override { Flush(true); }
};

TEST(CodecFrameworkTest, IntermediateFlushesKeepThePartialByteForTheNextPiece)
{
    const std::vector<uint8_t> input = TextLikeBytes(50);
    SevenBitCompress plain;
    // 1048576 / 1048576 * 4 = 4, the smallest interval that a positive size up to this one gives.
    plain.SetBlockSize(1048576); // a flush every 4 bytes of input
    plain.Write(input.data(), int32_t(input.size()));
    plain.Finish();
    int32_t size = 0;
    const uint8_t* bytes = plain.GetOutput(&size);
    // 50 bytes make 350 bits, which is 43 whole bytes and 6 bits, so 44 bytes.
    ASSERT_EQ(size, (50 * 7 + 7) / 8);
    std::vector<uint8_t> expected(bytes, bytes + size);

    CollectingCompressNotifier notifier;
    SevenBitCompress chunked;
    chunked.SetBlockSize(1048576);
    chunked.SetNotifier(&notifier);
    chunked.Write(input.data(), int32_t(input.size()));
    chunked.Finish();
    // Twelve flushes after 4 bytes each, then the final one with the last two bytes. The second
    // piece joins the 4 kept bits to 28 new ones and so has 4 bytes; the twelve carry 336 bits, or
    // 42 bytes, and the final piece adds 2.
    EXPECT_EQ(notifier.pieces.size(), 50u / 4 + 1);
    EXPECT_EQ(notifier.pieces[0].bytes.size(), 3u) << "28 bits: three whole bytes, four bits kept";
    EXPECT_EQ(notifier.Joined(), expected);
    EXPECT_TRUE(notifier.pieces.back().final);
    for (size_t i = 0; i + 1 < notifier.pieces.size(); ++i)
        EXPECT_FALSE(notifier.pieces[i].final) << i;
}

// A decoder that turns each input byte into itself, to show the base class's hand-out,
// block reports and output limit on their own.
class EchoUncompress final : public CLQUncompress
{
public:
    // Stops when EmitByte refuses a byte at the limit, or when the state is no longer running. The
    // counter i starts again with each call, so blocks of ten are counted within one Write.
    int32_t Write(const void* data, int32_t n) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (int32_t i = 0; i < n && m_state == kRunning; ++i) {
            if (!EmitByte(bytes[i]))
                break;
            // Reports after bytes 10, 20 and so on; a true answer means that the notifier wants to
            // stop.
            if (i % 10 == 9 && ReportBlock(false, i, 0))
                m_state = kStopped;
        }
        return 0;
    }
};

TEST(CodecFrameworkTest, HandOutReportsAndLimitsTheOutput)
{
    const std::vector<uint8_t> input = TextLikeBytes(100);
    {
        EchoUncompress codec;
        CollectingUncompressNotifier notifier;
        codec.SetNotifier(&notifier);
        codec.Write(input.data(), 25);
        // Nothing has been handed out before this call, so the first 7 of the 25 held bytes go,
        // and 18 stay for the next one.
        codec.HandOut(false, 7);
        ASSERT_EQ(notifier.pieces.size(), 1u);
        EXPECT_EQ(notifier.pieces[0].bytes, std::vector<uint8_t>(input.begin(), input.begin() + 7));
        codec.HandOut(false, 1000);
        EXPECT_EQ(notifier.pieces[1].bytes.size(), 18u) << "never more than is held";
        codec.Finish();
        EXPECT_TRUE(notifier.pieces.back().final);
        EXPECT_TRUE(notifier.pieces.back().bytes.empty()) << "called also with nothing left";
        // 25 bytes hold two full blocks of ten; the last five are output but never reported.
        EXPECT_EQ(notifier.blockSizes, (std::vector<int32_t>{10, 10}));
    }
    {
        EchoUncompress codec;
        CollectingUncompressNotifier notifier;
        notifier.stopOnBlock = true;
        codec.SetNotifier(&notifier);
        codec.Write(input.data(), 100);
        EXPECT_EQ(codec.GetState(), CLQUncompress::kStopped);
        int32_t size = 0;
        codec.GetOutput(&size);
        // The stop came with the first report, and the ten bytes before it stay readable.
        EXPECT_EQ(size, 10);
    }
    {
        EchoUncompress codec;
        // The limit of 30 lets 30 of the 100 bytes through and then sets the error state.
        CLQBitBuffer& output = codec.DecompressAll(input.data(), 100, 30);
        EXPECT_EQ(codec.GetState(), CLQUncompress::kError);
        EXPECT_EQ(output.GetByteLength(), 30);
        // Each DecompressAll starts over with a clean state and empty output but keeps the limit,
        // so it fails again at the same place until kNoLimit lifts it.
        codec.DecompressAll(input.data(), 100);
        EXPECT_EQ(codec.GetState(), CLQUncompress::kError) << "the limit stays without an argument";
        codec.DecompressAll(input.data(), 100, CLQUncompress::kNoLimit);
        EXPECT_EQ(codec.GetState(), CLQUncompress::kRunning);
        // The reference from the first call still shows the current output. It holds 100 bytes and
        // not 130, so the earlier 30 were dropped.
        EXPECT_EQ(output.GetByteLength(), 100);
    }
}

} // namespace

// Walks the list until the name is null. Each name must appear once and must be exactly what
// GetName of its compressor returns, so an entry that leads to another codec, or to the plain one
// with the empty name, fails here.
TEST(CodecFrameworkTest, EveryListedNameMakesItsOwnCodecOnce)
{
    std::vector<std::string> seen;
    for (int row = 0; GetCodecName(row) != nullptr; ++row) {
        const std::string name = GetCodecName(row);
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << "listed twice";
        seen.push_back(name);
        std::unique_ptr<CLQCompress> compressor(CreateCompressor(name.c_str()));
        ASSERT_NE(compressor, nullptr);
        EXPECT_EQ(compressor->GetName(), name);
    }
    // Adding or removing a codec changes this count, so the number has to be updated together with
    // the list.
    EXPECT_EQ(seen.size(), 12u);
}
