/*
 * Checks the "lzw" codec with short code lists, a separate reader of the code widths and long
 * noise inputs. CodesAt9Bits turns codes into the bytes a stream should hold, while SurveyCodes
 * walks a compressed stream without using the decoder, so an error shared by both codec sides can
 * still show. The round trips then cover widening, restarts and input cut into pieces, and
 * undefined codes must end in the error state.
 */
#include "resource/compression/codecs/CLZ78Welch.h"

#include <memory>
#include <vector>

#include "resource/compression/codecs/CULZ78Welch.h"
#include "resource/compression/codecs/CodecTestStreams.h"
#include "resource/compression/framework/CodecFactory.h"

#include <gtest/gtest.h>

namespace {

// Holds only for short lists: a real stream leaves 9 bits once 254 codes have followed a clear,
// and a code above 511 would not fit.
std::vector<uint8_t> CodesAt9Bits(const std::vector<uint32_t>& codes)
{
    CLQBitBuffer bits;
    for (uint32_t code : codes)
        bits.WriteBits(code, 9, BitOrder::MsbFirst);
    bits.PadToByte(0, BitOrder::MsbFirst);
    return std::vector<uint8_t>(bits.GetData(), bits.GetData() + bits.GetByteLength());
}

// Reads a stream's codes on the width schedule alone, independently of the decoder: the
// widest code seen and the clear codes.
struct CodeSurvey
{
    int widest = 0;
    int clears = 0;
    bool ended = false;
};

CodeSurvey SurveyCodes(const std::vector<uint8_t>& stream)
{
    CLQBitBuffer bits;
    CodeSurvey survey;
    // An unreadable stream returns with ended still false, which the callers' checks on ended then
    // report.
    if (!bits.InitFromBytes(stream.data(), int32_t(stream.size())))
        return survey;
    int width = 9;
    uint32_t next = 258;
    bool first = true;
    while (!survey.ended && bits.GetBitsLeft() >= width) {
        uint32_t code = bits.ReadBits(width, BitOrder::MsbFirst);
        survey.widest = std::max(survey.widest, width);
        if (code == 257) {
            survey.ended = true;
        } else if (code == 256) {
            ++survey.clears;
            width = 9;
            next = 258;
            first = true;
        } else if (first) {
            // The first code after a clear has no code before it to extend, so it defines no entry
            // and next stays at 258.
            first = false;
        } else if (++next == (1u << width) - 1 && ++width > 12) {
            width = 9;
            next = 258;
        }
    }
    return survey;
}

// A xorshift generator: the seed must not be 0, since shifts and xors of 0 give 0 forever.
std::vector<uint8_t> NoiseBytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        byte = uint8_t(seed >> 24);
    }
    return bytes;
}

} // namespace

TEST(CLZ78WelchTest, StreamsStartWithClearAndEndWithEnd)
{
    struct GoldenCase
    {
        const char* name;
        std::vector<uint8_t> input;
        std::vector<uint32_t> codes;
    };
    // In the second case the encoder defines 258 as AB, 259 as BA and 260 as ABA, then uses 260 at
    // once. The decoder has only got as far as 259, so it must build 260 from the previous string
    // AB plus that string's own first byte. Empty input gives an empty stream, without even the
    // clear and end codes.
    const GoldenCase cases[] = {
        {"one byte", {'A'}, {256, 65, 257}},
        {"a code used before it is defined",
         {'A', 'B', 'A', 'B', 'A', 'B', 'A'},
         {256, 65, 66, 258, 260, 257}},
        {"nothing", {}, {}},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> expected =
            c.codes.empty() ? std::vector<uint8_t>() : CodesAt9Bits(c.codes);
        EXPECT_EQ(CompressNamed("lzw", c.input, {}), expected);
        EXPECT_EQ(CompressNamed("lzw", c.input, {1}), expected);
        for (const PieceSizes& pieces : {PieceSizes{1}, PieceSizes{}}) {
            DecodedStream decoded = DecompressNamed("lzw", expected, pieces);
            EXPECT_EQ(decoded.bytes, c.input);
            EXPECT_EQ(decoded.state, CLQUncompress::kRunning);
        }
    }
    std::unique_ptr<CLQCompress> codec(CreateCompressor("lzw"));
    EXPECT_STREQ(codec->GetName(), "lzw");
    codec->SetBlockSize(100);
    EXPECT_EQ(codec->GetBlockSize(), CLZ78Welch::kCodeCount) << "the dictionary size is fixed";
    std::unique_ptr<CLQUncompress> decoder(CreateDecompressor("lzw"));
    EXPECT_EQ(decoder->GetBlockSize(), CLZ78Welch::kCodeCount);
    EXPECT_EQ(decoder->GetFlushInterval(), 1024);
}

TEST(CLZ78WelchTest, CodesWidenToTwelveBitsAndStartOver)
{
    const std::vector<uint8_t> input = NoiseBytes(20000, 7);
    const std::vector<uint8_t> stream = CompressNamed("lzw", input, {});
    CodeSurvey survey = SurveyCodes(stream);
    EXPECT_EQ(survey.widest, 12);
    // One dictionary lasts 3838 codes, and 20000 bytes of noise make several times that many, so
    // clears beyond the opening one must appear.
    EXPECT_GE(survey.clears, 3);
    EXPECT_TRUE(survey.ended);
    EXPECT_EQ(CompressNamed("lzw", input, RandomPieceSizes(4)), stream);
    for (const PieceSizes& pieces :
         {PieceSizes{1}, PieceSizes{3}, PieceSizes{7}, RandomPieceSizes(8), PieceSizes{}}) {
        DecodedStream decoded = DecompressNamed("lzw", stream, pieces);
        EXPECT_EQ(decoded.bytes, input);
        EXPECT_EQ(decoded.state, CLQUncompress::kRunning);
    }
}

TEST(CLZ78WelchTest, EveryLengthRoundTripsWhereverTheWidthChanges)
{
    // Noise makes about one code per byte, so these lengths end just before, at and after
    // the decoder's widening to 10 bits and its start over after 12.
    std::vector<size_t> lengths;
    // With one code per byte the 9-bit codes run out after 254, inside this range, so the end code
    // is written at either width.
    for (size_t length = 240; length < 280; ++length)
        lengths.push_back(length);
    for (size_t length = 3780; length < 3900; ++length)
        lengths.push_back(length);
    const std::vector<uint8_t> noise = NoiseBytes(4000, 3);
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> input(noise.begin(), noise.begin() + long(length));
        const std::vector<uint8_t> stream = CompressNamed("lzw", input, {});
        ASSERT_TRUE(SurveyCodes(stream).ended);
        DecodedStream decoded = DecompressNamed("lzw", stream, {});
        ASSERT_EQ(decoded.bytes, input);
        ASSERT_EQ(decoded.state, CLQUncompress::kRunning);
    }
}

TEST(CULZ78WelchTest, UndefinedCodesFail)
{
    struct BadStream
    {
        const char* name;
        std::vector<uint32_t> codes;
        std::vector<uint8_t> kept;
    };
    // The highest code allowed is the one being defined. After 65 that is 258, so 300 fails; after
    // 65 and 66 it is 259, so 260 fails. Straight after a clear only a single byte value can come.
    // The bytes decoded before the bad code are kept.
    const BadStream cases[] = {
        {"above the next free code", {256, 65, 300}, {'A'}},
        {"two above it", {256, 65, 66, 260}, {'A', 'B'}},
        {"a first code that is no root", {256, 258}, {}},
    };
    for (const BadStream& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedStream decoded = DecompressNamed("lzw", CodesAt9Bits(c.codes), {});
        EXPECT_EQ(decoded.state, CLQUncompress::kError);
        EXPECT_EQ(decoded.bytes, c.kept);
    }
}
