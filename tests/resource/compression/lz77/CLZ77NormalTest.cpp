/*
 * Tests the lz77 compressor and decompressor together, on one stream checked bit by bit, on a
 * corpus of files and made-up data, and on damaged input. Helpers feed a codec in pieces of a
 * chosen size, finish it and copy its output, which shows whether results depend on how the input
 * arrives. The decompressor is told the compressor's window before it gets data, and one test
 * leaves that out to see matches fail. The remaining tests bound the output and check the state
 * that a bad stream leaves behind.
 */
#include "resource/compression/lz77/CLZ77Normal.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/lz77/CULZ77Normal.h"

#include <gtest/gtest.h>

namespace {

struct CorpusEntry
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// A file that cannot be opened gives an empty vector, not an error, and the corpus builder takes
// an empty result as a reason to leave the file out.
std::vector<uint8_t> ReadCorpusFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The system's license texts, one of its programs, seeded noise, one repeated byte and
// nothing; inputs above 64 KiB are left out, since the search scans the whole window.
std::vector<CorpusEntry> MakeLz77Corpus()
{
    std::vector<CorpusEntry> corpus;
    for (const char* name : {"GPL-3", "Apache-2.0", "LGPL-2.1", "BSD", "Artistic"}) {
        std::vector<uint8_t> bytes = ReadCorpusFile(std::string("/usr/share/common-licenses/") + name);
        if (!bytes.empty() && bytes.size() <= 65536)
            corpus.push_back({name, bytes});
    }
    std::vector<uint8_t> program = ReadCorpusFile("/usr/bin/true");
    if (!program.empty() && program.size() <= 65536)
        corpus.push_back({"true", program});
    std::mt19937 random(2024);
    std::vector<uint8_t> noise(65536);
    for (uint8_t& b : noise)
        b = uint8_t(random());
    // These last three entries are present on every system, whatever files it has: input with
    // hardly any repeats, input that is one long repeat, and no input at all.
    corpus.push_back({"noise", noise});
    corpus.push_back({"one byte", std::vector<uint8_t>(65536, 0x5A)});
    corpus.push_back({"empty", {}});
    return corpus;
}

// The piece size must be above 0 when there is input, or the loop would never advance. Empty input
// makes no Write call and goes straight to Finish. The output is copied before the codec is
// destroyed on return.
std::vector<uint8_t> CompressLz77(const std::vector<uint8_t>& input, size_t piece)
{
    std::unique_ptr<CLQCompress> codec(CreateCompressor("lz77"));
    for (size_t at = 0; at < input.size(); at += piece)
        codec->Write(input.data() + at, int32_t(std::min(piece, input.size() - at)));
    codec->Finish();
    int32_t size = 0;
    const uint8_t* bytes = codec->GetOutput(&size);
    return std::vector<uint8_t>(bytes, bytes + size);
}

// Works like its compressing counterpart, and also hands back the state reached after Finish, so
// that a caller can tell a full decode from one that stopped with an error.
std::vector<uint8_t> DecompressLz77(const std::vector<uint8_t>& input, size_t piece, uint8_t* state)
{
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lz77"));
    // The window has to be set: without it the first match in the stream puts the decoder into its
    // error state.
    codec->SetBlockSize(CLZ77Normal::kWindow);
    codec->Reset(0);
    for (size_t at = 0; at < input.size(); at += piece)
        codec->Write(input.data() + at, int32_t(std::min(piece, input.size() - at)));
    codec->Finish();
    *state = codec->GetState();
    int32_t size = 0;
    const uint8_t* bytes = codec->GetOutput(&size);
    return std::vector<uint8_t>(bytes, bytes + size);
}

TEST(CLZ77NormalTest, EightEqualBytesGiveThreeLiteralsAMatchAndTwoLiterals)
{
    // Spells out the stream by hand: a 0 bit and eight bits for a literal, or a 1 bit, a 14-bit
    // offset and a Rice-coded length for a match.
    CLQBitBuffer expected;
    for (int i = 0; i < 3; ++i) {
        expected.WriteBits(0, 1, BitOrder::MsbFirst);
        expected.WriteBits('a', 8, BitOrder::MsbFirst);
    }
    expected.WriteBits(1, 1, BitOrder::MsbFirst);
    expected.WriteBits(0, 14, BitOrder::MsbFirst);
    // The length is stored as it is, 3, so the stream yields 3 + 3 + 2 = 8 bytes. The match covers
    // no more than the three bytes already written, although five equal bytes are still to come.
    WriteRice(expected, 3, 3, BitOrder::MsbFirst);
    for (int i = 0; i < 2; ++i) {
        expected.WriteBits(0, 1, BitOrder::MsbFirst);
        expected.WriteBits('a', 8, BitOrder::MsbFirst);
    }
    // Five literals take 45 bits and the match 1 + 14 + 4 = 19, which makes 64, so the padding has
    // nothing to add in this case.
    expected.PadToByte(0, BitOrder::MsbFirst);

    std::vector<uint8_t> output = CompressLz77(std::vector<uint8_t>(8, 'a'), 8);
    ASSERT_EQ(output.size(), size_t(expected.GetByteLength()));
    EXPECT_TRUE(std::equal(output.begin(), output.end(), expected.GetData()));
}

TEST(CLZ77NormalTest, CorpusRoundTripsWhateverThePieceSize)
{
    const std::vector<CorpusEntry> corpus = MakeLz77Corpus();
    // Three entries are made in memory, so this asks for at least two usable files from the
    // system.
    ASSERT_GE(corpus.size(), 5u);
    for (const CorpusEntry& entry : corpus) {
        SCOPED_TRACE(entry.name);
        // One more than the input size passes everything in a single Write and keeps the piece
        // above 0 for the empty entry.
        const std::vector<uint8_t> compressed = CompressLz77(entry.bytes, entry.bytes.size() + 1);
        // Pieces of 1 and 7 bytes split the compressed stream inside literals and matches, so the
        // decoder has to carry a half-read item over to the next Write.
        for (size_t piece : {size_t(1), size_t(7), size_t(4096)}) {
            SCOPED_TRACE(piece);
            // The compressor's output does not depend on how its input arrives (small pieces
            // over the shorter inputs only: each compression scans the window per byte).
            if (piece == 4096 || entry.bytes.size() <= 8192) {
                EXPECT_EQ(CompressLz77(entry.bytes, piece), compressed);
            }
            // Starts at 255 so that a state left unset would not pass for the running one.
            uint8_t state = 255;
            EXPECT_EQ(DecompressLz77(compressed, piece, &state), entry.bytes);
            EXPECT_EQ(state, CLQUncompress::kRunning);
        }
        uint8_t state = 255;
        EXPECT_EQ(DecompressLz77(compressed, compressed.size() + 1, &state), entry.bytes);
    }
}

TEST(CLZ77NormalTest, OutputLimitStopsAnExpandingStream)
{
    const std::vector<uint8_t> input(10000, 0x11);
    const std::vector<uint8_t> compressed = CompressLz77(input, input.size());
    // Makes sure that the stream really expands: fewer than 1000 bytes stand for 10000, so the
    // limit below is met in the middle of decoding.
    ASSERT_LT(compressed.size(), 1000u);
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lz77"));
    codec->SetBlockSize(CLZ77Normal::kWindow);
    CLQBitBuffer& output = codec->DecompressAll(compressed.data(), int32_t(compressed.size()), 1000);
    EXPECT_EQ(codec->GetState(), CLQUncompress::kError);
    EXPECT_LE(output.GetByteLength(), 1000);
    // The decoder may stop somewhat short of the limit, so the test asks for more than 700 bytes
    // and not for exactly 1000.
    EXPECT_GT(output.GetByteLength(), 700) << "the bytes decoded before the limit stay";
}

TEST(CLZ77NormalTest, BadStreamsFailOrDecodeWrongBytesInsideTheirBuffers)
{
    // A match before any output, a match past the output, and a decoder without a window.
    CLQBitBuffer early;
    // A match with offset 0 and length 5 while there is still no output to copy from.
    early.WriteBits(1, 1, BitOrder::MsbFirst);
    early.WriteBits(0, 14, BitOrder::MsbFirst);
    WriteRice(early, 5, 3, BitOrder::MsbFirst);
    CLQBitBuffer past;
    for (int i = 0; i < 4; ++i) {
        past.WriteBits(0, 1, BitOrder::MsbFirst);
        past.WriteBits('x', 8, BitOrder::MsbFirst);
    }
    past.WriteBits(1, 1, BitOrder::MsbFirst);
    // Four literals fill offsets 0 to 3, so offset 4 is the first one with nothing behind it.
    past.WriteBits(4, 14, BitOrder::MsbFirst);
    WriteRice(past, 9, 3, BitOrder::MsbFirst);
    for (const CLQBitBuffer* stream : {&early, &past}) {
        uint8_t state = 0;
        std::vector<uint8_t> bytes(stream->GetData(), stream->GetData() + stream->GetByteLength());
        std::vector<uint8_t> output = DecompressLz77(bytes, bytes.size(), &state);
        EXPECT_EQ(state, CLQUncompress::kError);
        EXPECT_LE(output.size(), 4u) << "the literals before stay";
    }
    {
        std::vector<uint8_t> good = CompressLz77(std::vector<uint8_t>(100, 'q'), 100);
        std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lz77"));
        // SetBlockSize is left out on purpose. A hundred equal bytes are sure to contain a match,
        // so the decoder must reach one and fail.
        codec->DecompressAll(good.data(), int32_t(good.size()));
        EXPECT_EQ(codec->GetState(), CLQUncompress::kError) << "without a window every match fails";
    }

    // Random bytes and truncated streams: no read outside a buffer (the sanitizers watch),
    // memory bounded by the limit.
    std::mt19937 random(99);
    // If the file is missing this is the compressed form of empty input, and the rounds below
    // still work on it.
    const std::vector<uint8_t> text =
        CompressLz77(ReadCorpusFile("/usr/share/common-licenses/GPL-2"), 1 << 20);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> input;
        if (round % 2 == 0) {
            input.resize(random() % 5000);
            for (uint8_t& b : input)
                b = uint8_t(random());
        } else {
            // The cut may fall anywhere from 0 to the full size; the + 1 allows the whole stream
            // and keeps the modulus from being 0.
            input.assign(text.begin(), text.begin() + std::ptrdiff_t(random() % (text.size() + 1)));
            // Half of the cut streams also get a single bit flipped, so damage in the middle is
            // tried as well as a missing end.
            if (!input.empty() && round % 4 == 1)
                input[random() % input.size()] ^= uint8_t(1u << (random() % 8));
        }
        std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lz77"));
        codec->SetBlockSize(CLZ77Normal::kWindow);
        CLQBitBuffer& output = codec->DecompressAll(input.data(), int32_t(input.size()), 1 << 20);
        // Only the size is checked, not the state, since random bits can form valid literals and
        // matches and need not end in an error. The limit is 1 MiB.
        ASSERT_LE(output.GetByteLength(), 1 << 20) << round;
    }
}

} // namespace
